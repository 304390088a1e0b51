#include "lcl/interfaces/gtk4/gtk4announce.h"

#include <gtk/gtk.h>
#include <unistd.h>

#include <memory>

#include "lcl/support/ownedhandle.h"

namespace {

struct TVariantUnref {
  void operator()(GVariant* v) const { g_variant_unref(v); }
};
using TGVariantPtr = std::unique_ptr<GVariant, TVariantUnref>;
struct TObjectUnref {
  void operator()(gpointer o) const { g_object_unref(o); }
};

constexpr const char* REGISTRY = "org.a11y.atspi.Registry";
constexpr const char* DESKTOP = "/org/a11y/atspi/accessible/root";

// What the watch holds while it waits: its own connection to the bus.
struct TWatch {
  GDBusConnection* Bus = nullptr;
  guint Subscription = 0;
  bool Done = false;
};

TWatch& Watch() {
  static TWatch watch;
  return watch;
}

void Finish() {
  TWatch& w = Watch();
  w.Done = true;
  if (w.Bus && w.Subscription) g_dbus_connection_signal_unsubscribe(w.Bus, w.Subscription);
  w.Subscription = 0;
  if (w.Bus) g_object_unref(w.Bus);
  w.Bus = nullptr;
}

// The control that has the focus in the active window tells it again: out
// and back in, as GTK tells a focus change.
void TellFocusAgain() {
  const TGListPtr windows(gtk_window_list_toplevels());
  for (GList* l = windows.get(); l; l = l->next) {
    GtkWindow* window = GTK_WINDOW(l->data);
    GtkWidget* focus = gtk_window_get_focus(window);
    if (!gtk_window_is_active(window) || !focus) continue;
    g_object_ref(focus);
    gtk_window_set_focus(window, nullptr);
    gtk_window_set_focus(window, focus);
    g_object_unref(focus);
  }
}

void OnProcessOfName(GObject* bus, GAsyncResult* result, gpointer) {
  const TGVariantPtr reply(g_dbus_connection_call_finish(G_DBUS_CONNECTION(bus), result, nullptr));
  if (!reply) return;
  guint32 pid = 0;
  g_variant_get(reply.get(), "(u)", &pid);
  if (Watch().Done || pid != static_cast<guint32>(getpid())) return;
  Finish();
  TellFocusAgain();
}

// Whether the bus name that joined the desktop is this program's.
void CheckName(const char* name) {
  TWatch& w = Watch();
  if (w.Done || !w.Bus || !name || !*name) return;
  g_dbus_connection_call(w.Bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                         "GetConnectionUnixProcessID", g_variant_new("(s)", name), G_VARIANT_TYPE("(u)"),
                         G_DBUS_CALL_FLAGS_NONE, -1, nullptr, OnProcessOfName, nullptr);
}

// An application added to the desktop: ("add", index, 0, <(name, path)>, ...).
void OnChildrenChanged(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*, GVariant* parameters,
                       gpointer) {
  if (!g_variant_is_container(parameters) || g_variant_n_children(parameters) < 4) return;
  TGVariantPtr kind(g_variant_get_child_value(parameters, 0));
  if (!g_variant_is_of_type(kind.get(), G_VARIANT_TYPE_STRING) ||
      !g_str_has_prefix(g_variant_get_string(kind.get(), nullptr), "add"))
    return;
  TGVariantPtr child(g_variant_get_child_value(parameters, 3));
  if (g_variant_is_of_type(child.get(), G_VARIANT_TYPE_VARIANT)) child.reset(g_variant_get_variant(child.get()));
  if (!g_variant_is_of_type(child.get(), G_VARIANT_TYPE("(so)"))) return;
  const gchar* name = nullptr;
  g_variant_get(child.get(), "(&s&o)", &name, nullptr);
  CheckName(name);
}

// The program may have joined before the watch began.
void OnDesktopChildren(GObject* bus, GAsyncResult* result, gpointer) {
  const TGVariantPtr reply(g_dbus_connection_call_finish(G_DBUS_CONNECTION(bus), result, nullptr));
  if (!reply) return;
  const TGVariantPtr children(g_variant_get_child_value(reply.get(), 0));
  for (gsize i = 0; i < g_variant_n_children(children.get()); ++i) {
    const gchar* name = nullptr;
    g_variant_get_child(children.get(), i, "(&s&o)", &name, nullptr);
    CheckName(name);
  }
}

void OnConnected(GObject*, GAsyncResult* result, gpointer) {
  GDBusConnection* bus = g_dbus_connection_new_for_address_finish(result, nullptr);
  if (!bus) return;
  TWatch& w = Watch();
  w.Bus = bus;
  w.Subscription =
      g_dbus_connection_signal_subscribe(bus, REGISTRY, "org.a11y.atspi.Event.Object", "ChildrenChanged", DESKTOP,
                                         nullptr, G_DBUS_SIGNAL_FLAGS_NONE, OnChildrenChanged, nullptr, nullptr);
  g_dbus_connection_call(bus, REGISTRY, DESKTOP, "org.a11y.atspi.Accessible", "GetChildren", nullptr,
                         G_VARIANT_TYPE("(a(so))"), G_DBUS_CALL_FLAGS_NONE, -1, nullptr, OnDesktopChildren, nullptr);
}

void OnAddress(GObject* session, GAsyncResult* result, gpointer) {
  const TGVariantPtr reply(g_dbus_connection_call_finish(G_DBUS_CONNECTION(session), result, nullptr));
  if (!reply) return;
  const gchar* address = nullptr;
  g_variant_get(reply.get(), "(&s)", &address);
  g_dbus_connection_new_for_address(address,
                                    static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                                                      G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
                                    nullptr, nullptr, OnConnected, nullptr);
}

void OnSession(GObject*, GAsyncResult* result, gpointer) {
  const std::unique_ptr<GDBusConnection, TObjectUnref> session(g_bus_get_finish(result, nullptr));
  if (!session) return;
  g_dbus_connection_call(session.get(), "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", nullptr,
                         G_VARIANT_TYPE("(s)"), G_DBUS_CALL_FLAGS_NONE, -1, nullptr, OnAddress, nullptr);
}

}  // namespace

void AnnounceWindowsOnceKnown() {
  static bool started = false;
  if (started) return;
  started = true;
  // GTK leaves the bus alone then, and so does the watch.
  const char* a11y = g_getenv("GTK_A11Y");
  if (a11y && g_strcmp0(a11y, "none") == 0) return;
  g_bus_get(G_BUS_TYPE_SESSION, nullptr, OnSession, nullptr);
}
