// What both toolkit versions' themes share.
#include "lcl/interfaces/gtk2-gtk3/gtktheme.h"

bool ToolkitReady() { return gdk_screen_get_default() != nullptr; }
