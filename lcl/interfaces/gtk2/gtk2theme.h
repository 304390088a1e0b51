// System colours and the default font as the GTK+ 2 theme gives them.
#pragma once
#include <gtk/gtk.h>

#include <cstdint>

// Whether the toolkit has a screen, and with it a theme, to ask.
bool ToolkitReady();
// The theme's RGB value (0x00BBGGRR) of system colour `index`; false while
// there is no theme.
bool Gtk2SystemColor(int index, int32_t& rgb);
// A copy of the theme's font, owned by the caller; null while there is no theme.
PangoFontDescription* Gtk2DefaultFontDescription();
