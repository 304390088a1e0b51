// System colours and the default font as the GTK+ 2 theme gives them.
#include "lcl/interfaces/gtk/gtktheme.h"

#include <array>
#include <memory>
#include <string>
#include <optional>

#include "lcl/graphics.h"
#include "lcl/screen.h"
#include "lcl/interfaces/gtk/gtksettingswatch.h"

namespace {

// Which colour array of a GtkStyle a system colour comes from.
enum class TStylePart { Fg, Bg, Text, Base, Light, Dark, Mid, Black, White };

// Which style: the one of ordinary windows or the one of tooltips.
enum class TStyleSource { Window, Tooltip };

struct TSystemColorSource {
  TStyleSource Source;
  TStylePart Part;
  GtkStateType State;
};

constexpr int SYSTEM_COLOR_COUNT = 32;

// Index = system colour index. Index 25 has no system colour; it answers black.
constexpr std::array<TSystemColorSource, SYSTEM_COLOR_COUNT> SYSTEM_COLOR_SOURCES{{
    /* clScrollBar */ {TStyleSource::Window, TStylePart::Bg, GTK_STATE_ACTIVE},
    /* clBackground */ {TStyleSource::Window, TStylePart::Bg, GTK_STATE_NORMAL},
    /* clActiveCaption */ {TStyleSource::Window, TStylePart::Bg, GTK_STATE_SELECTED},
    /* clInactiveCaption */ {TStyleSource::Window, TStylePart::Bg, GTK_STATE_INSENSITIVE},
    /* clMenu */ {TStyleSource::Window, TStylePart::Bg, GTK_STATE_NORMAL},
    /* clWindow */ {TStyleSource::Window, TStylePart::Base, GTK_STATE_NORMAL},
    /* clWindowFrame */ {TStyleSource::Window, TStylePart::Fg, GTK_STATE_NORMAL},
    /* clMenuText */ {TStyleSource::Window, TStylePart::Fg, GTK_STATE_NORMAL},
    /* clWindowText */ {TStyleSource::Window, TStylePart::Text, GTK_STATE_NORMAL},
    /* clCaptionText */ {TStyleSource::Window, TStylePart::Fg, GTK_STATE_SELECTED},
    /* clActiveBorder */ {TStyleSource::Window, TStylePart::Bg, GTK_STATE_NORMAL},
    /* clInactiveBorder */ {TStyleSource::Window, TStylePart::Bg, GTK_STATE_NORMAL},
    /* clAppWorkspace */ {TStyleSource::Window, TStylePart::Mid, GTK_STATE_NORMAL},
    /* clHighlight */ {TStyleSource::Window, TStylePart::Bg, GTK_STATE_SELECTED},
    /* clHighlightText */ {TStyleSource::Window, TStylePart::Fg, GTK_STATE_SELECTED},
    /* clBtnFace */ {TStyleSource::Window, TStylePart::Bg, GTK_STATE_NORMAL},
    /* clBtnShadow */ {TStyleSource::Window, TStylePart::Dark, GTK_STATE_NORMAL},
    /* clGrayText */ {TStyleSource::Window, TStylePart::Text, GTK_STATE_INSENSITIVE},
    /* clBtnText */ {TStyleSource::Window, TStylePart::Fg, GTK_STATE_NORMAL},
    /* clInactiveCaptionText */ {TStyleSource::Window, TStylePart::Fg, GTK_STATE_INSENSITIVE},
    /* clBtnHighlight */ {TStyleSource::Window, TStylePart::Light, GTK_STATE_NORMAL},
    /* cl3DDkShadow */ {TStyleSource::Window, TStylePart::Black, GTK_STATE_NORMAL},
    /* cl3DLight */ {TStyleSource::Window, TStylePart::Bg, GTK_STATE_PRELIGHT},
    /* clInfoText */ {TStyleSource::Tooltip, TStylePart::Fg, GTK_STATE_NORMAL},
    /* clInfoBk */ {TStyleSource::Tooltip, TStylePart::Bg, GTK_STATE_NORMAL},
    /* (unused) */ {TStyleSource::Window, TStylePart::Black, GTK_STATE_NORMAL},
    /* clHotLight */ {TStyleSource::Window, TStylePart::Base, GTK_STATE_SELECTED},
    /* clGradientActiveCaption */ {TStyleSource::Window, TStylePart::Bg, GTK_STATE_SELECTED},
    /* clGradientInactiveCaption */ {TStyleSource::Window, TStylePart::Bg, GTK_STATE_INSENSITIVE},
    /* clMenuHighlight */ {TStyleSource::Window, TStylePart::Bg, GTK_STATE_SELECTED},
    /* clMenuBar */ {TStyleSource::Window, TStylePart::Bg, GTK_STATE_NORMAL},
    /* clForm */ {TStyleSource::Window, TStylePart::Bg, GTK_STATE_NORMAL},
}};

GtkStyle* WindowStyle() {
  GtkSettings* settings = gtk_settings_get_default();
  GtkStyle* style = gtk_rc_get_style_by_paths(settings, "GtkWindow", "GtkWindow", GTK_TYPE_WINDOW);
  return style ? style : gtk_widget_get_default_style();
}

GtkStyle* TooltipStyle() {
  GtkSettings* settings = gtk_settings_get_default();
  GtkStyle* style = gtk_rc_get_style_by_paths(settings, "gtk-tooltip", "GtkWindow.GtkLabel", GTK_TYPE_WINDOW);
  return style ? style : WindowStyle();
}

const GdkColor& StyleColor(const GtkStyle* style, TStylePart part, GtkStateType state) {
  switch (part) {
    case TStylePart::Fg: return style->fg[state];
    case TStylePart::Bg: return style->bg[state];
    case TStylePart::Text: return style->text[state];
    case TStylePart::Base: return style->base[state];
    case TStylePart::Light: return style->light[state];
    case TStylePart::Dark: return style->dark[state];
    case TStylePart::Mid: return style->mid[state];
    case TStylePart::Black: return style->black;
    case TStylePart::White: return style->white;
  }
  return style->black;
}

TColor GdkColorToTColor(const GdkColor& c) {
  return RGBToColor(static_cast<uint8_t>(c.red >> 8), static_cast<uint8_t>(c.green >> 8),
                    static_cast<uint8_t>(c.blue >> 8));
}

// Looking a style up by widget path costs more than painting a button, and
// every text and default colour asks for one; the answers only change with
// the toolkit's settings (theme, colour scheme), which say so.
class TSystemColorCache {
 public:
  TSystemColorCache() = default;
  TSystemColorCache(const TSystemColorCache&) = delete;
  TSystemColorCache& operator=(const TSystemColorCache&) = delete;

