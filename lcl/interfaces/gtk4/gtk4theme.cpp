// System colours, the default font and the designed controls' style as a
// GTK 4 theme gives them.
#include "lcl/interfaces/gtk4/gtk4theme.h"

#include <string>

#include "lcl/components/screen.h"
#include "lcl/interfaces/gtk-shared/gtknamedcolors.h"
#include "lcl/interfaces/gtk4/gtk4handles.h"
#include "lcl/port/interfacebase.h"

namespace {

void AddDisplayStyle(const std::string& css) {
  GdkDisplay* display = gdk_display_get_default();
  if (!display || css.empty()) return;
  const TGObjectPtr<GtkCssProvider> provider(gtk_css_provider_new());
  gtk_css_provider_load_from_data(provider.get(), css.c_str(), -1);
  gtk_style_context_add_provider_for_display(display, GTK_STYLE_PROVIDER(provider.get()),
                                             GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
}

constexpr const char* DESIGNED_CLASS = "lcl-designed";
// Sizes close to what GTK+ 2 themes gave: a caption and a line of text fit
// the heights designs use (23 to 25 pixels at 96 dpi).
// GTK 4.8 tells the bus where a widget's inside is (within its border and
// padding): the designed controls have neither, their edges are drawn as
// inset shadows and their texts kept off the edges by margins of the
// parts inside, so that the bus reports the places designed.
constexpr const char* DESIGNED_STYLE =
    "button.lcl-designed { min-height: 0; min-width: 0; padding: 0; border-width: 0;"
    " box-shadow: inset 0 0 0 1px alpha(currentColor, 0.3); }\n"
    "button.lcl-designed > * { margin: 0 6px; }\n"
    "entry.lcl-designed { min-height: 0; padding: 0; border-width: 0;"
    " box-shadow: inset 0 0 0 1px alpha(currentColor, 0.3); }\n"
    "entry.lcl-designed > text { margin: 0 6px; }\n"
    "checkbutton.lcl-designed { min-height: 0; padding: 0; }\n"
    "checkbutton.lcl-designed > check, checkbutton.lcl-designed > radio { margin-left: 4px; }\n";

}  // namespace

// The theme's colours are looked up in the style of a widget never shown:
// one answers every colour of the theme, as long as the library knows the
// theme unchanged.
bool Gtk4ThemeColor(TThemeColor color, TColor& rgb) {
  static TGObjectPtr<GtkWidget> probe;
  static unsigned generation = 0;
  if (!probe || generation != WidgetSet->ThemeGeneration()) {
    probe.reset(GTK_WIDGET(g_object_ref_sink(gtk_label_new(nullptr))));
    generation = WidgetSet->ThemeGeneration();
  }
  GtkStyleContext* context = gtk_widget_get_style_context(probe.get());
  const std::optional<TColor> found = NamedThemeColor(color, [&](const char* name, TThemeRGB& found) {
    GdkRGBA rgba;
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    const bool known = gtk_style_context_lookup_color(context, name, &rgba);
    G_GNUC_END_IGNORE_DEPRECATIONS
    if (known) found = TThemeRGB{rgba.red, rgba.green, rgba.blue};
    return known;
  });
  if (found) rgb = *found;
  return found.has_value();
}

PangoFontDescription* Gtk4DefaultFontDescription() {
  GtkSettings* settings = gtk_settings_get_default();
  if (!settings) return nullptr;
  gchar* name = nullptr;
  g_object_get(settings, "gtk-font-name", &name, nullptr);
  const TGCharPtr owned(name);
  return pango_font_description_from_string(name ? name : "Sans 10");
}

void StyleDesignedWidget(GtkWidget* widget) {
  static const bool loaded = (AddDisplayStyle(DESIGNED_STYLE), true);
  (void)loaded;
  gtk_widget_add_css_class(widget, DESIGNED_CLASS);
}

// The theme's box is made for 96 dpi: it grows by the resolution.
void ScaleIndicator(GtkWidget*) {
  static const bool loaded = [] {
    const int size = Screen->ScaleDesign(14);
    if (size == 14) return false;
    const std::string px = std::to_string(size) + "px";
    AddDisplayStyle("checkbutton.lcl-designed check, checkbutton.lcl-designed radio { min-width: " + px +
                    "; min-height: " + px + "; }\n");
    return true;
  }();
  (void)loaded;
}

void SetWidgetFont(GtkWidget* widget, const PangoFontDescription* font) {
  if (!font) return;
  std::string css = "* {";
  if (const char* family = pango_font_description_get_family(font))
    css += " font-family: \"" + std::string(family) + "\";";
  const int size = pango_font_description_get_size(font);
  if (size > 0)
    css += " font-size: " + std::to_string(size / PANGO_SCALE) +
           (pango_font_description_get_size_is_absolute(font) ? "px;" : "pt;");
  css += " font-weight: " + std::to_string(static_cast<int>(pango_font_description_get_weight(font))) + ";";
  css += pango_font_description_get_style(font) == PANGO_STYLE_ITALIC ? " font-style: italic; }" : " }";
  const TGObjectPtr<GtkCssProvider> provider(gtk_css_provider_new());
  gtk_css_provider_load_from_data(provider.get(), css.c_str(), -1);
  G_GNUC_BEGIN_IGNORE_DEPRECATIONS
  gtk_style_context_add_provider(gtk_widget_get_style_context(widget), GTK_STYLE_PROVIDER(provider.get()),
                                 GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  G_GNUC_END_IGNORE_DEPRECATIONS
}
