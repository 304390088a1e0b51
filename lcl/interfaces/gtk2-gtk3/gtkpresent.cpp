#include "lcl/interfaces/gtk2-gtk3/gtkpresent.h"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include "lcl/support/guardedsignal.h"

namespace {

constexpr const char* TRACKED_KEY = "dialogtest-mapping-tracked";
constexpr const char* SERVER_MAPPED_KEY = "dialogtest-server-mapped";
constexpr const char* FOCUS_PENDING_KEY = "dialogtest-focus-when-mapped";

bool Flag(GtkWidget* widget, const char* key) { return g_object_get_data(G_OBJECT(widget), key) != nullptr; }
void SetFlag(GtkWidget* widget, const char* key, bool on) {
  g_object_set_data(G_OBJECT(widget), key, on ? GINT_TO_POINTER(1) : nullptr);
}

// The server hands the focus over as it reads the request above; GTK 3
// would hear so only after it painted the window's first frame, without
// the focus mark, and then paint a second. Told now, as the server will
// tell it, the first frame shows the focus. GTK+ 2 paints once either way.
void TellFocusGiven(GdkWindow* window) {
#if GTK_MAJOR_VERSION == 3
  GdkEvent* in = gdk_event_new(GDK_FOCUS_CHANGE);
  in->focus_change.window = GDK_WINDOW(g_object_ref(window));
  in->focus_change.send_event = TRUE;
  in->focus_change.in = TRUE;
  // The keyboard's, as the server's focus event is.
  GdkSeat* seat = gdk_display_get_default_seat(gdk_window_get_display(window));
  GdkDevice* keyboard = seat ? gdk_seat_get_keyboard(seat) : nullptr;
  if (!keyboard) {
    gdk_event_free(in);
    return;
  }
  gdk_event_set_device(in, keyboard);
  gdk_event_set_source_device(in, keyboard);
  gtk_main_do_event(in);
  gdk_event_free(in);
#else
  (void)window;
#endif
}

gboolean OnMapEvent(GtkWidget* widget, GdkEvent*, gpointer) {
  SetFlag(widget, SERVER_MAPPED_KEY, true);
  const bool focus = Flag(widget, FOCUS_PENDING_KEY);
  SetFlag(widget, FOCUS_PENDING_KEY, false);
  // A window hidden again before the server reported it mapped has asked
  // for its unmap already, and the focus would fail on it. Still mapped
  // here, it is viewable when the server reads the request, since the
  // requests go in order.
  if (!focus || !gtk_widget_get_mapped(widget)) return FALSE;
  GdkWindow* window = gtk_widget_get_window(widget);
  XSetInputFocus(GDK_WINDOW_XDISPLAY(window), GDK_WINDOW_XID(window), RevertToParent, CurrentTime);
  TellFocusGiven(window);
  return FALSE;
}

gboolean OnUnmapEvent(GtkWidget* widget, GdkEvent*, gpointer) {
  SetFlag(widget, SERVER_MAPPED_KEY, false);
  return FALSE;
}

// Only an X server lets a client give itself the focus; elsewhere the
// compositor decides, and the toolkit's own present asks it.
bool OnX11(GtkWindow* window) {
#if GTK_MAJOR_VERSION == 2
  (void)window;
  return true;
#else
  return GDK_IS_X11_SCREEN(gtk_window_get_screen(window));
#endif
}

bool WindowManagerActivates(GtkWindow* window) {
  return !OnX11(window) || gdk_x11_screen_supports_net_wm_hint(gtk_window_get_screen(window),
                                                               gdk_atom_intern_static_string("_NET_ACTIVE_WINDOW"));
}

// Whether the server may already show the window. The toolkit counts a window
// as viewable from the moment it asks for the map; only the map and unmap
// events tell what the server has done.
bool MaybeOnScreen(GtkWidget* widget) {
  if (Flag(widget, TRACKED_KEY)) return Flag(widget, SERVER_MAPPED_KEY);
  GdkWindow* window = gtk_widget_get_window(widget);
  return window && gdk_window_is_viewable(window);
}

}  // namespace

void TrackWindowMapping(GtkWindow* window) {
  GtkWidget* widget = GTK_WIDGET(window);
  if (Flag(widget, TRACKED_KEY)) return;
  // Mapped before it was tracked: nothing can tell, so count it as shown.
  SetFlag(widget, SERVER_MAPPED_KEY, gtk_widget_get_mapped(widget));
  ConnectSignal<&OnMapEvent>(window, "map-event", nullptr);
  ConnectSignal<&OnUnmapEvent>(window, "unmap-event", nullptr);
  SetFlag(widget, TRACKED_KEY, true);
}

void PresentWindow(GtkWindow* window) {
  GtkWidget* widget = GTK_WIDGET(window);
  // Shown already, or a window manager to ask: the toolkit's own present
  // needs no round trip.
  if (MaybeOnScreen(widget) || WindowManagerActivates(window)) {
    gtk_window_present(window);
    return;
  }
  TrackWindowMapping(window);
  SetFlag(widget, FOCUS_PENDING_KEY, true);
  gtk_widget_show(widget);
}
