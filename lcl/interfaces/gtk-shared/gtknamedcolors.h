// The colours a GTK 3 or GTK 4 theme names for applications (theme_bg_color
// and the like) as the library's theme colours, the 3D shades worked out
// from the background as older themes did. Written once for both layers;
// each looks the names up in its own kind of style.
#pragma once
#include <functional>
#include <optional>

#include "lcl/graphics/graphics.h"

struct TThemeRGB {
  double Red, Green, Blue;  // 0..1
};
// Looks up a colour the theme names; false where it has none.
using TNamedColorLookup = std::function<bool(const char* name, TThemeRGB& rgb)>;

std::optional<TColor> NamedThemeColor(TThemeColor color, const TNamedColorLookup& lookup);
