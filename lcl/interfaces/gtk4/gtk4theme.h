// System colours, the default font and the compact style of designed
// controls, as a GTK 4 theme gives them.
#pragma once
#include <gtk/gtk.h>

#include "lcl/graphics/graphics.h"

// The theme's RGB value of one of its colours; false where it has none.
bool Gtk4ThemeColor(TThemeColor color, TColor& rgb);
// A copy of the theme's font, owned by the caller; null while there is no display.
PangoFontDescription* Gtk4DefaultFontDescription();

// A widget placed at a designed size: GTK 4's themes give controls minimum
// sizes and paddings (a 34-pixel entry, 24-pixel buttons with 10-pixel
// sides) larger than designs made for GTK+ 2, which would grow them; such
// widgets get compact paddings of the layer's own instead.
void StyleDesignedWidget(GtkWidget* widget);
// A check or radio item's box grows with the screen's resolution as its
// caption does.
void ScaleIndicator(GtkWidget* item);
// GTK 4 gives a widget a font only through a style sheet.
void SetWidgetFont(GtkWidget* widget, const PangoFontDescription* font);
// The window's size as the library set it, once it has an inside.
void ApplyWindowSize(GtkWindow* window);
