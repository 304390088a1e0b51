// System colours and the default font as the GTK+ 2 theme gives them.
#include <array>
#include <memory>
#include <string>

#include "lcl/components/screen.h"
#include "lcl/graphics/graphics.h"
#include "lcl/interfaces/gtk2-gtk3/gtktheme.h"

namespace {

// Which colour array of a GtkStyle a system colour comes from.
enum class TStylePart { Fg, Bg, Text, Base, Light, Dark, Mid, Black, White };

// Which style: the one of ordinary windows or the one of tooltips.
enum class TStyleSource { Window, Tooltip };

struct TThemeColorSource {
  TStyleSource Source;
  TStylePart Part;
  GtkStateType State;
};

// Where a GtkStyle keeps each theme colour, in TThemeColor order.
constexpr std::array<TThemeColorSource, ThemeColorCount> THEME_COLOR_SOURCES{{
    /* Unthemed */ {TStyleSource::Window, TStylePart::Black, GTK_STATE_NORMAL},
    /* Background */ {TStyleSource::Window, TStylePart::Bg, GTK_STATE_NORMAL},
    /* ActiveBackground */ {TStyleSource::Window, TStylePart::Bg, GTK_STATE_ACTIVE},
    /* HoverBackground */ {TStyleSource::Window, TStylePart::Bg, GTK_STATE_PRELIGHT},
    /* SelectedBackground */ {TStyleSource::Window, TStylePart::Bg, GTK_STATE_SELECTED},
    /* DisabledBackground */ {TStyleSource::Window, TStylePart::Bg, GTK_STATE_INSENSITIVE},
    /* Base */ {TStyleSource::Window, TStylePart::Base, GTK_STATE_NORMAL},
    /* SelectedBase */ {TStyleSource::Window, TStylePart::Base, GTK_STATE_SELECTED},
    /* Foreground */ {TStyleSource::Window, TStylePart::Fg, GTK_STATE_NORMAL},
    /* SelectedForeground */ {TStyleSource::Window, TStylePart::Fg, GTK_STATE_SELECTED},
    /* DisabledForeground */ {TStyleSource::Window, TStylePart::Fg, GTK_STATE_INSENSITIVE},
    /* Text */ {TStyleSource::Window, TStylePart::Text, GTK_STATE_NORMAL},
    /* DisabledText */ {TStyleSource::Window, TStylePart::Text, GTK_STATE_INSENSITIVE},
    /* Light */ {TStyleSource::Window, TStylePart::Light, GTK_STATE_NORMAL},
    /* Mid */ {TStyleSource::Window, TStylePart::Mid, GTK_STATE_NORMAL},
    /* Shadow */ {TStyleSource::Window, TStylePart::Dark, GTK_STATE_NORMAL},
    /* DarkShadow */ {TStyleSource::Window, TStylePart::Black, GTK_STATE_NORMAL},
    /* TooltipText */ {TStyleSource::Tooltip, TStylePart::Fg, GTK_STATE_NORMAL},
    /* TooltipBackground */ {TStyleSource::Tooltip, TStylePart::Bg, GTK_STATE_NORMAL},
}};

GtkStyle* WindowStyle() {
  GtkSettings* settings = gtk_settings_get_default();
  // Matches the theme's rc rules by path alone, so no window has to be made. The style belongs to
  // the toolkit: callers read it and must not unref it.
  GtkStyle* style = gtk_rc_get_style_by_paths(settings, "GtkWindow", "GtkWindow", GTK_TYPE_WINDOW);
  return style ? style : gtk_widget_get_default_style();
}

GtkStyle* TooltipStyle() {
  GtkSettings* settings = gtk_settings_get_default();
  // GTK+ 2 names its tooltip windows gtk-tooltip, and themes select them by that name. Without a
  // match the window style stands in, so the result is never null.
  GtkStyle* style = gtk_rc_get_style_by_paths(settings, "gtk-tooltip", "GtkWindow.GtkLabel", GTK_TYPE_WINDOW);
  return style ? style : WindowStyle();
}

// The reference points into the style and lasts no longer than it does. Black and White are single
// colours, so state is ignored for them.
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
  // GdkColor channels have 16 bits; the high byte is kept, so 0xFFFF becomes 255 and 0x80FF
  // becomes 128.
  return RGBToColor(static_cast<uint8_t>(c.red >> 8), static_cast<uint8_t>(c.green >> 8),
                    static_cast<uint8_t>(c.blue >> 8));
}

}  // namespace

bool GtkThemeColor(TThemeColor color, TColor& rgb) {
  // The enum value is the row number, so a new TThemeColor needs its row at the same position.
  // TooltipText, for one, ends at fg[GTK_STATE_NORMAL] of the tooltip style.
  const TThemeColorSource& source = THEME_COLOR_SOURCES[static_cast<size_t>(color)];
  GtkStyle* style = source.Source == TStyleSource::Tooltip ? TooltipStyle() : WindowStyle();
  rgb = GdkColorToTColor(StyleColor(style, source.Part, source.State));
  return true;
}

PangoFontDescription* GtkDefaultFontDescription() {
  // The style keeps its own description; the caller gets a copy to free.
  return ToolkitReady() ? pango_font_description_copy(gtk_widget_get_default_style()->font_desc) : nullptr;
}

void StyleDesignedWidget(GtkWidget*) {}

namespace {

constexpr const char* ScaledIndicatorName = "dialogtest-scaled-indicator";

// The theme's indicator size, read from a check button of its own.
int ThemeIndicatorSize() {
  // Sinking the floating reference makes the probe ours. Destroying it first drops what the
  // toolkit ties to it, and the unref then frees the memory.
  const std::unique_ptr<GtkWidget, void (*)(GtkWidget*)> probe(GTK_WIDGET(g_object_ref_sink(gtk_check_button_new())),
                                                               [](GtkWidget* w) {
                                                                 gtk_widget_destroy(w);
                                                                 g_object_unref(w);
                                                               });
  // The probe is never shown or put in a window, so its style has to be resolved by hand before
  // the theme's value can be read.
  gtk_widget_ensure_style(probe.get());
  gint size = 0;
  gtk_widget_style_get(probe.get(), "indicator-size", &size, nullptr);
  return size;
}

}  // namespace

// GTK+ 2 sizes the box by the style property alone: an rc style of the
// scaled size, applied by the widget's name.
void ScaleIndicator(GtkWidget* item) {
  // Runs once, at the first call, so Screen must exist by then; a later change of theme or scale
  // does not alter the rule.
  static const bool scaled = [] {
    const int size = ThemeIndicatorSize();
    const int wanted = Screen->ScaleDesign(size);
    // No rule is made if the theme gives no size or scaling leaves it as it was; items then keep
    // their names.
    if (size <= 0 || wanted == size) return false;
    // If 13 scales to 26, the style sets indicator-size to 26 for widgets whose path ends in the
    // name. Radio buttons derive from GtkCheckButton, so the one property covers them too.
    const std::string rc = std::string("style \"") + ScaledIndicatorName +
                           "\" { GtkCheckButton::indicator-size = " + std::to_string(wanted) + " }\nwidget \"*." +
                           ScaledIndicatorName + "\" style \"" + ScaledIndicatorName + "\"\n";
    gtk_rc_parse_string(rc.c_str());
    return true;
  }();
  // Replaces any name the item had; rc rules written for the old name no longer match it.
  if (scaled) gtk_widget_set_name(item, ScaledIndicatorName);
}
