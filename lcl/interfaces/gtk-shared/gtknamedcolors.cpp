#include "lcl/interfaces/gtk-shared/gtknamedcolors.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// How a system colour is made from a named colour of the theme.
enum class TShade { Plain, Light, Dark, Mid };

struct TThemeColorSource {
  const char* Name;  // null: the theme has no such colour
  TShade Shade;
};

// Which named colour of the theme each theme colour is made of, in
// TThemeColor order.
constexpr std::array<TThemeColorSource, ThemeColorCount> THEME_COLOR_SOURCES{{
    /* Unthemed */ {nullptr, TShade::Plain},
    /* Background */ {"theme_bg_color", TShade::Plain},
    /* ActiveBackground */ {"theme_bg_color", TShade::Dark},
    /* HoverBackground */ {"theme_bg_color", TShade::Plain},
    /* SelectedBackground */ {"theme_selected_bg_color", TShade::Plain},
    /* DisabledBackground */ {"insensitive_bg_color", TShade::Plain},
    /* Base */ {"theme_base_color", TShade::Plain},
    /* SelectedBase */ {"theme_selected_bg_color", TShade::Plain},
    /* Foreground */ {"theme_fg_color", TShade::Plain},
    /* SelectedForeground */ {"theme_selected_fg_color", TShade::Plain},
    /* DisabledForeground */ {"insensitive_fg_color", TShade::Plain},
    /* Text */ {"theme_text_color", TShade::Plain},
    /* DisabledText */ {"insensitive_fg_color", TShade::Plain},
    /* Light */ {"theme_bg_color", TShade::Light},
    /* Mid */ {"theme_bg_color", TShade::Mid},
    /* Shadow */ {"theme_bg_color", TShade::Dark},
    /* DarkShadow */ {nullptr, TShade::Plain},
    /* TooltipText */ {"theme_tooltip_fg_color", TShade::Plain},
    /* TooltipBackground */ {"theme_tooltip_bg_color", TShade::Plain},
}};

// Lighter or darker in lightness and saturation, as themes derived their
// 3D edges from the background.
TThemeRGB Shaded(const TThemeRGB& c, double k) {
  const double mx = std::max({c.Red, c.Green, c.Blue}), mn = std::min({c.Red, c.Green, c.Blue});
  double h = 0, l = (mx + mn) / 2, s = 0;
  if (mx != mn) {
    const double d = mx - mn;
    s = l <= 0.5 ? d / (mx + mn) : d / (2 - mx - mn);
    if (c.Red == mx)
      h = (c.Green - c.Blue) / d;
    else if (c.Green == mx)
      h = 2 + (c.Blue - c.Red) / d;
    else
      h = 4 + (c.Red - c.Green) / d;
    h *= 60;
    if (h < 0) h += 360;
  }
  l = std::clamp(l * k, 0.0, 1.0);
  s = std::clamp(s * k, 0.0, 1.0);
  if (s == 0) return TThemeRGB{l, l, l};
  const double m2 = l <= 0.5 ? l * (1 + s) : l + s - l * s, m1 = 2 * l - m2;
  auto channel = [&](double hue) {
    hue = std::fmod(hue + 360, 360);
    if (hue < 60) return m1 + (m2 - m1) * hue / 60;
    if (hue < 180) return m2;
    if (hue < 240) return m1 + (m2 - m1) * (240 - hue) / 60;
    return m1;
  };
  return TThemeRGB{channel(h + 120), channel(h), channel(h - 120)};
}

uint8_t Byte(double v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); }

}  // namespace

std::optional<TColor> NamedThemeColor(TThemeColor color, const TNamedColorLookup& lookup) {
  const TThemeColorSource& source = THEME_COLOR_SOURCES[static_cast<size_t>(color)];
  TThemeRGB rgb{};
  if (!source.Name || !lookup(source.Name, rgb)) return std::nullopt;
  switch (source.Shade) {
    case TShade::Plain: break;
    case TShade::Light: rgb = Shaded(rgb, 1.3); break;
    case TShade::Dark: rgb = Shaded(rgb, 0.7); break;
    case TShade::Mid: {
      const TThemeRGB light = Shaded(rgb, 1.3), dark = Shaded(rgb, 0.7);
      rgb = TThemeRGB{(light.Red + dark.Red) / 2, (light.Green + dark.Green) / 2, (light.Blue + dark.Blue) / 2};
      break;
    }
  }
  return RGBToColor(Byte(rgb.Red), Byte(rgb.Green), Byte(rgb.Blue));
}
