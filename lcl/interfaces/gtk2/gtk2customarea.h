// The widget every custom-drawn control shows itself in.
#pragma once
#include <gtk/gtk.h>

// A drawing area without a window of its own: it paints into its parent's
// window at its allocation, so a form's controls are exposed and painted in
// one pass of one buffer. An input-only window over its allocation still
// takes its own pointer events.
GType CustomAreaType();
