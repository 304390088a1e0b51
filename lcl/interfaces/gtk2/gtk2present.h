// Bringing a top-level window to the user: shown, raised and focused.
#pragma once
#include "lcl/toolkittypes.h"

// Like the toolkit's present, without waiting on the X server: where no
// window manager takes activation requests, the toolkit focuses a window by
// a synchronous round trip, which every modal dialog then pays for. Here the
// window takes the focus as soon as it is on the screen instead.
void PresentWindow(GtkWindow* window);
