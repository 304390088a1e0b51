/*
 * Passes an exception to the single installed handler, or prints its text on stderr while none is
 * set; unknown ones are first wrapped in a std::runtime_error.
 */
#include "lcl/support/exceptionhandling.h"

#include <cstdio>
#include <stdexcept>

namespace {

TApplicationExceptionHandler InstalledHandler = nullptr;

}  // namespace

void SetApplicationExceptionHandler(TApplicationExceptionHandler handler) { InstalledHandler = handler; }

void HandleApplicationException(const std::exception& e) {
  if (InstalledHandler)
    InstalledHandler(e);
  else
    std::fprintf(stderr, "%s\n", e.what());
}

void HandleUnknownApplicationException() { HandleApplicationException(std::runtime_error("Unknown exception")); }
