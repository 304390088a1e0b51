// What the GTK 4 layer asks of an X server itself: GTK 4 places no window
// and knows no work area, and an X server has both. Under Wayland the
// compositor decides, and these answer false.
#pragma once
#include <gtk/gtk.h>

#include "lcl/support/lcltype.h"

// _NET_WORKAREA of the current desktop; false where none is announced.
bool X11WorkArea(GdkDisplay* display, TRect& area);
// Puts a top-level window's corner at (x, y) of the screen.
bool X11MoveWindow(GtkWindow* window, int x, int y);
// Where the window's inside is on the screen.
bool X11WindowOrigin(GtkWindow* window, int& x, int& y);
