// A picture of the first window the program paints, read back from the X
// server once the window has settled; the window is then closed the way its
// close box closes it, so whatever showed it returns without an answer.
#pragma once
#include <gtk/gtk.h>

#include "lcl/interfacebase.h"

class TGtk2WindowCapture final : public TWSWindowCapture {
 public:
  // Watches the events from now on (until destroyed); at most one exists.
  explicit TGtk2WindowCapture(TWindowCapturedEvent captured);
  ~TGtk2WindowCapture() override;
  TGtk2WindowCapture(const TGtk2WindowCapture&) = delete;
  TGtk2WindowCapture& operator=(const TGtk2WindowCapture&) = delete;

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
