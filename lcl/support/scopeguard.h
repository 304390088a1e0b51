// Runs a clean-up step when the scope ends, however it ends.
#pragma once
#include <utility>

#include "lcl/support/exceptionhandling.h"

template <class F>
class TScopeGuard {
 public:
  explicit TScopeGuard(F f) : FCleanUp(std::move(f)) {}
  // A failing clean-up must not end the program while an exception unwinds.
  ~TScopeGuard() { GuardedCall(FCleanUp); }
  TScopeGuard(const TScopeGuard&) = delete;
  TScopeGuard& operator=(const TScopeGuard&) = delete;

 private:
  F FCleanUp;
};
