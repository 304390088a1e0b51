#include "lcl/interfaces/gtk4/gtk4announce.h"

#include <gtk/gtk.h>
#include <unistd.h>

#include <algorithm>
#include <list>
#include <memory>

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

// GTK may never tell the program on the bus (the registry gone, a bus
// that does not answer): the windows held are shown all the same then.
constexpr guint GIVE_UP_MS = 2000;

// A window whose showing waits for the program to be known on the bus.
struct THeld {
  GtkWidget* Window;  // weak: null once GTK let go of it
  bool Present;
};

// What the watch holds while it waits: its own connection to the bus and
// the windows to show; and the window that had GTK join the bus, kept to
// the end (gone at once, it was told gone to readers still learning of the
// program).
struct TWatch {
  bool Waiting = false;
  GDBusConnection* Bus = nullptr;
  guint Subscription = 0;
  guint GiveUp = 0;
  std::list<THeld> Held;
  GtkWidget* Joiner = nullptr;
};

TWatch& Watch() {
  static TWatch watch;
  return watch;
}

void Forget(THeld& held) {
  if (held.Window) g_object_remove_weak_pointer(G_OBJECT(held.Window), reinterpret_cast<gpointer*>(&held.Window));
}

// The focused control tells its focus again, as GTK tells a focus change:
// GTK 4.8 tells none when a window shown with a focus becomes active.
void TellFocusAgain(GtkWindow* window) {
  GtkWidget* focus = gtk_window_get_focus(window);
  if (!focus) return;
  g_object_ref(focus);
  gtk_window_set_focus(window, nullptr);
  gtk_window_set_focus(window, focus);
  g_object_unref(focus);
}

void OnFirstActive(GtkWindow* window, GParamSpec*, gpointer) {
  if (!gtk_window_is_active(window)) return;
  g_signal_handlers_disconnect_by_func(window, reinterpret_cast<gpointer>(&OnFirstActive), nullptr);
  TellFocusAgain(window);
}

void Show(GtkWidget* window, bool present) {
  if (present)
    gtk_window_present(GTK_WINDOW(window));
  else
    gtk_widget_set_visible(window, TRUE);
}

// GTK joins the bus when a control's focus first changes. A window to be
// shown may have none yet, and a control of its own taking the focus before
// the window shows would leave the window told as a plain widget, never
// shown: a window of the watch's own, never shown, has its one control
// take the focus instead.
void HaveGtkJoinTheBus() {
  TWatch& w = Watch();
  if (w.Joiner) return;
  w.Joiner = gtk_window_new();
  GtkWidget* control = gtk_button_new();
  gtk_window_set_child(GTK_WINDOW(w.Joiner), control);
  gtk_widget_grab_focus(control);
}

// Once the program is known on the bus, or never will be: the held windows
// are shown, in the order they were asked for.
void Finish() {
  TWatch& w = Watch();
  if (!w.Waiting) return;
  w.Waiting = false;
  if (w.GiveUp) g_source_remove(w.GiveUp);
  w.GiveUp = 0;
  if (w.Bus && w.Subscription) g_dbus_connection_signal_unsubscribe(w.Bus, w.Subscription);
  w.Subscription = 0;
  if (w.Bus) g_object_unref(w.Bus);
  w.Bus = nullptr;
  std::list<THeld> held;
  held.swap(w.Held);
  for (THeld& h : held) {
    GtkWidget* window = h.Window;
    Forget(h);
    if (!window) continue;
    g_signal_connect(window, "notify::is-active", G_CALLBACK(&OnFirstActive), nullptr);
    Show(window, h.Present);
  }
}

gboolean OnGiveUp(gpointer) {
  Watch().GiveUp = 0;
  Finish();
  return G_SOURCE_REMOVE;
}

void OnProcessOfName(GObject* bus, GAsyncResult* result, gpointer) {
  const TGVariantPtr reply(g_dbus_connection_call_finish(G_DBUS_CONNECTION(bus), result, nullptr));
  if (!reply) return;
  guint32 pid = 0;
  g_variant_get(reply.get(), "(u)", &pid);
  if (!Watch().Waiting || pid != static_cast<guint32>(getpid())) return;
  Finish();
}

// Whether the bus name that joined the desktop is this program's.
void CheckName(const char* name) {
  TWatch& w = Watch();
  if (!w.Waiting || !w.Bus || !name || !*name) return;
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
  if (!bus) return Finish();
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
  if (!reply) return Finish();
  const gchar* address = nullptr;
  g_variant_get(reply.get(), "(&s)", &address);
  g_dbus_connection_new_for_address(address,
                                    static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                                                      G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
                                    nullptr, nullptr, OnConnected, nullptr);
}

void OnSession(GObject*, GAsyncResult* result, gpointer) {
  const std::unique_ptr<GDBusConnection, TObjectUnref> session(g_bus_get_finish(result, nullptr));
  if (!session) return Finish();
  g_dbus_connection_call(session.get(), "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", nullptr,
                         G_VARIANT_TYPE("(s)"), G_DBUS_CALL_FLAGS_NONE, -1, nullptr, OnAddress, nullptr);
}

}  // namespace

void AnnounceWindowsOnceKnown() {
  static bool started = false;
  if (started) return;
  started = true;
  // GTK leaves the bus alone then (or speaks to a test backend of its
  // own), and so does the watch.
  const char* a11y = g_getenv("GTK_A11Y");
  if ((a11y && g_strcmp0(a11y, "atspi") != 0) || g_strcmp0(g_getenv("NO_AT_BRIDGE"), "1") == 0) return;
  TWatch& w = Watch();
  w.Waiting = true;
  w.GiveUp = g_timeout_add(GIVE_UP_MS, &OnGiveUp, nullptr);
  g_bus_get(G_BUS_TYPE_SESSION, nullptr, OnSession, nullptr);
}

void ShowWindowOnceKnown(GtkWindow* window, bool present) {
  TWatch& w = Watch();
  if (!w.Waiting) return Show(GTK_WIDGET(window), present);
  auto same = [window](const THeld& h) { return h.Window == GTK_WIDGET(window); };
  if (auto held = std::find_if(w.Held.begin(), w.Held.end(), same); held != w.Held.end()) {
    held->Present = held->Present || present;
    return;
  }
  HaveGtkJoinTheBus();
  w.Held.push_back({GTK_WIDGET(window), present});
  g_object_add_weak_pointer(G_OBJECT(window), reinterpret_cast<gpointer*>(&w.Held.back().Window));
}

void StopHoldingWindow(GtkWindow* window) {
  TWatch& w = Watch();
  for (auto h = w.Held.begin(); h != w.Held.end(); ++h)
    if (h->Window == GTK_WIDGET(window)) {
      Forget(*h);
      w.Held.erase(h);
      return;
    }
}

void StopAnnouncing() {
  Finish();
  TWatch& w = Watch();
  if (w.Joiner) gtk_window_destroy(GTK_WINDOW(w.Joiner));
  w.Joiner = nullptr;
}
