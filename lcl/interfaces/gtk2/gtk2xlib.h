// What the layer reads from Xlib itself. Kept apart from the screen object
// because Xlib declares a type of the same name as the global Screen.
#pragma once
#include <cairo.h>

// The X server's Xft.dpi resource rounded, or 0 when there is no display or
// no resource.
int XftResolution();
// The X screen of an X drawing target, null for any other target.
const void* XScreenOfSurface(cairo_surface_t* target);
