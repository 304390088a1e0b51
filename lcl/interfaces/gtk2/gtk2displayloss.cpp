// Xlib stays inside this file: its macros collide with names of the
// component library.
#include "lcl/interfaces/gtk2/gtk2displayloss.h"

#include <X11/Xlib.h>

#include <sysexits.h>

#include <cstdlib>
#include <string>

#include "lcl/application.h"

namespace {

// Xlib calls this once the connection is unusable; it must not return, and
// nothing may talk to the display any more.
[[noreturn]] int OnDisplayLost(Display* display) {
  const char* name = display ? DisplayString(display) : nullptr;
  const std::string what = "the X display" + (name && *name ? " \"" + std::string(name) + "\"" : std::string());
  if (Application) Application->ConnectionLost(what);
  std::_Exit(EX_IOERR);
}

}  // namespace

void WatchForDisplayLoss() { XSetIOErrorHandler(&OnDisplayLost); }
