// Synthetic toolkit input for in-process tests: events shaped as the X server
// delivers them, handed either straight to one widget's handlers or to the
// toolkit's dispatcher, which routes them as it routes real input (key
// events to the focus widget of the window, grabs, bindings such as Tab).
#pragma once
#include <gtk/gtk.h>

#if GTK_MAJOR_VERSION >= 4
// GDK 4 takes no made-up events: its layer's support (support/gtk4/) sends
// pointer buttons and window keys through the X server (XTEST) and hands a
// widget's key, crossing and focus input to its event controllers. A double
// click's second press is a plain press from the X server there, and Alt
// has a modifier name of its own.
constexpr GdkEventType GDK_2BUTTON_PRESS = GDK_EVENT_LAST;
constexpr GdkModifierType GDK_MOD1_MASK = GDK_ALT_MASK;
#endif

// Button press or release at widget coordinates (1 left, 2 middle, 3 right).
void SendButton(GtkWidget* widget, bool press, guint button, int x, int y);
// Press and release inside the widget.
void SendClick(GtkWidget* widget, guint button = 1);
// Pointer entering or leaving the widget.
void SendCrossing(GtkWidget* widget, bool enter);
// A key event handed to the widget's own handlers; whether they took it.
gboolean SendKey(GtkWidget* widget, bool press, guint keyval, guint state = 0);
// Pointer input as the X server sends it to the window the widget draws in,
// at the widget's coordinates, routed by the toolkit's dispatcher (type:
// GDK_BUTTON_PRESS, GDK_2BUTTON_PRESS, GDK_BUTTON_RELEASE).
void DispatchButton(GtkWidget* widget, GdkEventType type, guint button, int x, int y, guint state = 0);
void DispatchCrossing(GtkWidget* widget, bool enter, GdkCrossingMode mode = GDK_CROSSING_NORMAL);
// The keyboard focus arriving at or leaving the widget.
void SendFocusChange(GtkWidget* widget, bool in);
// A key event dispatched to a top-level window as the X server would send it,
// with the modifiers held (GDK_CONTROL_MASK and the like).
void SendWindowKey(GtkWidget* window, bool press, guint keyval, guint state = 0);
// Press and release through the window.
void TypeWindowKey(GtkWidget* window, guint keyval, guint state = 0);
// The window's close box (the window manager's delete request).
void SendDelete(GtkWidget* window);
// Runs the event loop until nothing is pending.
void ProcessEvents();
