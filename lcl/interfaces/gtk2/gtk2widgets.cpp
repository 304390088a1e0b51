/*
 * Makes the GTK+ 2 client area and push button from stock widgets, the button without a label.
 */
#include "lcl/interfaces/gtk/gtkwidgets.h"

GtkWidget* NewClientArea() { return gtk_fixed_new(); }

GtkWidget* NewPushButton() { return gtk_button_new(); }
