// The screen object: facts about the display the application runs on.
#pragma once
#include "lcl/support/lcltype.h"

// Stored designs and dialog layouts give lengths in pixels at this resolution.
constexpr int DESIGN_PIXELS_PER_INCH = 96;

class TScreen {
 public:
  // Dots per inch of the X server (its Xft.dpi setting when there is one).
  int PixelsPerInch() const;
  // A length of a stored design or a dialog layout, which are pixels at
  // DESIGN_PIXELS_PER_INCH, on this screen: unchanged up to that resolution,
  // scaled by PixelsPerInch / DESIGN_PIXELS_PER_INCH above it.
  int ScaleDesign(int length) const;
  // The resolution designs are scaled to: this screen's, never below
  // DESIGN_PIXELS_PER_INCH.
  int DesignTargetResolution() const;
  // The part of the primary monitor that windows may use: the window
  // manager's work area where it announces one, else the whole monitor.
  TRect WorkAreaRect() const;
  // Forgets the work area read last.
  void WorkAreaChanged() { FWorkArea = TRect{}; }

 private:
  // Reading the work area asks the display server; it is kept until the
  // toolkit layer says the screen's size or monitors changed.
  mutable TRect FWorkArea;
};

// Moves a window's rectangle inside the area: a window larger than the area
// is shrunk to it, then shifted so that no edge lies outside.
TRect KeepInside(const TRect& window, const TRect& area);

// What a window manager's frame takes around a window, in pixels at 96 dpi:
// a title bar above it, a border on the other sides. The frame is drawn
// once the window is placed, and starts at the position the window asks
// for: a fair allowance, not a measure.
struct TFrameAllowance {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
};
constexpr TFrameAllowance WindowFrameAllowance{4, 30, 4, 6};

// KeepInside for a window with its frame, when the two fit the area: else
// the window alone is kept inside. The size is the window's own.
TRect KeepFramedInside(const TRect& window, const TRect& area, const TFrameAllowance& frame);
// WindowFrameAllowance on the screen in use.
TFrameAllowance ScaledWindowFrameAllowance();

// The scale of every size a user may ask of a toolkit through its
// environment (GDK_SCALE, QT_SCALE_FACTOR): at least 1 and at most
// MaxWindowScale, where a window still fits a screen; what is no number
// counts as 1. A scale in range is kept as asked.
constexpr double MaxWindowScale = 8;
double UsableWindowScale(double asked);

extern TScreen* Screen;
