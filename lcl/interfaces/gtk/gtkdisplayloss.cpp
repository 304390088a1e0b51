// Xlib stays inside this file: its macros collide with names of the
// component library.
#include "lcl/interfaces/gtk/gtkdisplayloss.h"

#include <X11/Xlib.h>
#include <gtk/gtk.h>
#include <sysexits.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "lcl/application.h"
#include "lcl/interfaces/gtk/gtkxlib.h"

namespace {

[[noreturn]] void Lost(const std::string& what) {
  if (Application) Application->ConnectionLost(what);
  std::_Exit(EX_IOERR);
}

std::string Named(const char* kind, const char* name) {
  return std::string(kind) + (name && *name ? " \"" + std::string(name) + "\"" : std::string());
}

// Xlib calls this once the connection is unusable; it must not return, and
// nothing may talk to the display any more.
[[noreturn]] int OnDisplayLost(Display* display) { Lost(Named("the X display", display ? DisplayString(display) : nullptr)); }

#if GTK_MAJOR_VERSION >= 3
// GDK's Wayland backend says that the compositor has gone in one message,
// then exits with status 1 itself: the message is the last chance to end
// the program otherwise.
constexpr const char* LOSS_MESSAGES[] = {"Error reading events from display", "Error flushing display",
                                         "Lost connection to Wayland compositor", "Error ", "Failed to dispatch"};

bool SaysConnectionLost(const char* message) {
  if (!message) return false;
  for (const char* prefix : LOSS_MESSAGES)
    if (std::strncmp(message, prefix, std::strlen(prefix)) == 0 &&
        (std::strcmp(prefix, "Error ") != 0 || std::strstr(message, "Wayland display")))
      return true;
  return false;
}

void OnGdkMessage(const gchar* domain, GLogLevelFlags level, const gchar* message, gpointer) {
  if (SaysConnectionLost(message)) {
    GdkDisplay* display = gdk_display_get_default();
    Lost(Named("the Wayland display", display ? gdk_display_get_name(display) : nullptr));
  }
  g_log_default_handler(domain, level, message, nullptr);
}
#endif

}  // namespace

void WatchForDisplayLoss() {
  if (IsX11Display(gdk_display_get_default())) {
    XSetIOErrorHandler(&OnDisplayLost);
    return;
  }
#if GTK_MAJOR_VERSION >= 3
  g_log_set_handler("Gdk", GLogLevelFlags(G_LOG_LEVEL_MESSAGE | G_LOG_LEVEL_WARNING), OnGdkMessage, nullptr);
#endif
}
