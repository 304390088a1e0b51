// The screen object: the display's resolution as the toolkit reports it.
#include "lcl/screen.h"

#include <gdk/gdk.h>

#include <algorithm>
#include <cmath>

#include "lcl/ownedhandle.h"
#include "lcl/guardedsignal.h"
#include "lcl/xftresolution.h"

namespace {

constexpr int DEFAULT_PIXELS_PER_INCH = 96;

// The resolution GDK was given (from the desktop settings), or 0.
int GdkResolution() {
  GdkScreen* screen = gdk_screen_get_default();
  if (screen == nullptr) return 0;
  const double dpi = gdk_screen_get_resolution(screen);
  // GDK answers -1 when no resolution was set, so anything not positive becomes 0 and the caller
  // goes on to its next source.
  return dpi > 0 ? static_cast<int>(std::lround(dpi)) : 0;
}

TRect PrimaryMonitorRect(GdkScreen* screen) {
  GdkRectangle r;
  gdk_screen_get_monitor_geometry(screen, gdk_screen_get_primary_monitor(screen), &r);
  // GDK gives position and size, while TRect holds edges: a monitor 1920 wide at x 1280 becomes
  // Left 1280, Right 3200.
  return TRect{r.x, r.y, r.x + r.width, r.y + r.height};
}

// _NET_WORKAREA of the current desktop (the first entry), or an empty
// rectangle when the window manager announces none.
TRect AnnouncedWorkArea(GdkScreen* screen) {
  GdkWindow* root = gdk_screen_get_root_window(screen);
  GdkAtom type;
  gint format = 0, length = 0;
  guchar* data = nullptr;
  if (!gdk_property_get(root, gdk_atom_intern_static_string("_NET_WORKAREA"), gdk_atom_intern_static_string("CARDINAL"),
                        0, 4, FALSE, &type, &format, &length, &data))
    return {};
  // The property data belongs to the caller; the handle frees it with g_free on return.
  const TGCharPtr owned(reinterpret_cast<gchar*>(data));
  TRect area;
  // Format-32 properties arrive as longs, whatever the size of a long.
  if (format == 32 && length >= static_cast<gint>(4 * sizeof(long))) {
    const long* v = reinterpret_cast<const long*>(data);
    area = TRect{int(v[0]), int(v[1]), int(v[0] + v[2]), int(v[1] + v[3])};
  }
  return area;
}

TRect Intersection(const TRect& a, const TRect& b) {
  TRect r{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right), std::min(a.Bottom, b.Bottom)};
  // Rectangles that do not overlap give a right edge at or before the left one (or likewise for
  // the height); they all become the zero rectangle.
  return r.Width() > 0 && r.Height() > 0 ? r : TRect{};
}

bool IsEmpty(const TRect& r) { return r.Width() <= 0 || r.Height() <= 0; }

// Lives for the whole program; constant-initialised, so usable from any
// other module's start-up code.
TScreen GScreen;

}  // namespace

TScreen* Screen = &GScreen;

int TScreen::PixelsPerInch() const {
  // A fixed resolution wins, then GDK's, then the Xft one; each source counts only when positive,
  // so the answer is never 0.
  if (FOverride > 0) return FOverride;
  if (const int dpi = GdkResolution(); dpi > 0) return dpi;
  if (const int dpi = XftResolution(); dpi > 0) return dpi;
  return DEFAULT_PIXELS_PER_INCH;
}

static void ForgetWorkArea(GdkScreen*, gpointer screen) { static_cast<TScreen*>(screen)->WorkAreaChanged(); }

TRect TScreen::WorkAreaRect() const {
  if (!IsEmpty(FWorkAreaOverride)) return FWorkAreaOverride;
  GdkScreen* screen = gdk_screen_get_default();
  if (screen == nullptr) return TRect{0, 0, 640, 480};
  // The flag keeps repeated calls from connecting the handlers again.
  if (!FWorkAreaWatched) {
    ConnectSignal<&ForgetWorkArea>(screen, "size-changed", const_cast<TScreen*>(this));
    ConnectSignal<&ForgetWorkArea>(screen, "monitors-changed", const_cast<TScreen*>(this));
    FWorkAreaWatched = true;
  }
  // An empty FWorkArea means it has not been measured; otherwise the stored rectangle is answered
  // without asking the server.
  if (IsEmpty(FWorkArea)) {
    const TRect monitor = PrimaryMonitorRect(screen);
    const TRect usable = Intersection(monitor, AnnouncedWorkArea(screen));
    // The whole monitor stands in when there is no announced area or it misses the primary
    // monitor.
    FWorkArea = IsEmpty(usable) ? monitor : usable;
  }
  return FWorkArea;
}

// The size is cut to the area first, which keeps each clamp's upper bound from falling below its
// lower one. A window from 900 to 1500 in an area from 0 to 1280 keeps its width of 600 and moves
// to 680.
TRect KeepInside(const TRect& window, const TRect& area) {
  const int width = std::min(window.Width(), area.Width());
  const int height = std::min(window.Height(), area.Height());
  const int left = std::clamp(window.Left, area.Left, area.Right - width);
  const int top = std::clamp(window.Top, area.Top, area.Bottom - height);
  return TRect{left, top, left + width, top + height};
}

int TScreen::DesignTargetResolution() const { return std::max(DESIGN_PIXELS_PER_INCH, PixelsPerInch()); }

// The target is never below the design resolution, so lengths grow or stay. At one and a half
// times that resolution 75 gives 112.5, which rounds to the even 112.
int TScreen::ScaleDesign(int length) const {
  return ScaleLength(length, DESIGN_PIXELS_PER_INCH, DesignTargetResolution());
}
