// Owning handles for the GTK 4 types the layer (and its tests) create.
#pragma once
#include <gtk/gtk.h>

#include "lcl/port/widgethandle.h"
#include "lcl/support/ownedhandle.h"

// A window held this way is a top-level the holder made: destroying it
// takes the toolkit's own reference and the window with it.
DT_OWNED_BY(GtkWindow, gtk_window_destroy);
DT_OWNED_GOBJECT(GObject);
DT_OWNED_GOBJECT(GtkCssProvider);
DT_OWNED_GOBJECT(GdkMonitor);
DT_OWNED_GOBJECT(GtkWidget);
DT_OWNED_GOBJECT(GdkTexture);
DT_OWNED_GOBJECT(GdkPaintable);
DT_OWNED_GOBJECT(GskRenderer);
DT_OWNED_BY(GskRenderNode, gsk_render_node_unref);

// The library's handle of a widget is the widget itself.
inline GtkWidget* GtkOf(TWidgetHandle handle) { return reinterpret_cast<GtkWidget*>(handle); }
inline GtkWindow* GtkWindowOf(TWidgetHandle handle) { return GTK_WINDOW(GtkOf(handle)); }
inline TWidgetHandle HandleOf(GtkWidget* widget) { return reinterpret_cast<TWidgetHandle>(widget); }
