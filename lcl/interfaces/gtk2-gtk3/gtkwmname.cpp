// Xlib stays inside this file: its macros (None, Bool, Status, Screen...)
// collide with names of the component library.
#include "lcl/interfaces/gtk2-gtk3/gtkwmname.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <gdk/gdkx.h>

#include <memory>

#include "lcl/interfaces/gtk-shared/gtkxlib.h"

namespace {

struct XFreeDeleter {
  void operator()(unsigned char* p) const {
    if (p) XFree(p);
  }
};
using XDataPtr = std::unique_ptr<unsigned char, XFreeDeleter>;

// One property of a window, or null when it is missing, of another type or
// format, or the window no longer exists (the X error is trapped).
XDataPtr ReadProperty(Display* display, Window window, const char* name, Atom type, int format, unsigned long& count) {
  Atom actualType = 0;
  int actualFormat = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  count = 0;
  GdkDisplay* gdkDisplay = gdk_x11_lookup_xdisplay(display);
  TrapXErrors(gdkDisplay);
  const int status = XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 1024, False, type,
                                        &actualType, &actualFormat, &count, &after, &data);
  const bool failed = UntrapXErrors(gdkDisplay) != 0 || status != Success;
  XDataPtr result(data);
  if (failed || actualType != type || actualFormat != format || count == 0) return nullptr;
  return result;
}

// The window a window's _NET_SUPPORTING_WM_CHECK names, or 0.
Window CheckWindowOf(Display* display, Window window) {
  unsigned long count = 0;
  XDataPtr data = ReadProperty(display, window, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW, 32, count);
  return data ? static_cast<Window>(*reinterpret_cast<unsigned long*>(data.get())) : 0;
}

}  // namespace

std::string ReadWindowManagerName() {
  GdkDisplay* gdkDisplay = gdk_display_get_default();
  if (!IsX11Display(gdkDisplay)) return "";
  Display* display = GDK_DISPLAY_XDISPLAY(gdkDisplay);
  const Window check = CheckWindowOf(display, DefaultRootWindow(display));
  // A window manager that has gone leaves a stale id behind; its check
  // window names itself while it lives.
  if (check == 0 || CheckWindowOf(display, check) != check) return "";
  unsigned long count = 0;
  XDataPtr name = ReadProperty(display, check, "_NET_WM_NAME", XInternAtom(display, "UTF8_STRING", False), 8, count);
  return name ? std::string(reinterpret_cast<const char*>(name.get()), count) : "";
}
