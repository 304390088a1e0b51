// Widgets whose behaviour differs between the toolkit versions.
#pragma once
#include <gtk/gtk.h>

// A GtkFixed, whose children keep the places and sizes the library gives
// them. GTK+ 2 takes a size set for a widget as its size; GTK 3 takes it as
// a least size and would grow a widget to its theme's minimum (or, with no
// font to measure by, to any size at all): there the area gives each child
// the size set for it, and asks for just the room they take.
GtkWidget* NewClientArea();

// A push button whose click action, asked for on the accessibility bus, runs
// from the main loop once the call has been answered, as every other
// control's: a click that opens a modal dialog would otherwise hold the
// caller, and every later call, until the dialog ends. GTK+ 2's bridge
// already does so; GTK 3 clicks inside the call.
GtkWidget* NewPushButton();

// A single-line entry. Entered from the keyboard, GTK 3's selects its text
// before the accessibility layer, from the main loop, says it is focused:
// a screen reader then heard the selection as the focus moving, without
// the field's name or role. Its text is selected once that is said.
GtkWidget* NewEntry();
