// Keeps the styles of the library's windows realized for the whole run.
#pragma once
#include <gtk/gtk.h>

// From the window's realization on, its style stays attached to the screen
// until ReleaseKeptStyles. The toolkit otherwise frees a style's graphics
// contexts with the last window using it and makes them again (about twenty
// X requests each way) for the next: every dialog shown while no other
// window is open would pay for that.
void KeepStyleOfWindow(GtkWindow* window);

// Detaches every kept style; the toolkit layer's teardown calls it.
void ReleaseKeptStyles();
