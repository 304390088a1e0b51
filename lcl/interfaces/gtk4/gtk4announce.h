// GTK 4.8 joins the accessibility bus's desktop asynchronously, and tells a
// window's first focus and activation before the program is known there: a
// screen reader drops what comes from a program it does not know, and a
// window shown at start went unannounced. The first windows are therefore
// shown once the bus's registry tells that the program has joined (or that
// it never will); GTK 4.8 tells no focus when a window shown with a focus
// becomes active, so its focused control tells its focus again then.
#pragma once

#include <gtk/gtk.h>

// Starts watching for the program to join the bus's desktop, once; where
// there is no accessibility bus, windows show at once.
void AnnounceWindowsOnceKnown();
// Shows the window (presents it, if asked), now or once the program is
// known on the bus.
void ShowWindowOnceKnown(GtkWindow* window, bool present);
// A window hidden, or going, before it was shown.
void StopHoldingWindow(GtkWindow* window);
// At the end: the watch and what it made go.
void StopAnnouncing();
