// A picture of the first window the program paints, read back from the X
// server once the window has settled; the window is then closed the way its
// close box closes it, so whatever showed it returns without an answer.
#pragma once
#include <gtk/gtk.h>

#include "lcl/port/interfacebase.h"

class TGtkWindowCapture final : public TWSWindowCapture {
 public:
  // Watches the events from now on (until destroyed); at most one exists.
  explicit TGtkWindowCapture(TWindowCapturedEvent captured);
  ~TGtkWindowCapture() override;
  TGtkWindowCapture(const TGtkWindowCapture&) = delete;
  TGtkWindowCapture& operator=(const TGtkWindowCapture&) = delete;

 private:
  static void OnEvent(GdkEvent* event, gpointer self);
  static gboolean OnSettled(gpointer self);
  static gboolean OnDeadline(gpointer self);
  static void OnAfterPaint(gpointer clock, gpointer self);
  void Exposed(GdkWindow* window);
  bool Settled();
  void CaptureOnceLaidOut();
  void Capture();
  void Fail();
  void StopWaiting();

  TWindowCapturedEvent FCaptured;
  GdkWindow* FWindow = nullptr;  // weak: cleared when the window goes
  unsigned FSettleSource = 0;
  unsigned FDeadlineSource = 0;
#if GTK_MAJOR_VERSION >= 3
  GdkFrameClock* FClock = nullptr;  // referenced while FAfterPaint is connected
  gulong FAfterPaint = 0;
#endif
  bool FDone = false;
};
