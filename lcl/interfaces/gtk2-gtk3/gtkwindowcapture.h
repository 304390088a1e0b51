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
  void Exposed(GdkWindow* window);
  bool Settled();
  void Capture();

  TWindowCapturedEvent FCaptured;
  GdkWindow* FWindow = nullptr;  // weak: cleared when the window goes
  unsigned FSettleSource = 0;
  bool FDone = false;
};
