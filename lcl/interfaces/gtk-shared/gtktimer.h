// The event loop's repeating timer on GLib's main loop, for every GTK layer.
#pragma once
#include <functional>
#include <memory>

#include "lcl/port/interfacebase.h"

std::unique_ptr<TWSTimer> StartGLibTimer(unsigned intervalMs, std::function<void()> tick);

// Calls `call` once from GLib's main loop, at idle priority, `delayMs`
// milliseconds from now (0: when the loop is next idle).
void CallFromGLibLoop(unsigned delayMs, std::function<void()> call);
