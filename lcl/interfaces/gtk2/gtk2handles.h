// Owning handles for the GTK+ 2 types the layer (and its tests) create.
#pragma once
#include <gtk/gtk.h>

#include "lcl/ownedhandle.h"
#include "lcl/widgethandle.h"

// A widget held this way is a top-level the holder made: destroying it
// takes the toolkit's own reference and the window with it.
DT_OWNED_BY(GtkWidget, gtk_widget_destroy);
DT_OWNED_BY(GdkEvent, gdk_event_free);
// Windows and pixmaps alike (GDK+ 2 calls both drawables).
DT_OWNED_GOBJECT(GdkDrawable);

// The library's handle of a widget is the widget itself.
inline GtkWidget* GtkOf(TWidgetHandle handle) { return reinterpret_cast<GtkWidget*>(handle); }
inline GtkWindow* GtkWindowOf(TWidgetHandle handle) { return GTK_WINDOW(GtkOf(handle)); }
inline TWidgetHandle HandleOf(GtkWidget* widget) { return reinterpret_cast<TWidgetHandle>(widget); }
