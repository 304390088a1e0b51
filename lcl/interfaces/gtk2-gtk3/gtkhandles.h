// Owning handles for the GTK types the layer (and its tests) create.
#pragma once
#include <gtk/gtk.h>

#include "lcl/port/widgethandle.h"
#include "lcl/support/ownedhandle.h"

// A widget held this way is a top-level the holder made: destroying it
// takes the toolkit's own reference and the window with it.
DT_OWNED_BY(GtkWidget, gtk_widget_destroy);
DT_OWNED_BY(GdkEvent, gdk_event_free);
#if GTK_MAJOR_VERSION >= 3
DT_OWNED_GOBJECT(GtkCssProvider);
#endif
#if GTK_MAJOR_VERSION == 2
// Windows and pixmaps alike (GDK+ 2 calls both drawables).
DT_OWNED_GOBJECT(GdkDrawable);
#endif

// The library's handle of a widget is the widget itself.
inline GtkWidget* GtkOf(TWidgetHandle handle) { return reinterpret_cast<GtkWidget*>(handle); }
inline GtkWindow* GtkWindowOf(TWidgetHandle handle) { return GTK_WINDOW(GtkOf(handle)); }
inline TWidgetHandle HandleOf(GtkWidget* widget) { return reinterpret_cast<TWidgetHandle>(widget); }

// The size a widget asks for by itself: GTK+ 2's requisition, GTK 3's
// natural size (what a window gives it when nothing constrains it).
inline GtkRequisition RequestedSize(GtkWidget* widget) {
  GtkRequisition size{0, 0};
#if GTK_MAJOR_VERSION == 2
  gtk_widget_size_request(widget, &size);
#else
  gtk_widget_get_preferred_size(widget, nullptr, &size);
#endif
  return size;
}
