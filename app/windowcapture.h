// A picture of the first window the program paints, saved as PNG; the window
// is then closed the way its close box closes it, so whatever showed it
// returns without an answer.
#pragma once
#include <memory>
#include <string>

#include "lcl/port/interfacebase.h"

class TWindowCapture {
 public:
  // Watches the windows from now on (until destroyed); at most one exists.
  explicit TWindowCapture(std::string path);
  TWindowCapture(const TWindowCapture&) = delete;
  TWindowCapture& operator=(const TWindowCapture&) = delete;

  bool Written() const { return FWritten; }
  // Why nothing was written; empty while the window has not been captured.
  std::string Failure() const;

 private:
  void Save(GdkPixbuf* picture);

  std::string FPath;
  bool FWritten = false;
  std::string FFailure;
  std::unique_ptr<TWSWindowCapture> FWatch;
};
