// Bringing a top-level window to the user: shown, raised and focused.
#pragma once
#include <gtk/gtk.h>

// Like the toolkit's present, without waiting on the X server: where no
// window manager takes activation requests, the toolkit focuses a window by
// a synchronous round trip, which every modal dialog then pays for. Here the
// window takes the focus as soon as it is on the screen instead.
void PresentWindow(GtkWindow* window);

// Follows what the X server reports of the window's mapping from now on, so
// that presenting it knows whether it is on the screen yet. Windows that are
// presented often call this once, before they are first shown.
void TrackWindowMapping(GtkWindow* window);
