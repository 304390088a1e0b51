/*
 * Asks Xlib for the resource on GDK's default display; a value of "95.6" comes back as 96.
 */
#include "lcl/xftresolution.h"

#include <gdk/gdkx.h>

#include <cmath>
#include <cstdlib>

int XftResolution() {
  GdkDisplay* display = gdk_display_get_default();
  if (display == nullptr) return 0;
  const char* value = XGetDefault(GDK_DISPLAY_XDISPLAY(display), "Xft", "dpi");
  return value ? static_cast<int>(std::lround(std::atof(value))) : 0;
}
