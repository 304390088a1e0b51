// The screen as GDK 4 reports it: resolution, work area, monitor size.
#pragma once
#include <gtk/gtk.h>

#include "lcl/support/lcltype.h"

// The resolution GTK was given (gtk-xft-dpi), else the X server's Xft.dpi,
// which GTK is then told too, so that its own text has the size the
// library measures; 0 when neither says.
int Gtk4PixelsPerInch();
// The first monitor's part that windows may use; false while there is no
// display. From the first call on, Screen hears when the monitors change.
bool Gtk4WorkArea(TRect& area);
// The size of the monitor a widget is on, else of the first one.
TSize ScreenSizeOf(GtkWidget* widget);
