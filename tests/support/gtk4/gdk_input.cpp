/*
 * Feeds input to GTK 4 widgets along two paths. Pointer motion, buttons and window keys are faked
 * on the X server through XTEST and reach the widget by the server's own routing; Settle then runs
 * the main loop for a moment so that handlers have had their turn before the caller looks. A
 * widget's own keys, its focus changes and SendCrossing bypass the server: the matching signal is
 * emitted directly on the widget's event controllers. Moving the pointer onto a widget first waits
 * for its layout, because the screen position is computed from it.
 */
#include "support/gdk_input.h"

#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <gdk/x11/gdkx.h>

#include <cmath>
#include <set>
#include <vector>

#include "lcl/interfaces/gtk4/gtk4handles.h"

namespace {

Display* XDisplay() { return gdk_x11_display_get_xdisplay(gdk_display_get_default()); }

// Lets GTK read and handle what the X server has sent meanwhile.
void Settle() {
  // XSync returns once the server has processed the faked requests. The loop then runs its full 30
  // ms even when idle, because handling one event can bring others from the server; the 1 ms sleep
  // keeps an idle wait from spinning.
  XSync(XDisplay(), False);
  const gint64 until = g_get_monotonic_time() + 30 * 1000;
  while (g_get_monotonic_time() < until) {
    if (!g_main_context_iteration(nullptr, FALSE)) g_usleep(1000);
  }
}

// The screen point of a point of the widget.
bool ScreenPoint(GtkWidget* widget, int x, int y, int& sx, int& sy) {
  GtkNative* native = gtk_widget_get_native(widget);
  if (!native) return false;
  double nx = 0, ny = 0;
  if (!gtk_widget_translate_coordinates(widget, GTK_WIDGET(native), x, y, &nx, &ny)) return false;
  double tx = 0, ty = 0;
  gtk_native_get_surface_transform(native, &tx, &ty);
  Window child = None;
  int ox = 0, oy = 0;
  // The offsets add up from widget to native, native to surface, and surface to root window. A
  // point at 10.4 in the native, with a transform of 14 and a surface at 100, gives 100 +
  // lround(24.4) = 124.
  XTranslateCoordinates(XDisplay(), gdk_x11_surface_get_xid(gtk_native_get_surface(native)),
                        DefaultRootWindow(XDisplay()), 0, 0, &ox, &oy, &child);
  sx = ox + static_cast<int>(std::lround(nx + tx));
  sy = oy + static_cast<int>(std::lround(ny + ty));
  return true;
}

// A window shown a moment ago is laid out at its next frame: the widget
// has its place once it has a size.
void WaitPlaced(GtkWidget* widget) {
  // Gives up silently after two seconds, so callers can still meet a width of 0.
  const gint64 until = g_get_monotonic_time() + 2 * G_USEC_PER_SEC;
  while (gtk_widget_get_width(widget) <= 0 && g_get_monotonic_time() < until)
    if (!g_main_context_iteration(nullptr, FALSE)) g_usleep(1000);
}

// Where the widget is on the screen once it is placed and the server has
// shown what GTK asked it to.
void MoveTo(GtkWidget* widget, int x, int y) {
  WaitPlaced(widget);
  XSync(XDisplay(), False);
  int sx = 0, sy = 0;
  // The -1 stands for the screen the pointer is on. If the point cannot be resolved, no motion is
  // sent and the pointer stays where it was.
  if (ScreenPoint(widget, x, y, sx, sy)) XTestFakeMotionEvent(XDisplay(), -1, sx, sy, CurrentTime);
}

// Other bits of the state are ignored, so only Shift, Control and Alt can be held.
std::vector<KeySym> Modifiers(guint state) {
  std::vector<KeySym> keys;
  if (state & GDK_SHIFT_MASK) keys.push_back(XK_Shift_L);
  if (state & GDK_CONTROL_MASK) keys.push_back(XK_Control_L);
  if (state & GDK_ALT_MASK) keys.push_back(XK_Alt_L);
  return keys;
}

// These are real key presses on the server: a call with down true needs a second one with the same
// state and down false, or the keys stay held.
void HoldModifiers(guint state, bool down) {
  for (KeySym key : Modifiers(state))
    XTestFakeKeyEvent(XDisplay(), XKeysymToKeycode(XDisplay(), key), down, CurrentTime);
}

// Emits `signal` on each of the widget's controllers of that type.
template <class... A>
gboolean EmitOnControllers(GtkWidget* widget, GType type, const char* signal, A... args) {
  // The list model is a new reference, released at the end.
  GListModel* controllers = gtk_widget_observe_controllers(widget);
  gboolean handled = FALSE;
  for (guint i = 0, n = g_list_model_get_n_items(controllers); i < n; ++i) {
    const TGObjectPtr<GObject> controller(static_cast<GObject*>(g_list_model_get_item(controllers, i)));
    if (!G_TYPE_CHECK_INSTANCE_TYPE(controller.get(), type)) continue;
    // A signal that returns a value needs one more argument, the place to store it, so the return
    // type is looked up first. Later controllers still get the signal after one has handled it,
    // and the answers are combined.
    GSignalQuery query;
    g_signal_query(g_signal_lookup(signal, type), &query);
    if (query.return_type == G_TYPE_BOOLEAN) {
      gboolean one = FALSE;
      g_signal_emit_by_name(controller.get(), signal, args..., &one);
      handled = handled || one;
    } else {
      g_signal_emit_by_name(controller.get(), signal, args...);
    }
  }
  g_object_unref(controllers);
  return handled;
}

}  // namespace

