// Xlib stays inside this file: its macros collide with names of the
// component library. It also gives the GTK 4 layer what the shared display
// loss watch asks of it (lcl/interfaces/gtk-shared/gtkxlib.h).
#include "lcl/interfaces/gtk4/gtk4x11.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <gdk/x11/gdkx.h>

#include <cmath>
#include <cstdlib>

#include "lcl/interfaces/gtk-shared/gtkxlib.h"
#include "lcl/support/ownedhandle.h"

namespace {

Window XidOf(GtkWindow* window) {
  GdkSurface* surface = gtk_native_get_surface(GTK_NATIVE(window));
  return surface && GDK_IS_X11_SURFACE(surface) ? gdk_x11_surface_get_xid(surface) : 0;
}

}  // namespace

bool IsX11Display(GdkDisplay* display) { return display != nullptr && GDK_IS_X11_DISPLAY(display); }

int XftResolution() {
  GdkDisplay* display = gdk_display_get_default();
  if (!IsX11Display(display)) return 0;
  const char* value = XGetDefault(gdk_x11_display_get_xdisplay(display), "Xft", "dpi");
  return value ? static_cast<int>(std::lround(std::atof(value))) : 0;
}

// GTK 4 paints into pictures of its own, never on the server.
const void* XScreenOfSurface(cairo_surface_t*) { return nullptr; }

void TrapXErrors(GdkDisplay* display) { gdk_x11_display_error_trap_push(display); }
int UntrapXErrors(GdkDisplay* display) { return gdk_x11_display_error_trap_pop(display); }

bool X11WorkArea(GdkDisplay* display, TRect& area) {
  if (!IsX11Display(display)) return false;
  Display* x = gdk_x11_display_get_xdisplay(display);
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  // A failed request shows in the status: the trap need not wait for the
  // server's word.
  TrapXErrors(display);
  const int status =
      XGetWindowProperty(x, DefaultRootWindow(x), gdk_x11_get_xatom_by_name_for_display(display, "_NET_WORKAREA"), 0, 4,
                         False, XA_CARDINAL, &type, &format, &count, &after, &data);
  gdk_x11_display_error_trap_pop_ignored(display);
  if (status != Success || !data) return false;
  bool found = false;
  // Format-32 properties arrive as longs, whatever the size of a long.
  if (format == 32 && count >= 4) {
    const long* v = reinterpret_cast<const long*>(data);
    area = TRect{int(v[0]), int(v[1]), int(v[0] + v[2]), int(v[1] + v[3])};
    found = v[2] > 0 && v[3] > 0;
  }
  XFree(data);
  return found;
}

bool X11MoveWindow(GtkWindow* window, int x, int y) {
  const Window xid = XidOf(window);
  if (!xid) return false;
  GdkDisplay* display = gtk_widget_get_display(GTK_WIDGET(window));
  Display* xdisplay = gdk_x11_display_get_xdisplay(display);
  // The position asked for, for the window manager too.
  XSizeHints hints{};
  long supplied = 0;
  TrapXErrors(display);
  XGetWMNormalHints(xdisplay, xid, &hints, &supplied);
  hints.flags |= USPosition | PPosition;
  hints.x = x;
  hints.y = y;
  XSetWMNormalHints(xdisplay, xid, &hints);
  XMoveWindow(xdisplay, xid, x, y);
  // Nothing waits for the server: a window gone meanwhile is no matter.
  gdk_x11_display_error_trap_pop_ignored(display);
  return true;
}

bool X11WindowOrigin(GtkWindow* window, int& x, int& y) {
  const Window xid = XidOf(window);
  if (!xid) return false;
  GdkDisplay* display = gtk_widget_get_display(GTK_WIDGET(window));
  Display* xdisplay = gdk_x11_display_get_xdisplay(display);
  Window child = None;
  TrapXErrors(display);
  const Bool ok = XTranslateCoordinates(xdisplay, xid, DefaultRootWindow(xdisplay), 0, 0, &x, &y, &child);
  return UntrapXErrors(display) == 0 && ok;
}
