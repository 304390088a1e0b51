// Every toolkit callback runs its work through GuardedCall, so that an
// exception never unwinds through GTK's C frames: it reaches the
// application object's handler and the event loop goes on.
#pragma once
#include <exception>
#include <utility>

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
