// What a GTK message dialog shows, read back from its widgets: the same
// reading for every GTK layer, compiled against each one's toolkit.
#pragma once
#include <gtk/gtk.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "lcl/port/prompt.h"

// Where a widget is in its window, and its allocated size.
TPoint GtkPlaceIn(GtkWidget* window, GtkWidget* widget);
TSize GtkAllocatedSize(GtkWidget* widget);

// The dialog as shown: its buttons (each with the identifier it answers)
// in reading order, with their captions, accelerators, default and focus;
// its title and size; the message's label as laid out.
TShownPrompt ShownGtkPrompt(GtkWidget* dialog, const std::vector<std::pair<GtkWidget*, int32_t>>& buttons,
                            GtkLabel* message);
// The check box and the details' expander the message area holds, as shown:
// the box's caption (its label's text) and state, whether the expander shows
// the details.
void ReadUnderMessage(GtkWidget* messageArea, TShownPrompt& shown);
