// System colours and the default font as a GTK 3 theme gives them: the
// colours a theme names for applications (gtknamedcolors.h).
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "lcl/components/screen.h"
#include "lcl/graphics/graphics.h"
#include "lcl/interfaces/gtk-shared/gtknamedcolors.h"
#include "lcl/interfaces/gtk2-gtk3/gtkhandles.h"
#include "lcl/interfaces/gtk2-gtk3/gtktheme.h"
#include "lcl/port/interfacebase.h"
#include "lcl/support/ownedhandle.h"

DT_OWNED_GOBJECT(GtkStyleContext);

namespace {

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

bool LookupNamed(GtkStyleContext* context, const char* name, TThemeRGB& rgb) {
  GdkRGBA rgba;
  if (!gtk_style_context_lookup_color(context, name, &rgba)) return false;
  rgb = TThemeRGB{rgba.red, rgba.green, rgba.blue};
  return true;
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
  const std::optional<TColor> found =
      NamedThemeColor(color, [&](const char* name, TThemeRGB& rgb) { return LookupNamed(context.get(), name, rgb); });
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
