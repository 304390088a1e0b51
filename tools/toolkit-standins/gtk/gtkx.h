#error "gtk/gtkx.h is a toolkit header: only lcl/interfaces/ may include it; the library core asks the toolkit through WidgetSet (lcl/port/interfacebase.h)."
