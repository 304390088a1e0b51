// The widget every custom-drawn control shows itself in.
#pragma once
#include <gtk/gtk.h>

#include "lcl/support/ownedhandle.h"

// A drawing area without a window of its own: it paints into its parent's
// window at its allocation, so a form's controls are exposed and painted in
// one pass of one buffer. Its pointer events come from the parent's window,
// routed to the area under the pointer, with its enters and leaves made to
// match.
GType CustomAreaType();

// What an area reports to the control it shows. The area's class handlers
// call these, after any handlers connected to the widget, and the toolkit's
// own handling follows where they answer FALSE: one table for all areas
// instead of a set of connected handlers per control.
#if GTK_MAJOR_VERSION == 2
// A paint is an expose event of the window the area draws in.
using TPaintEvent = GdkEventExpose;
constexpr const char* PAINT_SIGNAL = "expose-event";
#else
// A paint hands over a context clipped to the area, its origin at the
// area's top-left corner.
using TPaintEvent = cairo_t;
constexpr const char* PAINT_SIGNAL = "draw";
#endif

struct TCustomAreaHandlers {
  gboolean (*Paint)(GtkWidget*, TPaintEvent*, gpointer target);
  gboolean (*ButtonPress)(GtkWidget*, GdkEventButton*, gpointer target);
  gboolean (*ButtonRelease)(GtkWidget*, GdkEventButton*, gpointer target);
  gboolean (*Crossing)(GtkWidget*, GdkEventCrossing*, gpointer target);
  gboolean (*Key)(GtkWidget*, GdkEventKey*, gpointer target);
  gboolean (*Focus)(GtkWidget*, GdkEventFocus*, gpointer target);
  gboolean (*Scroll)(GtkWidget*, GdkEventScroll*, gpointer target);
  gboolean (*Motion)(GtkWidget*, GdkEventMotion*, gpointer target);
};

// From now on the area reports to `target` through `handlers`; a null target
// (its control going away) hears of nothing more.
void SetCustomAreaTarget(GtkWidget* area, const TCustomAreaHandlers* handlers, gpointer target);

// A context for painting a widget without a window during its paint: clipped
// to the exposed region and the widget's allocation, with the origin at the
// allocation's top-left corner.
TCairoPtr PaintContext(GtkWidget* widget, TPaintEvent* event);
