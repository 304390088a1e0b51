/*
 * Registers a GtkFixed subclass that gives children exactly the size set for them, even below
 * their own minimum. Both the size requests and the allocation walk the visible children through
 * ForEachShownChild, so they agree on each child's position and size.
 */
#include "lcl/interfaces/gtk/gtkclientarea.h"

#include <algorithm>

#include "lcl/ownedhandle.h"

namespace {

// The size the library set for a placed child, or what the child asks for
// where it set none.
GtkRequisition PlacedSize(GtkWidget* child) {
  GtkRequisition natural{0, 0};
  // Asked even when a size is set, because GTK 3 expects a size query before a child is allocated.
  gtk_widget_get_preferred_size(child, nullptr, &natural);
  gint width = -1, height = -1;
  gtk_widget_get_size_request(child, &width, &height);
  // An unset dimension is -1 and falls back by itself: a request of 80 by -1 with a natural size
  // of 95 by 30 gives 80 by 30.
  return GtkRequisition{width >= 0 ? width : natural.width, height >= 0 ? height : natural.height};
}

struct TPlaced {
  GtkWidget* Child;
  int X, Y;
  GtkRequisition Size;
};

template <class F>
void ForEachShownChild(GtkWidget* area, F visit) {
  const TGListPtr children(gtk_container_get_children(GTK_CONTAINER(area)));
  for (GList* l = children.get(); l; l = l->next) {
    GtkWidget* child = GTK_WIDGET(l->data);
    if (!gtk_widget_get_visible(child)) continue;
    gint x = 0, y = 0;
    gtk_container_child_get(GTK_CONTAINER(area), child, "x", &x, "y", &y, nullptr);
    visit(TPlaced{child, x, y, PlacedSize(child)});
  }
}

void PreferredWidth(GtkWidget* area, gint* minimum, gint* natural) {
  int right = 0;
  // The farthest right edge counts: children at 10 and 60, each 40 wide, ask for 100. With no
  // visible child it stays 0.
  ForEachShownChild(area, [&](const TPlaced& p) { right = std::max(right, p.X + p.Size.width); });
  *minimum = *natural = right;
}

void PreferredHeight(GtkWidget* area, gint* minimum, gint* natural) {
  int bottom = 0;
  ForEachShownChild(area, [&](const TPlaced& p) { bottom = std::max(bottom, p.Y + p.Size.height); });
  *minimum = *natural = bottom;
}

void SizeAllocate(GtkWidget* area, GtkAllocation* allocation) {
  gtk_widget_set_allocation(area, allocation);
  ForEachShownChild(area, [&](const TPlaced& p) {
    // The area has no window of its own, so child allocations include its offset in the parent's
    // window.
    GtkAllocation a{allocation->x + p.X, allocation->y + p.Y, p.Size.width, p.Size.height};
    gtk_widget_size_allocate(p.Child, &a);
  });
}

void ClassInit(gpointer klass, gpointer) {
  GtkWidgetClass* widget_class = GTK_WIDGET_CLASS(klass);
  widget_class->get_preferred_width = PreferredWidth;
  widget_class->get_preferred_height = PreferredHeight;
  widget_class->size_allocate = SizeAllocate;
}

GType ClientAreaType() {
  static const GType type = g_type_register_static_simple(GTK_TYPE_FIXED, "LclClientArea", sizeof(GtkFixedClass),
                                                          ClassInit, sizeof(GtkFixed), nullptr, GTypeFlags(0));
  return type;
}

}  // namespace

GtkWidget* NewClientArea() { return GTK_WIDGET(g_object_new(ClientAreaType(), nullptr)); }
