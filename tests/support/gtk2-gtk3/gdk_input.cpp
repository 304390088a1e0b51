/*
 * Builds GDK events by hand and feeds them to GTK+ 2 or GTK 3 without the X server. Plain buttons,
 * crossings and keys go straight to one widget through gtk_widget_event; the Dispatch functions,
 * window keys and the delete event go through gtk_main_do_event, which applies grabs and
 * propagation as for real input. Events are made by NewEvent, completed by the builders and freed
 * when the sending function returns. The target must be realized first.
 */
#include "support/gdk_input.h"

#include "lcl/interfaces/gtk2-gtk3/gtkhandles.h"

namespace {

using TEventPtr = TOwned<GdkEvent>;

// The event owns a reference to its window, released by gdk_event_free.
TEventPtr NewEvent(GdkEventType type, GtkWidget* widget) {
  // An unrealized widget has no window to reference for the event.
  g_assert(gtk_widget_get_realized(widget));
  TEventPtr ev(gdk_event_new(type));
  ev->any.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(widget)));
  ev->any.send_event = FALSE;
  return ev;
}

// GTK 3 routes input by the device that sent it, as the X server names it.
void SetDevice(GdkEvent* ev, bool keyboard) {
#if GTK_MAJOR_VERSION >= 3
  GdkSeat* seat = gdk_display_get_default_seat(gdk_display_get_default());
  gdk_event_set_device(ev, keyboard ? gdk_seat_get_keyboard(seat) : gdk_seat_get_pointer(seat));
#else
  (void)keyboard;
  if (ev->type == GDK_BUTTON_PRESS || ev->type == GDK_2BUTTON_PRESS || ev->type == GDK_BUTTON_RELEASE)
    ev->button.device = gdk_device_get_core_pointer();
#endif
}

// Shifts the first button's mask: button 3 gives GDK_BUTTON1_MASK << 2, which is GDK_BUTTON3_MASK.
// GDK has masks for buttons 1 to 5 only, so button 8 gives 0.
guint ButtonMask(guint button) { return button >= 1 && button <= 5 ? GDK_BUTTON1_MASK << (button - 1) : 0; }

TEventPtr NewButtonEvent(GtkWidget* widget, GdkEventType type, guint button, int x, int y, guint state) {
  TEventPtr ev = NewEvent(type, widget);
  ev->button.time = GDK_CURRENT_TIME;
  ev->button.x = x;
  ev->button.y = y;
  ev->button.button = button;
  // GDK's state describes the moment before the event, so a release still shows its own button as
  // held and a press does not.
  ev->button.state = state | (type == GDK_BUTTON_RELEASE ? ButtonMask(button) : 0);
  SetDevice(ev.get(), false);
  return ev;
}

TEventPtr NewCrossingEvent(GtkWidget* widget, bool enter, GdkCrossingMode mode, int x, int y) {
  TEventPtr ev = NewEvent(enter ? GDK_ENTER_NOTIFY : GDK_LEAVE_NOTIFY, widget);
  ev->crossing.time = GDK_CURRENT_TIME;
  ev->crossing.mode = mode;
  ev->crossing.detail = GDK_NOTIFY_ANCESTOR;
  ev->crossing.x = x;
  ev->crossing.y = y;
  SetDevice(ev.get(), false);
  return ev;
}

// Takes the first key in the keymap that produces the keyval, whatever its group or level. Without
// one the code stays 0.
guint16 HardwareKeycode(guint keyval) {
  GdkKeymapKey* keys = nullptr;
  gint n = 0;
  guint16 code = 0;
  if (gdk_keymap_get_entries_for_keyval(gdk_keymap_get_for_display(gdk_display_get_default()), keyval, &keys, &n) &&
      n > 0)
    code = static_cast<guint16>(keys[0].keycode);
  g_free(keys);
  return code;
}

