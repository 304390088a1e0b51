// The layer's handles as the layer tests use them.
#pragma once
#include <gtk/gtk.h>

#if GTK_MAJOR_VERSION >= 4
#include "lcl/interfaces/gtk4/gtk4handles.h"
#else
#include "lcl/interfaces/gtk2-gtk3/gtkhandles.h"
#endif
