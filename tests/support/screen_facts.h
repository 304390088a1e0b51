// Gives the program a screen of a chosen resolution or work area for one
// scope, the way a desktop would: through GDK's resolution and the window
// manager's _NET_WORKAREA on the root window.
#pragma once
#include "lcl/support/lcltype.h"

class TFixedResolution {
 public:
  explicit TFixedResolution(int dpi);
  ~TFixedResolution();
  TFixedResolution(const TFixedResolution&) = delete;
  TFixedResolution& operator=(const TFixedResolution&) = delete;
};

class TAnnouncedWorkArea {
 public:
  explicit TAnnouncedWorkArea(const TRect& area);
  ~TAnnouncedWorkArea();
  TAnnouncedWorkArea(const TAnnouncedWorkArea&) = delete;
  TAnnouncedWorkArea& operator=(const TAnnouncedWorkArea&) = delete;
};
