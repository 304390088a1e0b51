// Every toolkit callback runs its work through GuardedCall, so that an
// exception never unwinds through GTK's C frames: it reaches the
// application object's handler and the event loop goes on.
#pragma once
#include <exception>
#include <utility>

// The handler a failure reaches. The application object installs its own;
// until it does, and after it is gone, the failure is printed on stderr.
using TApplicationExceptionHandler = void (*)(const std::exception& e);
void SetApplicationExceptionHandler(TApplicationExceptionHandler handler);

void HandleApplicationException(const std::exception& e);
void HandleUnknownApplicationException();

template <class F>
void GuardedCall(F&& f) noexcept {
  try {
    std::forward<F>(f)();
  } catch (const std::exception& e) {
    HandleApplicationException(e);
  } catch (...) {
    HandleUnknownApplicationException();
  }
}
