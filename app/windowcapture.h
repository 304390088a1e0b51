// A picture of the first window the program paints, saved as PNG; the window
// is then closed the way its close box closes it, so whatever showed it
// returns without an answer.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "lcl/port/interfacebase.h"

class TWindowCapture {
 public:
  // Watches the windows from now on (until destroyed); at most one exists.
  // `captured` runs once the window is read back, while it still shows;
  // an empty path writes no file.
  explicit TWindowCapture(std::string path, std::function<void()> captured = {});
  TWindowCapture(const TWindowCapture&) = delete;
  TWindowCapture& operator=(const TWindowCapture&) = delete;

  bool Written() const { return FWritten; }
  // Why nothing was written; empty while the window has not been captured.
  std::string Failure() const;

 private:
  void Save(GdkPixbuf* picture);

  std::string FPath;
  std::function<void()> FCaptured;
  bool FWritten = false;
  std::string FFailure;
  std::unique_ptr<TWSWindowCapture> FWatch;
};
