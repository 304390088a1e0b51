// The screen object: the display's resolution and work area as the toolkit
// layer reports them.
#include "lcl/components/screen.h"

#include <algorithm>
#include <cmath>

#include "lcl/port/interfacebase.h"

namespace {

constexpr int DEFAULT_PIXELS_PER_INCH = 96;

bool IsEmpty(const TRect& r) { return r.Width() <= 0 || r.Height() <= 0; }

// Lives for the whole program; constant-initialised, so usable from any
// other module's start-up code.
TScreen GScreen;

}  // namespace

TScreen* Screen = &GScreen;

int TScreen::PixelsPerInch() const {
  if (const int dpi = WidgetSet ? WidgetSet->ScreenPixelsPerInch() : 0; dpi > 0) return dpi;
  return DEFAULT_PIXELS_PER_INCH;
}

TRect TScreen::WorkAreaRect() const {
  if (IsEmpty(FWorkArea)) {
    TRect area;
    if (!WidgetSet || !WidgetSet->GetWorkArea(area)) return TRect{0, 0, 640, 480};
    FWorkArea = area;
  }
  return FWorkArea;
}

TRect KeepInside(const TRect& window, const TRect& area) {
  const int width = std::min(window.Width(), area.Width());
  const int height = std::min(window.Height(), area.Height());
  const int left = std::clamp(window.Left, area.Left, area.Right - width);
  const int top = std::clamp(window.Top, area.Top, area.Bottom - height);
  return TRect{left, top, left + width, top + height};
}

// The position asked for is the frame's (the window manager's gravity is
// north-west); without a window manager, the window's itself, which then
// fits all the more.
TRect KeepFramedInside(const TRect& window, const TRect& area, const TFrameAllowance& frame) {
  const int width = window.Width(), height = window.Height();
  const TRect framed{window.Left, window.Top, window.Left + width + frame.Left + frame.Right,
                     window.Top + height + frame.Top + frame.Bottom};
  if (framed.Width() > area.Width() || framed.Height() > area.Height()) return KeepInside(window, area);
  const TRect placed = KeepInside(framed, area);
  return TRect{placed.Left, placed.Top, placed.Left + width, placed.Top + height};
}

TFrameAllowance ScaledWindowFrameAllowance() {
  return {Screen->ScaleDesign(WindowFrameAllowance.Left), Screen->ScaleDesign(WindowFrameAllowance.Top),
          Screen->ScaleDesign(WindowFrameAllowance.Right), Screen->ScaleDesign(WindowFrameAllowance.Bottom)};
}

int TScreen::DesignTargetResolution() const { return std::max(DESIGN_PIXELS_PER_INCH, PixelsPerInch()); }

int TScreen::ScaleDesign(int length) const {
  return ScaleLength(length, DESIGN_PIXELS_PER_INCH, DesignTargetResolution());
}

double UsableWindowScale(double asked) {
  if (!std::isfinite(asked)) return 1;
  // Scales below one half are rounded to nothing by the toolkits.
  if (asked < 0.5) return 1;
  return std::min(asked, MaxWindowScale);
}
