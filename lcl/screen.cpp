// The screen object: the display's resolution as the toolkit reports it.
#include "lcl/screen.h"

#include <gdk/gdk.h>
#include <cmath>

#include "lcl/xftresolution.h"

namespace {

constexpr int DEFAULT_PIXELS_PER_INCH = 96;

// The resolution GDK was given (from the desktop settings), or 0.
int GdkResolution() {
  GdkScreen* screen = gdk_screen_get_default();
  if (screen == nullptr) return 0;
  const double dpi = gdk_screen_get_resolution(screen);
  return dpi > 0 ? static_cast<int>(std::lround(dpi)) : 0;
}

// Lives for the whole program; constant-initialised, so usable from any
// other module's start-up code.
TScreen GScreen;

}  // namespace

TScreen* Screen = &GScreen;

int TScreen::PixelsPerInch() const {
  if (FOverride > 0) return FOverride;
  if (const int dpi = GdkResolution(); dpi > 0) return dpi;
  if (const int dpi = XftResolution(); dpi > 0) return dpi;
  return DEFAULT_PIXELS_PER_INCH;
}
