/*
 * Reads through Xlib what the toolkit is not asked for here: a resolution, a surface's screen, a
 * window's map state. IsX11Display guards the X11 macros, which fit no other kind of display.
 * TrapXErrors and UntrapXErrors must pair up on the same display.
 */
#include "lcl/interfaces/gtk-shared/gtkxlib.h"

#include <cairo-xlib.h>
#include <gdk/gdkx.h>

#include <cmath>
#include <cstdlib>

int XftResolution() {
  GdkDisplay* display = gdk_display_get_default();
  if (!IsX11Display(display)) return 0;
  const char* value = XGetDefault(GDK_DISPLAY_XDISPLAY(display), "Xft", "dpi");
  // Text that is no number reads as 0, like a missing resource; 95.6 gives 96.
  return value ? static_cast<int>(std::lround(std::atof(value))) : 0;
}

const void* XScreenOfSurface(cairo_surface_t* target) {
  return cairo_surface_get_type(target) == CAIRO_SURFACE_TYPE_XLIB ? cairo_xlib_surface_get_screen(target) : nullptr;
}

bool IsX11Display(GdkDisplay* display) {
#if GTK_MAJOR_VERSION == 2
  return display != nullptr;
#else
  return display != nullptr && GDK_IS_X11_DISPLAY(display);
#endif
}

void TrapXErrors(GdkDisplay* display) {
#if GTK_MAJOR_VERSION == 2
  (void)display;
  gdk_error_trap_push();
#else
  gdk_x11_display_error_trap_push(display);
#endif
}

int UntrapXErrors(GdkDisplay* display) {
#if GTK_MAJOR_VERSION == 2
  (void)display;
  return gdk_error_trap_pop();
#else
  return gdk_x11_display_error_trap_pop(display);
#endif
}

bool IsViewableOnServer(GdkWindow* window) {
  GdkDisplay* display = gdk_window_get_display(window);
  if (!IsX11Display(display)) return true;
  XWindowAttributes attributes{};
  TrapXErrors(display);
  const Status got = XGetWindowAttributes(GDK_DISPLAY_XDISPLAY(display), GDK_WINDOW_XID(window), &attributes);
  // The reply has been waited for, so an error for a vanished window is already in the trap.
  // Popping comes first in the condition so that no outcome skips it.
  return UntrapXErrors(display) == 0 && got != 0 && attributes.map_state == IsViewable;
}
