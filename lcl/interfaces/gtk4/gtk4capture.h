// A picture of the first window the program shows, painted by the toolkit
// into a picture of its own once the window has settled: GTK 4 has no
// window to read back from, under X11 or Wayland. The window is then closed
// the way its close box closes it, so whatever showed it returns without an
// answer.
#pragma once
#include <gtk/gtk.h>

#include "lcl/port/interfacebase.h"

class TGtk4WindowCapture final : public TWSWindowCapture {
 public:
  explicit TGtk4WindowCapture(TWindowCapturedEvent captured);
  ~TGtk4WindowCapture() override;
  TGtk4WindowCapture(const TGtk4WindowCapture&) = delete;
  TGtk4WindowCapture& operator=(const TGtk4WindowCapture&) = delete;

 private:
  static gboolean OnLook(gpointer self);
  static void OnPainted(GdkFrameClock*, gpointer self);
  static gboolean OnSettled(gpointer self);
  void Painted();
  void Capture();
  void Forget();

  TWindowCapturedEvent FCaptured;
  GtkWindow* FWindow = nullptr;  // weak: cleared when the window goes
  GdkFrameClock* FClock = nullptr;
  gulong FPaintHandler = 0;
  unsigned FLookSource = 0;
  unsigned FSettleSource = 0;
  bool FDone = false;
};
