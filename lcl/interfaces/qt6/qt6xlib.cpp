/*
 * Routes Xlib's fatal connection error to one process-wide callback.
 */
#include "lcl/interfaces/qt6/qt6xlib.h"

#include <X11/Xlib.h>

#include <cstdlib>

namespace {

void (*Lost)() = nullptr;

int OnConnectionBroken(Display*) {
  if (Lost) Lost();
  // Reached if Lost is null or returns; skips atexit handlers.
  std::_Exit(EXIT_FAILURE);
}

}  // namespace

void WatchForXlibConnectionLoss(void (*lost)()) {
  Lost = lost;
  XSetIOErrorHandler(&OnConnectionBroken);
}
