// GDK 4's modifier states in the library's shift state.
#pragma once
#include <gdk/gdk.h>

#include "lcl/support/lcltype.h"

TShiftState ModifiersToShiftState(GdkModifierType state);