TEventPtr NewKeyEvent(GtkWidget* widget, bool press, guint keyval, guint state = 0) {
  TEventPtr ev = NewEvent(press ? GDK_KEY_PRESS : GDK_KEY_RELEASE, widget);
  ev->key.time = GDK_CURRENT_TIME;
  ev->key.keyval = keyval;
  ev->key.hardware_keycode = HardwareKeycode(keyval);
  ev->key.state = state;
  // gdk_event_free frees this string, so it must come from the heap, even when empty.
  ev->key.string = g_strdup("");
  ev->key.length = 0;
  SetDevice(ev.get(), true);
  return ev;
}

}  // namespace

void SendButton(GtkWidget* widget, bool press, guint button, int x, int y) {
  TEventPtr ev = NewButtonEvent(widget, press ? GDK_BUTTON_PRESS : GDK_BUTTON_RELEASE, button, x, y, 0);
  gtk_widget_event(widget, ev.get());
}

void SendClick(GtkWidget* widget, guint button) {
  GtkAllocation a;
  gtk_widget_get_allocation(widget, &a);
  // Clicks the middle, so an 80 by 24 widget is hit at 40,12. A size of 1 means no layout has
  // taken place yet, and 5 is used instead.
  const int x = a.width > 1 ? a.width / 2 : 5;
  const int y = a.height > 1 ? a.height / 2 : 5;
  SendButton(widget, true, button, x, y);
  SendButton(widget, false, button, x, y);
}

void SendCrossing(GtkWidget* widget, bool enter) {
  TEventPtr ev = NewCrossingEvent(widget, enter, GDK_CROSSING_NORMAL, 0, 0);
  gtk_widget_event(widget, ev.get());
}

gboolean SendKey(GtkWidget* widget, bool press, guint keyval, guint state) {
  TEventPtr ev = NewKeyEvent(widget, press, keyval, state);
  // Delivered to this widget alone, without climbing to its parents; the result says whether a
  // handler took the key.
  return gtk_widget_event(widget, ev.get());
}

// The window's coordinates of a widget drawing in its parent's window are
// its allocation's.
void DispatchButton(GtkWidget* widget, GdkEventType type, guint button, int x, int y, guint state) {
  GtkAllocation a{};
  // A widget with its own window keeps the zero offset. One without, allocated at 30,40, turns the
  // point 5,7 into 35,47 in the window it draws in.
  if (!gtk_widget_get_has_window(widget)) gtk_widget_get_allocation(widget, &a);
  TEventPtr ev = NewButtonEvent(widget, type, button, a.x + x, a.y + y, state);
  gtk_main_do_event(ev.get());
}

void DispatchCrossing(GtkWidget* widget, bool enter, GdkCrossingMode mode) {
  GtkAllocation a{};
  if (!gtk_widget_get_has_window(widget)) gtk_widget_get_allocation(widget, &a);
  // One pixel inside the widget's corner, in the same window coordinates as in DispatchButton.
  TEventPtr ev = NewCrossingEvent(widget, enter, mode, a.x + 1, a.y + 1);
  gtk_main_do_event(ev.get());
}

void SendFocusChange(GtkWidget* widget, bool in) {
  TEventPtr ev = NewEvent(GDK_FOCUS_CHANGE, widget);
  ev->focus_change.in = in;
  // This call also updates the widget's has-focus state, which sending the bare event would leave
  // unchanged.
  gtk_widget_send_focus_change(widget, ev.get());
}

void SendWindowKey(GtkWidget* window, bool press, guint keyval, guint state) {
  TEventPtr ev = NewKeyEvent(window, press, keyval, state);
  gtk_main_do_event(ev.get());
}

void TypeWindowKey(GtkWidget* window, guint keyval, guint state) {
  SendWindowKey(window, true, keyval, state);
  SendWindowKey(window, false, keyval, state);
}

// GTK destroys the window after this event unless a handler returns TRUE, just as for the close
// box.
void SendDelete(GtkWidget* window) {
  TEventPtr ev = NewEvent(GDK_DELETE, window);
  gtk_main_do_event(ev.get());
}

void ProcessEvents() {
  while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
}
