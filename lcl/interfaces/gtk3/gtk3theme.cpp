// System colours and the default font as a GTK 3 theme gives them: the
// colours a theme names for applications (theme_bg_color and the like),
// the 3D shades worked out from the background as older themes did.
#include "lcl/interfaces/gtk/gtktheme.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <cmath>
#include <optional>

#include "lcl/graphics.h"
#include "lcl/interfacebase.h"
#include "lcl/screen.h"
#include "lcl/interfaces/gtk/gtkhandles.h"
#include "lcl/ownedhandle.h"

DT_OWNED_GOBJECT(GtkStyleContext);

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
GdkRGBA Shaded(const GdkRGBA& c, double k) {
  const double mx = std::max({c.red, c.green, c.blue}), mn = std::min({c.red, c.green, c.blue});
  double h = 0, l = (mx + mn) / 2, s = 0;
  if (mx != mn) {
    const double d = mx - mn;
    s = l <= 0.5 ? d / (mx + mn) : d / (2 - mx - mn);
    if (c.red == mx)
      h = (c.green - c.blue) / d;
    else if (c.green == mx)
      h = 2 + (c.blue - c.red) / d;
    else
      h = 4 + (c.red - c.green) / d;
    h *= 60;
    if (h < 0) h += 360;
  }
  l = std::clamp(l * k, 0.0, 1.0);
  s = std::clamp(s * k, 0.0, 1.0);
  if (s == 0) return GdkRGBA{l, l, l, c.alpha};
  const double m2 = l <= 0.5 ? l * (1 + s) : l + s - l * s, m1 = 2 * l - m2;
  auto channel = [&](double hue) {
    hue = std::fmod(hue + 360, 360);
    if (hue < 60) return m1 + (m2 - m1) * hue / 60;
    if (hue < 180) return m2;
    if (hue < 240) return m1 + (m2 - m1) * (240 - hue) / 60;
    return m1;
  };
  return GdkRGBA{channel(h + 120), channel(h), channel(h - 120), c.alpha};
}

uint8_t Byte(double v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); }

// The theme's colours for an ordinary window.
TGObjectPtr<GtkStyleContext> WindowStyleContext() {
  TGObjectPtr<GtkStyleContext> context(gtk_style_context_new());
  GtkWidgetPath* path = gtk_widget_path_new();
  gtk_widget_path_append_type(path, GTK_TYPE_WINDOW);
  gtk_style_context_set_path(context.get(), path);
  gtk_widget_path_unref(path);
  gtk_style_context_set_screen(context.get(), gdk_screen_get_default());
  return context;
}

std::optional<TColor> Lookup(GtkStyleContext* context, TThemeColor color) {
  const TThemeColorSource& source = THEME_COLOR_SOURCES[static_cast<size_t>(color)];
  GdkRGBA rgba;
  if (!source.Name || !gtk_style_context_lookup_color(context, source.Name, &rgba)) return std::nullopt;
  switch (source.Shade) {
    case TShade::Plain: break;
    case TShade::Light: rgba = Shaded(rgba, 1.3); break;
    case TShade::Dark: rgba = Shaded(rgba, 0.7); break;
    case TShade::Mid: {
      const GdkRGBA light = Shaded(rgba, 1.3), dark = Shaded(rgba, 0.7);
      rgba = GdkRGBA{(light.red + dark.red) / 2, (light.green + dark.green) / 2, (light.blue + dark.blue) / 2, 1};
      break;
    }
  }
  return RGBToColor(Byte(rgba.red), Byte(rgba.green), Byte(rgba.blue));
}

}  // namespace

// Making a style context is the costly part: one answers every colour of
// the theme, as long as the library knows the theme unchanged.
bool GtkThemeColor(TThemeColor color, TColor& rgb) {
  static TGObjectPtr<GtkStyleContext> context;
  static unsigned generation = 0;
  if (!context || generation != WidgetSet->ThemeGeneration()) {
    context = WindowStyleContext();
    generation = WidgetSet->ThemeGeneration();
  }
  const std::optional<TColor> found = Lookup(context.get(), color);
  if (found) rgb = *found;
  return found.has_value();
}

PangoFontDescription* GtkDefaultFontDescription() {
  if (!ToolkitReady()) return nullptr;
  gchar* name = nullptr;
  g_object_get(gtk_settings_get_default(), "gtk-font-name", &name, nullptr);
  const TGCharPtr owned(name);
  return pango_font_description_from_string(name ? name : "Sans 10");
}

