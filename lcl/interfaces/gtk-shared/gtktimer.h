// The event loop's repeating timer on GLib's main loop, for every GTK layer.
#pragma once
#include <functional>
#include <memory>

#include "lcl/port/interfacebase.h"

std::unique_ptr<TWSTimer> StartGLibTimer(unsigned intervalMs, std::function<void()> tick);
