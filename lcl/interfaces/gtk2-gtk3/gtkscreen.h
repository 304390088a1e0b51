// The screen as GDK reports it: resolution and work area.
#pragma once
#include <gtk/gtk.h>

#include "lcl/support/lcltype.h"

// The resolution GDK was given (from the desktop settings), else the X
// server's Xft.dpi; 0 when neither says.
int GtkPixelsPerInch();
// Monitor and work area of the default screen; false while there is none.
// From the first call on, Screen hears when the screen's size or monitors
// change.
bool GtkWorkArea(TRect& area);  // The size of the screen (GTK 3: the monitor) a widget is on.
TSize ScreenSizeOf(GtkWidget* widget);
