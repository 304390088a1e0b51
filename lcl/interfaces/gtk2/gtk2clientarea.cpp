/*
 * Makes the GTK+ 2 client area a plain GtkFixed, which places children by coordinates.
 */
#include "lcl/interfaces/gtk/gtkclientarea.h"

GtkWidget* NewClientArea() { return gtk_fixed_new(); }