void KeepStyleOfWindow(GtkWindow*) {}
void ReleaseKeptStyles() {}

namespace {

constexpr const char* DESIGNED_CLASS = "lcl-designed";
// Sizes close to what GTK+ 2 themes gave: a caption and a line of text fit
// the heights designs use (23 to 25 pixels at 96 dpi).
constexpr const char* DESIGNED_STYLE =
    "button.lcl-designed { min-height: 0; min-width: 0; padding: 2px 6px; }\n"
    "entry.lcl-designed { min-height: 0; padding-top: 2px; padding-bottom: 2px; }\n"
    "radiobutton.lcl-designed, checkbutton.lcl-designed { min-height: 0; padding-top: 0; padding-bottom: 0; }\n"
    "frame.lcl-designed > border { border-width: 2px; border-style: groove; }\n";

void LoadDesignedStyleOnce() {
  static const bool loaded = [] {
    const TGObjectPtr<GtkCssProvider> provider(gtk_css_provider_new());
    gtk_css_provider_load_from_data(provider.get(), DESIGNED_STYLE, -1, nullptr);
    gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(provider.get()),
                                              GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    return true;
  }();
  (void)loaded;
}

// The theme's indicator node ("check" inside "checkbutton", "radio" inside
// "radiobutton"): its minimum width, and what its border and padding add.
struct TIndicatorSize {
  int Minimum = 0;
  int Frame = 0;
};
TIndicatorSize ThemeIndicatorSize(GType type, const char* owner, const char* node) {
  const std::unique_ptr<GtkWidgetPath, void (*)(GtkWidgetPath*)> path(gtk_widget_path_new(), gtk_widget_path_unref);
  gtk_widget_path_append_type(path.get(), type);
  gtk_widget_path_iter_set_object_name(path.get(), -1, owner);
  gtk_widget_path_append_type(path.get(), G_TYPE_NONE);
  gtk_widget_path_iter_set_object_name(path.get(), -1, node);
  const std::unique_ptr<GtkStyleContext, void (*)(gpointer)> context(gtk_style_context_new(), g_object_unref);
  gtk_style_context_set_path(context.get(), path.get());
  TIndicatorSize size;
  gtk_style_context_get(context.get(), GTK_STATE_FLAG_NORMAL, "min-width", &size.Minimum, nullptr);
  GtkBorder border{}, padding{};
  gtk_style_context_get_border(context.get(), GTK_STATE_FLAG_NORMAL, &border);
  gtk_style_context_get_padding(context.get(), GTK_STATE_FLAG_NORMAL, &padding);
  size.Frame = border.left + border.right + padding.left + padding.right;
  return size;
}

// One rule per indicator: the box as the theme draws it (border included)
// scaled, or nothing where that changes nothing.
std::string ScaledIndicatorRule(GType type, const char* owner, const char* node) {
  const TIndicatorSize theme = ThemeIndicatorSize(type, owner, node);
  const int size = theme.Minimum + theme.Frame;
  const int wanted = Screen->ScaleDesign(size) - theme.Frame;
  if (theme.Minimum <= 0 || wanted == theme.Minimum) return "";
  const std::string px = std::to_string(wanted) + "px";
  return std::string(owner) + "." + DESIGNED_CLASS + " " + node + " { min-width: " + px + "; min-height: " + px +
         "; }\n";
}

}  // namespace

void ScaleIndicator(GtkWidget*) {
  static const bool loaded = [] {
    const std::string css = ScaledIndicatorRule(GTK_TYPE_CHECK_BUTTON, "checkbutton", "check") +
                            ScaledIndicatorRule(GTK_TYPE_RADIO_BUTTON, "radiobutton", "radio");
    if (css.empty()) return false;
    const TGObjectPtr<GtkCssProvider> provider(gtk_css_provider_new());
    gtk_css_provider_load_from_data(provider.get(), css.c_str(), -1, nullptr);
    gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(provider.get()),
                                              GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    return true;
  }();
  (void)loaded;
}

void StyleDesignedWidget(GtkWidget* widget) {
  LoadDesignedStyleOnce();
  gtk_style_context_add_class(gtk_widget_get_style_context(widget), DESIGNED_CLASS);
}
