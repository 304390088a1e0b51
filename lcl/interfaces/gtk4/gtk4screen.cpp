/*
 * Reads resolution and monitor geometry from GTK and GDK, and asks the X server for an Xft
 * resolution or work area to go with them. Both geometry queries can fall back on the first
 * monitor; with no monitor at all they yield a zero rectangle. The first work area query that
 * finds a display also subscribes to monitor changes, which are passed on to Screen.
 */
#include "lcl/interfaces/gtk4/gtk4screen.h"

#include <cmath>

#include "lcl/components/screen.h"
#include "lcl/interfaces/gtk-shared/gtkxlib.h"
#include "lcl/interfaces/gtk4/gtk4handles.h"
#include "lcl/interfaces/gtk4/gtk4x11.h"
#include "lcl/support/guardedsignal.h"

namespace {

// A Wayland compositor names no primary monitor: the first one stands in.
TGObjectPtr<GdkMonitor> FirstMonitor(GdkDisplay* display) {
  GListModel* monitors = gdk_display_get_monitors(display);
  // g_list_model_get_item hands over a new reference, so the result needs an owner.
  return TGObjectPtr<GdkMonitor>(
      g_list_model_get_n_items(monitors) > 0 ? static_cast<GdkMonitor*>(g_list_model_get_item(monitors, 0)) : nullptr);
}

TRect RectOf(const GdkRectangle& r) { return TRect{r.x, r.y, r.x + r.width, r.y + r.height}; }

void MonitorsChanged(GListModel*, guint, guint, guint, gpointer) { Screen->WorkAreaChanged(); }

}  // namespace

int Gtk4PixelsPerInch() {
  GtkSettings* settings = gtk_settings_get_default();
  if (!settings) return 0;
  int dpi1024 = -1;
  g_object_get(settings, "gtk-xft-dpi", &dpi1024, nullptr);
  // The setting counts in 1024ths: 98304 gives 96.
  if (dpi1024 > 0) return static_cast<int>(std::lround(dpi1024 / 1024.0));
  const int dpi = XftResolution();
  // GTK takes 96 where it is told nothing; telling it anew restyles every
  // window it has.
  if (dpi > 0 && dpi != 96) g_object_set(settings, "gtk-xft-dpi", dpi * 1024, nullptr);
  return dpi;
}

bool Gtk4WorkArea(TRect& area) {
  GdkDisplay* display = gdk_display_get_default();
  if (!display) return false;
  static bool watched = false;
  // Connecting on each call would report one change several times.
  if (!watched) {
    ConnectSignal<&MonitorsChanged>(gdk_display_get_monitors(display), "items-changed", nullptr);
    watched = true;
  }
  GdkRectangle r{0, 0, 0, 0};
  if (const auto monitor = FirstMonitor(display)) gdk_monitor_get_geometry(monitor.get(), &r);
  const TRect whole = RectOf(r);
  TRect announced;
  if (X11WorkArea(display, announced)) {
    // Only the overlap counts: an announced 0 to 3840 on a monitor from 0 to 1920 leaves 0 to
    // 1920.
    const TRect usable{std::max(whole.Left, announced.Left), std::max(whole.Top, announced.Top),
                       std::min(whole.Right, announced.Right), std::min(whole.Bottom, announced.Bottom)};
    if (usable.Width() > 0 && usable.Height() > 0) {
      area = usable;
      return true;
    }
  }
  area = whole;
  return true;
}

TSize ScreenSizeOf(GtkWidget* widget) {
  GdkDisplay* display = gtk_widget_get_display(widget);
  GdkRectangle r{0, 0, 0, 0};
  // A widget outside any window has no native, and an unrealized native has no surface.
  GdkSurface* surface = gtk_widget_get_native(widget) ? gtk_native_get_surface(gtk_widget_get_native(widget)) : nullptr;
  if (GdkMonitor* shown = surface ? gdk_display_get_monitor_at_surface(display, surface) : nullptr)
    gdk_monitor_get_geometry(shown, &r);
  else if (const auto monitor = FirstMonitor(display))
    gdk_monitor_get_geometry(monitor.get(), &r);
  return TSize{r.width, r.height};
}
