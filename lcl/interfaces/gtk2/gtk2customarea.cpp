/*
 * Registers a drawing area that paints into its parent's window and lays an input-only child
 * window over its allocation to receive events. Realize makes that window, Map and Unmap show and
 * hide it, SizeAllocate moves it along, and Unrealize destroys it. Painting code takes its cairo
 * context from WindowlessPaintContext, which hides the offset inside the parent's window.
 */
#include "lcl/interfaces/gtk2/gtk2customarea.h"

namespace {

struct TCustomArea {
  GtkDrawingArea Parent;
  GdkWindow* EventWindow;  // input only; null while unrealized
};

// Set in ClassInit to GtkWidget's class, so Unrealize skips the drawing area's own handlers.
GtkWidgetClass* ParentWidgetClass = nullptr;

TCustomArea* Area(GtkWidget* widget) { return reinterpret_cast<TCustomArea*>(widget); }

void Realize(GtkWidget* widget) {
  gtk_widget_set_realized(widget, TRUE);
  // The widget takes its own reference because GtkWidget's unrealize drops one for a widget
  // without a window.
  widget->window = GDK_WINDOW(g_object_ref(gtk_widget_get_parent_window(widget)));
  GdkWindowAttr attributes{};
  attributes.window_type = GDK_WINDOW_CHILD;
  attributes.wclass = GDK_INPUT_ONLY;
  attributes.x = widget->allocation.x;
  attributes.y = widget->allocation.y;
  attributes.width = widget->allocation.width;
  attributes.height = widget->allocation.height;
  attributes.event_mask = gtk_widget_get_events(widget);
  GdkWindow* events = gdk_window_new(widget->window, &attributes, GDK_WA_X | GDK_WA_Y);
  gdk_window_set_user_data(events, widget);
  Area(widget)->EventWindow = events;
  widget->style = gtk_style_attach(widget->style, widget->window);
}

void Unrealize(GtkWidget* widget) {
  if (GdkWindow* events = Area(widget)->EventWindow) {
    // The event window goes first, while the widget is still realized; clearing its user data
    // stops GTK+ from routing events to the widget.
    gdk_window_set_user_data(events, nullptr);
    gdk_window_destroy(events);
    Area(widget)->EventWindow = nullptr;
  }
  ParentWidgetClass->unrealize(widget);
}

void Map(GtkWidget* widget) {
  gtk_widget_set_mapped(widget, TRUE);
  if (GdkWindow* events = Area(widget)->EventWindow) gdk_window_show(events);
}

void Unmap(GtkWidget* widget) {
  if (GdkWindow* events = Area(widget)->EventWindow) gdk_window_hide(events);
  gtk_widget_set_mapped(widget, FALSE);
}

void SizeAllocate(GtkWidget* widget, GtkAllocation* allocation) {
  // Stored even while unrealized, since Realize places the event window from it.
  widget->allocation = *allocation;
  if (GdkWindow* events = Area(widget)->EventWindow)
    gdk_window_move_resize(events, allocation->x, allocation->y, allocation->width, allocation->height);
}

void ClassInit(gpointer klass, gpointer) {
  // The drawing area's own handlers would make and move a window.
  ParentWidgetClass = GTK_WIDGET_CLASS(g_type_class_peek(GTK_TYPE_WIDGET));
  GtkWidgetClass* widget_class = GTK_WIDGET_CLASS(klass);
  widget_class->realize = Realize;
  widget_class->unrealize = Unrealize;
  widget_class->map = Map;
  widget_class->unmap = Unmap;
  widget_class->size_allocate = SizeAllocate;
}

void InstanceInit(GTypeInstance* instance, gpointer) {
  gtk_widget_set_has_window(GTK_WIDGET(instance), FALSE);
  Area(GTK_WIDGET(instance))->EventWindow = nullptr;
}

}  // namespace

GType CustomAreaType() {
  static const GType type =
      g_type_register_static_simple(GTK_TYPE_DRAWING_AREA, "LclCustomArea", sizeof(GtkDrawingAreaClass), ClassInit,
                                    sizeof(TCustomArea), InstanceInit, GTypeFlags(0));
  return type;
}

TCairoPtr WindowlessPaintContext(GtkWidget* widget, const GdkEventExpose* event) {
  TCairoPtr cr(gdk_cairo_create(widget->window));
  gdk_cairo_region(cr.get(), event->region);
  cairo_clip(cr.get());
  const GtkAllocation& a = widget->allocation;
  cairo_rectangle(cr.get(), a.x, a.y, a.width, a.height);
  // Successive clips intersect. Both are given in the parent window's coordinates, so they must
  // come before the translation: with an allocation at 20,10, a later drawing at 0,0 lands on
  // 20,10 of that window.
  cairo_clip(cr.get());
  cairo_translate(cr.get(), a.x, a.y);
  return cr;
}
