// What the layer reads from Xlib itself. Kept apart from the screen object
// because Xlib declares a type of the same name as the global Screen.
#pragma once
#include <cairo.h>
#include <gtk/gtk.h>

// The X server's Xft.dpi resource rounded, or 0 when there is no display or
// no resource.
int XftResolution();
// The X screen of an X drawing target, null for any other target.
const void* XScreenOfSurface(cairo_surface_t* target);

// Whether the display is an X server's: GTK 3 may be on Wayland, where
// none of the X requests of this layer apply.
bool IsX11Display(GdkDisplay* display);
// X errors of the requests in between are caught instead of ending the
// program; Untrap answers the code of the first, 0 for none.
void TrapXErrors(GdkDisplay* display);
int UntrapXErrors(GdkDisplay* display);

#if GTK_MAJOR_VERSION < 4
// Whether the X server shows the window: under a window manager GDK hears
// that it is mapped while the frame it was put into may not be yet.
bool IsViewableOnServer(GdkWindow* window);
#endif
