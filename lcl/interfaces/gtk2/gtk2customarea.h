// The widget every custom-drawn control shows itself in.
#pragma once
#include <gtk/gtk.h>

#include "lcl/graphicsptr.h"

// A drawing area without a window of its own: it paints into its parent's
// window at its allocation, so a form's controls are exposed and painted in
// one pass of one buffer. Its pointer events come from the parent's window,
// routed to the area under the pointer, with its enters and leaves made to
// match.
GType CustomAreaType();

// A context for painting a widget without a window during its expose: clipped
// to the exposed region and the widget's allocation, with the origin at the
// allocation's top-left corner.
TCairoPtr WindowlessPaintContext(GtkWidget* widget, const GdkEventExpose* event);