  TColor Resolve(int index) {
    if (FWatch.Follow()) Forget();
    std::optional<TColor>& known = FColors[index];
    if (!known) known = Lookup(index);
    return *known;
  }

 private:
  static TColor Lookup(int index) {
    const TSystemColorSource& source = SYSTEM_COLOR_SOURCES[index];
    GtkStyle* style = source.Source == TStyleSource::Tooltip ? TooltipStyle() : WindowStyle();
    return GdkColorToTColor(StyleColor(style, source.Part, source.State));
  }

  void Forget() { FColors.fill(std::nullopt); }

  std::array<std::optional<TColor>, SYSTEM_COLOR_COUNT> FColors{};
  TSettingsWatch FWatch{[this] { Forget(); }};
};

}  // namespace

bool GtkSystemColor(int index, int32_t& rgb) {
  if (!ToolkitReady() || index < 0 || index >= SYSTEM_COLOR_COUNT) return false;
  static TSystemColorCache cache;
  rgb = cache.Resolve(index);
  return true;
}

PangoFontDescription* GtkDefaultFontDescription() {
  return ToolkitReady() ? pango_font_description_copy(gtk_widget_get_default_style()->font_desc) : nullptr;
}

void StyleDesignedWidget(GtkWidget*) {}

namespace {

constexpr const char* ScaledIndicatorName = "dialogtest-scaled-indicator";

// The theme's indicator size, read from a check button of its own.
int ThemeIndicatorSize() {
  const std::unique_ptr<GtkWidget, void (*)(GtkWidget*)> probe(
      GTK_WIDGET(g_object_ref_sink(gtk_check_button_new())), [](GtkWidget* w) {
        gtk_widget_destroy(w);
        g_object_unref(w);
      });
  gtk_widget_ensure_style(probe.get());
  gint size = 0;
  gtk_widget_style_get(probe.get(), "indicator-size", &size, nullptr);
  return size;
}

}  // namespace

// GTK+ 2 sizes the box by the style property alone: an rc style of the
// scaled size, applied by the widget's name.
void ScaleIndicator(GtkWidget* item) {
  static const bool scaled = [] {
    const int size = ThemeIndicatorSize();
    const int wanted = Screen->ScaleDesign(size);
    if (size <= 0 || wanted == size) return false;
    const std::string rc = std::string("style \"") + ScaledIndicatorName + "\" { GtkCheckButton::indicator-size = " +
                           std::to_string(wanted) + " }\nwidget \"*." + ScaledIndicatorName + "\" style \"" +
                           ScaledIndicatorName + "\"\n";
    gtk_rc_parse_string(rc.c_str());
    return true;
  }();
  if (scaled) gtk_widget_set_name(item, ScaledIndicatorName);
}
