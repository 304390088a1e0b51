#include "lcl/interfaces/gtk2/gtk2present.h"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include "lcl/guardedsignal.h"

namespace {

constexpr const char* FOCUS_PENDING_KEY = "dialogtest-focus-when-mapped";
constexpr const char* FOCUS_WATCHED_KEY = "dialogtest-focus-watch";

gboolean FocusWhenMapped(GtkWidget* widget, GdkEvent*, gpointer) {
  if (!g_object_get_data(G_OBJECT(widget), FOCUS_PENDING_KEY)) return FALSE;
  g_object_set_data(G_OBJECT(widget), FOCUS_PENDING_KEY, nullptr);
  // Mapped and a child of the root, so viewable: the request cannot fail.
  XSetInputFocus(GDK_WINDOW_XDISPLAY(widget->window), GDK_WINDOW_XID(widget->window), RevertToParent, CurrentTime);
  return FALSE;
}

bool WindowManagerActivates(GtkWindow* window) {
  return gdk_x11_screen_supports_net_wm_hint(gtk_window_get_screen(window),
                                            gdk_atom_intern_static_string("_NET_ACTIVE_WINDOW"));
}

}  // namespace

void PresentWindow(GtkWindow* window) {
  GtkWidget* widget = GTK_WIDGET(window);
  // Already on the screen (the server has reported it mapped), or a window
  // manager to ask: the toolkit's own present needs no round trip.
  const bool onScreen = widget->window && gdk_window_is_viewable(widget->window);
  if (onScreen || WindowManagerActivates(window)) {
    gtk_window_present(window);
    return;
  }
  if (!g_object_get_data(G_OBJECT(window), FOCUS_WATCHED_KEY)) {
    ConnectSignal<&FocusWhenMapped>(window, "map-event", nullptr);
    g_object_set_data(G_OBJECT(window), FOCUS_WATCHED_KEY, GINT_TO_POINTER(1));
  }
  g_object_set_data(G_OBJECT(window), FOCUS_PENDING_KEY, GINT_TO_POINTER(1));
  gtk_widget_show(widget);
}