void SendButton(GtkWidget* widget, bool press, guint button, int x, int y) {
  DispatchButton(widget, press ? GDK_BUTTON_PRESS : GDK_BUTTON_RELEASE, button, x, y);
}

void SendClick(GtkWidget* widget, guint button) {
  WaitPlaced(widget);
  const int width = gtk_widget_get_width(widget), height = gtk_widget_get_height(widget);
  // Clicks the middle, so a width of 81 gives x = 40. A side of 1 or less falls back to 5.
  const int x = width > 1 ? width / 2 : 5, y = height > 1 ? height / 2 : 5;
  SendButton(widget, true, button, x, y);
  SendButton(widget, false, button, x, y);
}

void SendCrossing(GtkWidget* widget, bool enter) {
  if (enter)
    EmitOnControllers(widget, GTK_TYPE_EVENT_CONTROLLER_MOTION, "enter", 1.0, 1.0);
  else
    EmitOnControllers(widget, GTK_TYPE_EVENT_CONTROLLER_MOTION, "leave");
}

// GTK 4 counts a key's release as taken where its press was.
gboolean SendKey(GtkWidget* widget, bool press, guint keyval, guint state) {
  // Shared by all widgets and keyed by keyval alone. After a handled press the first release
  // returns TRUE and a second one FALSE, since the first erased the entry.
  static std::set<guint> taken;
  if (!press) {
    EmitOnControllers(widget, GTK_TYPE_EVENT_CONTROLLER_KEY, "key-released", keyval, 0u,
                      static_cast<GdkModifierType>(state));
    return taken.erase(keyval) > 0;
  }
  const gboolean handled = EmitOnControllers(widget, GTK_TYPE_EVENT_CONTROLLER_KEY, "key-pressed", keyval, 0u,
                                             static_cast<GdkModifierType>(state));
  // A refused press also drops an entry left by an earlier one, so its release is not reported as
  // taken.
  if (handled)
    taken.insert(keyval);
  else
    taken.erase(keyval);
  return handled;
}

void DispatchButton(GtkWidget* widget, GdkEventType type, guint button, int x, int y, guint state) {
  // GTK 4 counts clicks itself from plain presses, so a double click needs no event of its own
  // here.
  if (type == GDK_2BUTTON_PRESS) return;
  // The state of a release names the button itself; it is held already.
  state &= ~(GDK_BUTTON1_MASK | GDK_BUTTON2_MASK | GDK_BUTTON3_MASK | GDK_BUTTON4_MASK | GDK_BUTTON5_MASK);
  MoveTo(widget, x, y);
  // The modifiers go down before the button and up after it, so that the server puts them in the
  // button event's state.
  HoldModifiers(state, true);
  XTestFakeButtonEvent(XDisplay(), button, type == GDK_BUTTON_PRESS, CurrentTime);
  HoldModifiers(state, false);
  Settle();
}

void DispatchCrossing(GtkWidget* widget, bool enter, GdkCrossingMode) {
  if (enter) {
    MoveTo(widget, gtk_widget_get_width(widget) / 2, gtk_widget_get_height(widget) / 2);
  } else {
    // Leaving means moving to the last pixel of the screen, 1919,1079 on a 1920 by 1080 one, so it
    // counts as a leave only if the widget does not cover that corner.
    Screen* screen = DefaultScreenOfDisplay(XDisplay());
    XTestFakeMotionEvent(XDisplay(), -1, WidthOfScreen(screen) - 1, HeightOfScreen(screen) - 1, CurrentTime);
  }
  Settle();
}

// Only the controllers are told; the window's actual focus widget does not change.
void SendFocusChange(GtkWidget* widget, bool in) {
  EmitOnControllers(widget, GTK_TYPE_EVENT_CONTROLLER_FOCUS, in ? "enter" : "leave");
}

// The window argument is unused: the server sends the key to whatever holds its input focus, so
// the intended window must have it beforehand.
void SendWindowKey(GtkWidget*, bool press, guint keyval, guint state) {
  HoldModifiers(state, true);
  XTestFakeKeyEvent(XDisplay(), XKeysymToKeycode(XDisplay(), keyval), press, CurrentTime);
  HoldModifiers(state, false);
  Settle();
}

void TypeWindowKey(GtkWidget* window, guint keyval, guint state) {
  SendWindowKey(window, true, keyval, state);
  SendWindowKey(window, false, keyval, state);
}

void SendDelete(GtkWidget* window) {
  // Unless a close-request handler refuses, the window may be destroyed by the time this returns.
  gtk_window_close(GTK_WINDOW(window));
  ProcessEvents();
}

void ProcessEvents() {
  while (g_main_context_pending(nullptr)) g_main_context_iteration(nullptr, FALSE);
}
