#include "support/park_pointer.h"

#include <X11/Xlib.h>

// A connection of its own: the same for every toolkit, and closing it sends
// the request.
void ParkPointer() {
  Display* x = XOpenDisplay(nullptr);
  if (!x) return;
  const int screen = DefaultScreen(x);
  XWarpPointer(x, None, RootWindow(x, screen), 0, 0, 0, 0, DisplayWidth(x, screen) - 1, DisplayHeight(x, screen) - 1);
  XCloseDisplay(x);
}
