// What the port says of colours: the colour value and the colours of a
// toolkit's theme a layer is asked for.
#pragma once
#include <cstdint>

// 0x00BBGGRR for plain RGB; the high bit marks a system colour index.
using TColor = int32_t;

// The colours of a toolkit's theme that the system colours are made of,
// named by what they are for. A toolkit layer says where its theme keeps
// each (TWidgetSet::GetThemeColor); which system colour is which of them is
// said once, for every toolkit, by the system colours (lcl/graphics/graphics.h).
enum class TThemeColor : uint8_t {
  Unthemed,            // no theme colour: the fallback
  Background,          // of windows and buttons
  ActiveBackground,    // of a pressed or active part
  HoverBackground,     // under the pointer
  SelectedBackground,  // of selected items and the active title bar
  DisabledBackground,
  Base,          // of entries and lists
  SelectedBase,  // of selected entries' text background, and links
  Foreground,    // text on Background
  SelectedForeground,
  DisabledForeground,
  Text,  // text on Base
  DisabledText,
  Light,   // the lit edge of a raised part
  Mid,     // halfway between Light and Shadow
  Shadow,  // the shaded edge of a raised part
  DarkShadow,
  TooltipText,
  TooltipBackground,
};
constexpr int ThemeColorCount = static_cast<int>(TThemeColor::TooltipBackground) + 1;
