/*
 * Builds GDK events by hand and delivers them before the call returns; each event is freed when
 * its owner goes out of scope. Buttons, crossings and single-widget keys go straight to the given
 * widget through gtk_widget_event. Window keys and delete requests go through gtk_main_do_event,
 * so the toolkit's own routing and grabs apply. The target has to be realized first, because every
 * event carries its GdkWindow.
 */
#include "support/gdk_input.h"

#include "lcl/interfaces/gtk/gtkhandles.h"

namespace {

using TEventPtr = TOwned<GdkEvent>;

// The event owns a reference to its window, released by gdk_event_free.
TEventPtr NewEvent(GdkEventType type, GtkWidget* widget) {
  g_assert(gtk_widget_get_realized(widget));
  TEventPtr ev(gdk_event_new(type));
  ev->any.window = GDK_WINDOW(g_object_ref(widget->window));
  ev->any.send_event = FALSE;
  return ev;
}

// Takes the first key the keymap lists for the keyval, or 0 when no key produces it.
guint16 HardwareKeycode(guint keyval) {
  GdkKeymapKey* keys = nullptr;
  gint n = 0;
  guint16 code = 0;
  if (gdk_keymap_get_entries_for_keyval(gdk_keymap_get_default(), keyval, &keys, &n) && n > 0)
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
  // Allocated because gdk_event_free frees the string along with the event.
  ev->key.string = g_strdup("");
  ev->key.length = 0;
  return ev;
}

}  // namespace

void SendButton(GtkWidget* widget, bool press, guint button, int x, int y) {
  TEventPtr ev = NewEvent(press ? GDK_BUTTON_PRESS : GDK_BUTTON_RELEASE, widget);
  ev->button.time = GDK_CURRENT_TIME;
  ev->button.x = x;
  ev->button.y = y;
  ev->button.button = button;
  ev->button.device = gdk_device_get_core_pointer();
  // The state tells what was held just before the event, so a release still names its own button:
  // releasing button 1 carries GDK_BUTTON1_MASK, while a press carries none.
  if (!press) ev->button.state = button == 1 ? GDK_BUTTON1_MASK : button == 2 ? GDK_BUTTON2_MASK : GDK_BUTTON3_MASK;
  gtk_widget_event(widget, ev.get());
}

void SendClick(GtkWidget* widget, guint button) {
  // A size of 1 or less means no real allocation yet, so 5 stands in; a width of 75 gives 37.
  const int x = widget->allocation.width > 1 ? widget->allocation.width / 2 : 5;
  const int y = widget->allocation.height > 1 ? widget->allocation.height / 2 : 5;
  SendButton(widget, true, button, x, y);
  SendButton(widget, false, button, x, y);
}

void SendCrossing(GtkWidget* widget, bool enter) {
  TEventPtr ev = NewEvent(enter ? GDK_ENTER_NOTIFY : GDK_LEAVE_NOTIFY, widget);
  ev->crossing.time = GDK_CURRENT_TIME;
  ev->crossing.mode = GDK_CROSSING_NORMAL;
  ev->crossing.detail = GDK_NOTIFY_ANCESTOR;
  gtk_widget_event(widget, ev.get());
}

void SendKey(GtkWidget* widget, bool press, guint keyval) {
  TEventPtr ev = NewKeyEvent(widget, press, keyval);
  gtk_widget_event(widget, ev.get());
}

void SendWindowKey(GtkWidget* window, bool press, guint keyval, guint state) {
  TEventPtr ev = NewKeyEvent(window, press, keyval, state);
  gtk_main_do_event(ev.get());
}

void TypeWindowKey(GtkWidget* window, guint keyval, guint state) {
  SendWindowKey(window, true, keyval, state);
  SendWindowKey(window, false, keyval, state);
}

void SendDelete(GtkWidget* window) {
  TEventPtr ev = NewEvent(GDK_DELETE, window);
  gtk_main_do_event(ev.get());
}

void ProcessEvents() {
  while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
}
