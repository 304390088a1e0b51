/*
 * Creates stock GTK+ 2 widgets, each handed over with a floating reference.
 */
#include "lcl/interfaces/gtk2-gtk3/gtkwidgets.h"

GtkWidget* NewClientArea() { return gtk_fixed_new(); }

GtkWidget* NewPushButton() { return gtk_button_new(); }

GtkWidget* NewEntry() { return gtk_entry_new(); }
