// What the running window manager calls itself.
#pragma once
#include <string>

// The name the window manager announces (_NET_WM_NAME of the window that
// _NET_SUPPORTING_WM_CHECK names on the root window); empty when no window
// manager announces itself or its check window is stale.
std::string ReadWindowManagerName();
