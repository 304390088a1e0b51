// Xlib stays inside this file: its macros collide with names of the
// component library.
#include "lcl/interfaces/gtk-shared/gtkdisplayloss.h"

#include <X11/Xlib.h>
#include <gtk/gtk.h>
#if GTK_MAJOR_VERSION == 4
#include <gdk/x11/gdkx.h>
#elif GTK_MAJOR_VERSION == 3
#include <gdk/gdkx.h>
#endif
#include <sysexits.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "lcl/interfaces/gtk-shared/gtkxlib.h"
#include "lcl/port/interfacebase.h"

namespace {

[[noreturn]] void Lost(const std::string& what) {
  if (WidgetSet) WidgetSet->ConnectionLost(what);
  std::_Exit(EX_IOERR);
}

std::string Named(const char* kind, const char* name) {
  return std::string(kind) + (name && *name ? " \"" + std::string(name) + "\"" : std::string());
}

// Xlib calls this once the connection is unusable; it must not return, and
// nothing may talk to the display any more.
[[noreturn]] int OnDisplayLost(Display* display) {
  Lost(Named("the X display", display ? DisplayString(display) : nullptr));
}

#if GTK_MAJOR_VERSION >= 3
// GDK's Wayland backend says that the compositor has gone in one message,
// then exits with status 1 itself: the message is the last chance to end
// the program otherwise.
constexpr const char* LOSS_MESSAGES[] = {"Error reading events from display", "Error flushing display",
                                         "Lost connection to Wayland compositor"};

bool SaysConnectionLost(const char* domain, const char* message) {
  if (!domain || !message || std::strcmp(domain, "Gdk") != 0) return false;
  for (const char* prefix : LOSS_MESSAGES)
    if (std::strncmp(message, prefix, std::strlen(prefix)) == 0) return true;
  return std::strncmp(message, "Error ", 6) == 0 && std::strstr(message, "dispatching to Wayland display");
}

const char* FieldText(const GLogField* fields, gsize count, const char* key) {
  for (gsize i = 0; i < count; ++i)
    if (std::strcmp(fields[i].key, key) == 0 && fields[i].length < 0) return static_cast<const char*>(fields[i].value);
  return nullptr;
}

// GDK logs in GLib's structured way: every line passes here on its way to
// the default writer.
GLogWriterOutput WriteLog(GLogLevelFlags level, const GLogField* fields, gsize count, gpointer data) {
  if (SaysConnectionLost(FieldText(fields, count, "GLIB_DOMAIN"), FieldText(fields, count, "MESSAGE"))) {
    GdkDisplay* display = gdk_display_get_default();
    Lost(Named("the Wayland display", display ? gdk_display_get_name(display) : nullptr));
  }
  return g_log_writer_default(level, fields, count, data);
}

void WatchLog() {
  static const bool installed = (g_log_set_writer_func(WriteLog, nullptr, nullptr), true);
  (void)installed;
}
#endif

}  // namespace

void WatchForDisplayLossWhileOpening() {
#if GTK_MAJOR_VERSION >= 3
  // GDK sets its own handler, which ends the program with status 1, when
  // its X display class is made: that happens first, then ours is set.
  g_type_class_unref(g_type_class_ref(GDK_TYPE_X11_DISPLAY));
  WatchLog();
#endif
  XSetIOErrorHandler(&OnDisplayLost);
}

void WatchForDisplayLoss() {
  if (IsX11Display(gdk_display_get_default())) {
    XSetIOErrorHandler(&OnDisplayLost);
    return;
  }
#if GTK_MAJOR_VERSION >= 3
  WatchLog();
#endif
}
