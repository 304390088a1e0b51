// GDK's key values in the library's virtual key codes, for every GTK layer.
#pragma once
#include <gdk/gdk.h>

#include <cstdint>

#include "lcl/support/lcltype.h"

// Maps a GDK key value to a virtual key code (VK_UNKNOWN for keys without one).
uint16_t KeyValToVirtualKey(guint keyval);
