// The toolkit's handle types, declared for headers that only pass pointers
// to them: a header stays free of <gtk/gtk.h>, and a source file that calls
// the toolkit includes it itself. The declarations match the toolkit's own,
// so both may meet in one translation unit.
#pragma once

typedef struct _GtkWidget GtkWidget;
typedef struct _GtkWindow GtkWindow;
typedef struct _GtkButton GtkButton;
typedef struct _GtkEditable GtkEditable;
typedef union _GdkEvent GdkEvent;
typedef struct _GdkEventExpose GdkEventExpose;
typedef struct _GdkEventKey GdkEventKey;
typedef struct _GdkDrawable GdkWindow;
typedef struct _GdkPixbuf GdkPixbuf;
