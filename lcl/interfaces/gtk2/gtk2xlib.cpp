/*
 * Reads the font resolution from the default display's X resources, rounded to the nearest whole
 * number, and finds the X screen behind a cairo surface.
 */
#include "lcl/interfaces/gtk2/gtk2xlib.h"

#include <cairo-xlib.h>
#include <gdk/gdkx.h>

#include <cmath>
#include <cstdlib>

int XftResolution() {
  GdkDisplay* display = gdk_display_get_default();
  if (display == nullptr) return 0;
  const char* value = XGetDefault(GDK_DISPLAY_XDISPLAY(display), "Xft", "dpi");
  return value ? static_cast<int>(std::lround(std::atof(value))) : 0;
}

const void* XScreenOfSurface(cairo_surface_t* target) {
  return cairo_surface_get_type(target) == CAIRO_SURFACE_TYPE_XLIB ? cairo_xlib_surface_get_screen(target) : nullptr;
}
