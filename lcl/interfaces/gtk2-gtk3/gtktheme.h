// System colours and the default font as the toolkit's theme gives them;
// each toolkit version reads its own kind of theme.
#pragma once
#include <gtk/gtk.h>

#include <cstdint>

#include "lcl/graphics/graphics.h"

// Whether the toolkit has a screen, and with it a theme, to ask.
bool ToolkitReady();
// The theme's RGB value of one of its colours; false where it has none.
// Only asked once the toolkit is ready.
bool GtkThemeColor(TThemeColor color, TColor& rgb);
// A copy of the theme's font, owned by the caller; null while there is no theme.
PangoFontDescription* GtkDefaultFontDescription();

// From the window's realization on, its style stays attached to the screen
// until ReleaseKeptStyles. GTK+ 2 otherwise frees a style's graphics
// contexts with the last window using it and makes them again (about twenty
// X requests each way) for the next: every dialog shown while no other
// window is open would pay for that. Later toolkits keep nothing per window.
void KeepStyleOfWindow(GtkWindow* window);
// Detaches every kept style; the toolkit layer's teardown calls it.
void ReleaseKeptStyles();

// A widget placed at a designed size: GTK 3 themes give controls minimum
// sizes (paddings, a 32-pixel entry) larger than designs made for GTK+ 2,
// which would grow and move them; such widgets get compact paddings of
// the layer's own instead. GTK+ 2 needs nothing.
void StyleDesignedWidget(GtkWidget* widget);

// A check or radio item's box (the theme's "indicator") grows with the
// screen's resolution as its caption does: the theme's size, made for 96
// dpi, scaled by the resolution.
void ScaleIndicator(GtkWidget* item);
