// The responses a GTK dialog's buttons give for the prompt's button
// identifiers: the same numbers on every GTK layer.
#pragma once
#include <gtk/gtk.h>

#include <cstdint>

// The response of the button for identifier idButtonOK..idButtonNoToAll;
// GTK_RESPONSE_NONE for any other.
gint ResponseOfButton(int32_t id);
