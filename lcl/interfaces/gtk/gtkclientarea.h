// The container a control's children are placed in at pixel positions.
#pragma once
#include <gtk/gtk.h>

// A GtkFixed, whose children keep the places and sizes the library gives
// them. GTK+ 2 takes a size set for a widget as its size; GTK 3 takes it as
// a least size and would grow a widget to its theme's minimum (or, with no
// font to measure by, to any size at all): there the area gives each child
// the size set for it, and asks for just the room they take.
GtkWidget* NewClientArea();
