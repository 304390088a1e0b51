/*
 * Defines three widget subclasses of GTK 3's own: a fixed container sized by its shown children, a
 * push button whose accessible click runs later from the main loop, and an entry that selects its
 * text only after its focus has been reported. Each type is registered once, at its first use, and
 * its class init installs the overrides. The button and the entry put work off through idle
 * sources that hold a reference, so the object outlives the wait, and each callback checks again
 * that its work still applies. The three New functions at the end are the way in.
 */
#include <gtk/gtk-a11y.h>

#include <algorithm>

#include "lcl/interfaces/gtk2-gtk3/gtkwidgets.h"
#include "lcl/support/ownedhandle.h"

namespace {

// The size the library set for a placed child, or what the child asks for
// where it set none.
GtkRequisition PlacedSize(GtkWidget* child) {
  // The natural size is asked for even when both sides were set, since GTK 3 warns when a widget
  // is allocated a size without having been measured first.
  GtkRequisition natural{0, 0};
  gtk_widget_get_preferred_size(child, nullptr, &natural);
  gint width = -1, height = -1;
  gtk_widget_get_size_request(child, &width, &height);
  // Each side is decided alone, -1 meaning unset: a request of 80 by -1 on a child whose natural
  // size is 60 by 25 gives 80 by 25.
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
    // A hidden child neither widens the area nor gets an allocation.
    if (!gtk_widget_get_visible(child)) continue;
    gint x = 0, y = 0;
    gtk_container_child_get(GTK_CONTAINER(area), child, "x", &x, "y", &y, nullptr);
    visit(TPlaced{child, x, y, PlacedSize(child)});
  }
}

