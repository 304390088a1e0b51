// A picture of the first window the program paints, saved as PNG; the window
// is then closed the way its close box closes it, so whatever showed it
// returns without an answer.
#pragma once
#include <glib.h>

#include <string>

#include "lcl/toolkittypes.h"

class TWindowCapture {
 public:
  // Watches the events from now on (until destroyed); at most one exists.
  explicit TWindowCapture(std::string path);
  ~TWindowCapture();
  TWindowCapture(const TWindowCapture&) = delete;
  TWindowCapture& operator=(const TWindowCapture&) = delete;

  bool Written() const { return FWritten; }
  // Why nothing was written; empty while the window has not been captured.
  std::string Failure() const;

 private:
  static void OnEvent(GdkEvent* event, gpointer self);
  static gboolean OnSettled(gpointer self);
  void Exposed(GdkWindow* window);
  bool Settled();
  void Capture();
  void CloseWindow();

  std::string FPath;
  GdkWindow* FWindow = nullptr;  // weak: cleared when the window goes
  unsigned FSettleSource = 0;
  bool FDone = false;
  bool FWritten = false;
  std::string FFailure;
};
