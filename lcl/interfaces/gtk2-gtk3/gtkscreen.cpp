// The screen as GDK reports it.
#include "lcl/interfaces/gtk2-gtk3/gtkscreen.h"

#include <gdk/gdk.h>

#include <algorithm>
#include <cmath>

#include "lcl/components/screen.h"
#include "lcl/interfaces/gtk-shared/gtkxlib.h"
#include "lcl/support/guardedsignal.h"
#include "lcl/support/ownedhandle.h"

namespace {

// The resolution GDK was given (from the desktop settings), or 0.
int GdkResolution() {
  GdkScreen* screen = gdk_screen_get_default();
  if (screen == nullptr) return 0;
  const double dpi = gdk_screen_get_resolution(screen);
  return dpi > 0 ? static_cast<int>(std::lround(dpi)) : 0;
}

TRect RectOf(const GdkRectangle& r) { return TRect{r.x, r.y, r.x + r.width, r.y + r.height}; }

#if GTK_MAJOR_VERSION == 2
TRect PrimaryMonitorRect(GdkScreen* screen) {
  GdkRectangle r;
  gdk_screen_get_monitor_geometry(screen, gdk_screen_get_primary_monitor(screen), &r);
  return RectOf(r);
}
#endif

// _NET_WORKAREA of the current desktop (the first entry), or an empty
// rectangle when the window manager announces none: one request, where
// asking GTK 3 for the monitor's work area takes the X server three.
TRect NetWorkArea(GdkScreen* screen) {
  GdkWindow* root = gdk_screen_get_root_window(screen);
  GdkAtom type;
  gint format = 0, length = 0;
  guchar* data = nullptr;
  if (!gdk_property_get(root, gdk_atom_intern_static_string("_NET_WORKAREA"), gdk_atom_intern_static_string("CARDINAL"),
                        0, 4 * 4, FALSE, &type, &format, &length, &data))
    return {};
  const TGCharPtr owned(reinterpret_cast<gchar*>(data));
  TRect area;
  // The length asked for counts the server's 4-byte items; format-32
  // properties arrive as longs, whatever the size of a long.
  if (format == 32 && length >= static_cast<gint>(4 * sizeof(long))) {
    const long* v = reinterpret_cast<const long*>(data);
    area = TRect{int(v[0]), int(v[1]), int(v[0] + v[2]), int(v[1] + v[3])};
  }
  return area;
}

#if GTK_MAJOR_VERSION == 2
TRect AnnouncedWorkArea(GdkScreen* screen) { return NetWorkArea(screen); }
#else
// A Wayland compositor names no primary monitor: the first one stands in.
GdkMonitor* PrimaryMonitor(GdkDisplay* display) {
  GdkMonitor* monitor = gdk_display_get_primary_monitor(display);
  return monitor ? monitor : gdk_display_get_monitor(display, 0);
}

TRect PrimaryMonitorRect(GdkScreen* screen) {
  GdkRectangle r{0, 0, 0, 0};
  if (GdkMonitor* monitor = PrimaryMonitor(gdk_screen_get_display(screen))) gdk_monitor_get_geometry(monitor, &r);
  return RectOf(r);
}

// An X server's window manager announces the work area on the root window;
// elsewhere GDK knows it (the whole monitor where none is announced).
TRect AnnouncedWorkArea(GdkScreen* screen) {
  if (IsX11Display(gdk_screen_get_display(screen))) return NetWorkArea(screen);
  GdkRectangle r{0, 0, 0, 0};
  if (GdkMonitor* monitor = PrimaryMonitor(gdk_screen_get_display(screen))) gdk_monitor_get_workarea(monitor, &r);
  return RectOf(r);
}
#endif

TRect Intersection(const TRect& a, const TRect& b) {
  TRect r{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right), std::min(a.Bottom, b.Bottom)};
  return r.Width() > 0 && r.Height() > 0 ? r : TRect{};
}

bool IsEmpty(const TRect& r) { return r.Width() <= 0 || r.Height() <= 0; }

void ForgetWorkArea(GdkScreen*, gpointer) { Screen->WorkAreaChanged(); }

void WatchWorkArea(GdkScreen* screen) {
  static bool watched = false;
  if (watched) return;
  ConnectSignal<&ForgetWorkArea>(screen, "size-changed", nullptr);
  ConnectSignal<&ForgetWorkArea>(screen, "monitors-changed", nullptr);
  watched = true;
}

}  // namespace

int GtkPixelsPerInch() {
  if (const int dpi = GdkResolution(); dpi > 0) return dpi;
  return XftResolution();
}

bool GtkWorkArea(TRect& area) {
  GdkScreen* screen = gdk_screen_get_default();
  if (screen == nullptr) return false;
  WatchWorkArea(screen);
  const TRect monitor = PrimaryMonitorRect(screen);
  const TRect usable = Intersection(monitor, AnnouncedWorkArea(screen));
  area = IsEmpty(usable) ? monitor : usable;
  return true;
}

TSize ScreenSizeOf(GtkWidget* widget) {
#if GTK_MAJOR_VERSION == 2
  GdkScreen* screen = gtk_widget_get_screen(widget);
  return TSize{gdk_screen_get_width(screen), gdk_screen_get_height(screen)};
#else
  // GTK 3 knows monitors, not one screen: the one the widget is on, else the
  // primary one.
  GdkDisplay* display = gtk_widget_get_display(widget);
  GdkWindow* shown = gtk_widget_get_window(widget);
  GdkMonitor* monitor = shown ? gdk_display_get_monitor_at_window(display, shown) : nullptr;
  if (!monitor) monitor = PrimaryMonitor(display);
  GdkRectangle r{0, 0, 0, 0};
  if (monitor) gdk_monitor_get_geometry(monitor, &r);
  return TSize{r.width, r.height};
#endif
}