// The area reaches as far as its furthest right edge: children at x 10, 80 wide, and at x 50, 100
// wide, give max(90, 150) = 150. Starting from 0 keeps an empty area, or one whose children lie
// wholly left of it, from going negative. Minimum equals natural, so a parent that respects the
// minimum cuts no child off.
void PreferredWidth(GtkWidget* area, gint* minimum, gint* natural) {
  int right = 0;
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
    // A GtkFixed has no window of its own by default, so children are allocated in the coordinates
    // of the window around it: an area at 8,30 puts a child placed at 10,5 at 18,35.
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

// ---- Push buttons clicked from the main loop

using TDoAction = gboolean (*)(AtkAction*, gint);
// The toolkit's own handler, saved by DeferClicksOf before it installs DeferredDoAction.
TDoAction ToolkitDoAction = nullptr;

gboolean RunDeferredClick(gpointer action) {
  // The button may have gone meanwhile; its accessible then has no widget.
  if (gtk_accessible_get_widget(GTK_ACCESSIBLE(action))) ToolkitDoAction(ATK_ACTION(action), 0);
  return G_SOURCE_REMOVE;
}

// TRUE means the click is queued, not done: the caller has its answer before any click handler
// runs. Only action 0 is accepted, which is why RunDeferredClick can pass a fixed 0.
gboolean DeferredDoAction(AtkAction* action, gint i) {
  GtkWidget* button = gtk_accessible_get_widget(GTK_ACCESSIBLE(action));
  if (i != 0 || !button || !gtk_widget_is_sensitive(button) || !gtk_widget_get_visible(button)) return FALSE;
  g_idle_add_full(G_PRIORITY_DEFAULT_IDLE, RunDeferredClick, g_object_ref(action), g_object_unref);
  return TRUE;
}

// The class has its own copy of the action interface once an instance
// exists; patched then, so that no accessibility class is set up before
// anyone asks for an accessible.
void DeferClicksOf(GTypeInstance* accessible, gpointer) {
  // Must happen once: a second pass would save DeferredDoAction as the toolkit's handler, and each
  // deferred click would then only queue another.
  static const bool patched = [accessible] {
    auto* action = static_cast<AtkActionIface*>(g_type_interface_peek(
        G_TYPE_INSTANCE_GET_CLASS(accessible, G_TYPE_FROM_INSTANCE(accessible), GTypeClass), ATK_TYPE_ACTION));
    ToolkitDoAction = action->do_action;
    action->do_action = DeferredDoAction;
    return true;
  }();
  (void)patched;
}

GType ButtonAccessibleType() {
  static const GType type = [] {
    GTypeQuery query;
    // The subclass adds no fields and takes its parent's sizes from the type system; GObject
    // refuses a subclass smaller than its parent.
    g_type_query(GTK_TYPE_BUTTON_ACCESSIBLE, &query);
    return g_type_register_static_simple(GTK_TYPE_BUTTON_ACCESSIBLE, "LclButtonAccessible", query.class_size, nullptr,
                                         query.instance_size, DeferClicksOf, GTypeFlags(0));
  }();
  return type;
}

void ButtonClassInit(gpointer klass, gpointer) {
  // Set on this class alone, so other GtkButtons keep the toolkit's immediate action.
  gtk_widget_class_set_accessible_type(GTK_WIDGET_CLASS(klass), ButtonAccessibleType());
}

GType PushButtonType() {
  static const GType type = g_type_register_static_simple(GTK_TYPE_BUTTON, "LclPushButton", sizeof(GtkButtonClass),
                                                          ButtonClassInit, sizeof(GtkButton), nullptr, GTypeFlags(0));
  return type;
}

// ---- Entry

gpointer EntryParentClass = nullptr;
// Marks an entry that has a selection queued, so that repeated focus grabs queue one idle call,
// not several.
constexpr char SELECTION_PENDING_KEY[] = "lcl-selection-pending";

bool SelectsOnFocus(GtkWidget* entry) {
  gboolean select = FALSE;
  g_object_get(gtk_widget_get_settings(entry), "gtk-entry-select-on-focus", &select, nullptr);
  return select;
}

// GTK selects nothing for a focus that a click gives.
bool FocusedByClick() {
  // This is a copy that has to be freed, and null when no event is being handled, as for a focus
  // set by the program.
  GdkEvent* event = gtk_get_current_event();
  const bool click = event && (event->type == GDK_BUTTON_PRESS || event->type == GDK_2BUTTON_PRESS ||
                               event->type == GDK_3BUTTON_PRESS);
  if (event) gdk_event_free(event);
  return click;
}

// After the accessibility layer's own idle call that says the entry is
// focused; not when the focus has gone again meanwhile.
gboolean SelectOnceFocusIsTold(gpointer entry) {
  // Cleared whether or not the selection follows; otherwise an entry that lost the focus meanwhile
  // would never queue another.
  g_object_set_data(G_OBJECT(entry), SELECTION_PENDING_KEY, nullptr);
  if (gtk_widget_has_focus(GTK_WIDGET(entry))) gtk_editable_select_region(GTK_EDITABLE(entry), 0, -1);
  return FALSE;
}

void EntryGrabFocus(GtkWidget* entry) {
  if (!SelectsOnFocus(entry) || FocusedByClick()) {
    GTK_WIDGET_CLASS(EntryParentClass)->grab_focus(entry);
    return;
  }
  // The focus moves now but the selection waits, since the parent's grab_focus would select at
  // once. Low priority places the callback behind idle calls of default priority.
  gtk_entry_grab_focus_without_selecting(GTK_ENTRY(entry));
  if (g_object_get_data(G_OBJECT(entry), SELECTION_PENDING_KEY)) return;
  g_object_set_data(G_OBJECT(entry), SELECTION_PENDING_KEY, GINT_TO_POINTER(1));
  g_idle_add_full(G_PRIORITY_LOW, SelectOnceFocusIsTold, g_object_ref(entry), g_object_unref);
}

void EntryClassInit(gpointer klass, gpointer) {
  EntryParentClass = g_type_class_peek_parent(klass);
  GTK_WIDGET_CLASS(klass)->grab_focus = EntryGrabFocus;
}

GType EntryType() {
  static const GType type = [] {
    GTypeQuery query;
    g_type_query(GTK_TYPE_ENTRY, &query);
    return g_type_register_static_simple(GTK_TYPE_ENTRY, "LclEntry", query.class_size, EntryClassInit,
                                         query.instance_size, nullptr, GTypeFlags(0));
  }();
  return type;
}

}  // namespace

// Like the two functions below, returns a floating reference, which the container that takes the
// widget sinks.
GtkWidget* NewEntry() { return GTK_WIDGET(g_object_new(EntryType(), nullptr)); }

GtkWidget* NewPushButton() { return GTK_WIDGET(g_object_new(PushButtonType(), nullptr)); }

GtkWidget* NewClientArea() { return GTK_WIDGET(g_object_new(ClientAreaType(), nullptr)); }
