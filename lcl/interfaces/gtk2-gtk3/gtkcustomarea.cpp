#include "lcl/interfaces/gtk2-gtk3/gtkcustomarea.h"

#include <vector>

#include "lcl/support/guardedsignal.h"

namespace {

struct TCustomArea {
  GtkDrawingArea Parent;
  // Input only, and only where the parent has no window of its own to route
  // pointer events from; null otherwise and while unrealized.
  GdkWindow* EventWindow;
  const TCustomAreaHandlers* Handlers;
  gpointer Target;
};

TCustomArea* Area(GtkWidget* widget) { return reinterpret_cast<TCustomArea*>(widget); }

bool IsArea(GtkWidget* widget) { return G_TYPE_CHECK_INSTANCE_TYPE(widget, CustomAreaType()); }

constexpr GdkEventMask ROUTED_EVENTS =
    GdkEventMask(GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK | GDK_POINTER_MOTION_MASK | GDK_ENTER_NOTIFY_MASK |
                 GDK_LEAVE_NOTIFY_MASK | GDK_SCROLL_MASK);

// ---------------------------------------------------------------------------
// Pointer events of the areas drawing in one window, taken from that window
// by the widget it belongs to (the form, for the controls placed on it). A
// window of their own for each area would cost every form a client-side
// window per control, made, shown, moved and destroyed with it, and an event
// for each when the form is first shown.

constexpr const char* ROUTER_KEY = "lcl-custom-area-router";

struct TPointerRouter {
  GtkWidget* Hovered = nullptr;  // areas drawing in the owner's window; let go of
  GtkWidget* Pressed = nullptr;  // when one is unmapped or unrealized
};

TPointerRouter* RouterOf(GtkWidget* owner) {
  return owner ? static_cast<TPointerRouter*>(g_object_get_data(G_OBJECT(owner), ROUTER_KEY)) : nullptr;
}

// The topmost mapped area at (x, y) of the window `owner` stands for: the
// one painted last, looked for through the children that draw in that same
// window.
GtkWidget* AreaAt(GtkWidget* owner, double x, double y) {
  struct THit {
    GdkWindow* Window;
    double X, Y;
    GtkWidget* Found;
    static void Visit(GtkWidget* child, gpointer data) {
      auto* h = static_cast<THit*>(data);
      if (!gtk_widget_get_mapped(child) || gtk_widget_get_window(child) != h->Window) return;
      GtkAllocation a;
      gtk_widget_get_allocation(child, &a);
      if (IsArea(child)) {
        if (h->X >= a.x && h->Y >= a.y && h->X < a.x + a.width && h->Y < a.y + a.height) h->Found = child;
      } else if (!gtk_widget_get_has_window(child) && GTK_IS_CONTAINER(child)) {
        gtk_container_forall(GTK_CONTAINER(child), &THit::Visit, data);
      }
    }
  } hit{gtk_widget_get_window(owner), x, y, nullptr};
  gtk_container_forall(GTK_CONTAINER(owner), &THit::Visit, &hit);
  return hit.Found;
}

// Sends `event`, given in the owner's window, to `area` in the area's
// own coordinates. An insensitive area swallows it, as the toolkit does.
gboolean Deliver(GtkWidget* area, GdkEvent event) {
  if (!gtk_widget_is_sensitive(area)) return TRUE;
  GtkAllocation a;
  gtk_widget_get_allocation(area, &a);
  switch (event.type) {
    case GDK_BUTTON_PRESS:
    case GDK_2BUTTON_PRESS:
    case GDK_3BUTTON_PRESS:
    case GDK_BUTTON_RELEASE:
      event.button.x -= a.x;
      event.button.y -= a.y;
      break;
    case GDK_ENTER_NOTIFY:
    case GDK_LEAVE_NOTIFY:
      event.crossing.x -= a.x;
      event.crossing.y -= a.y;
      break;
    case GDK_SCROLL:
      event.scroll.x -= a.x;
      event.scroll.y -= a.y;
      break;
    case GDK_MOTION_NOTIFY:
      event.motion.x -= a.x;
      event.motion.y -= a.y;
      break;
    default: break;
  }
  g_object_ref(area);
  const gboolean handled = gtk_widget_event(area, &event);
  g_object_unref(area);
  return handled;
}

GdkEvent Crossing(GdkEventType type, GtkWidget* owner, guint32 time, double x, double y, double xRoot, double yRoot,
                  guint state) {
  GdkEvent event{};
  event.crossing.type = type;
  event.crossing.window = gtk_widget_get_window(owner);
  event.crossing.send_event = TRUE;
  event.crossing.time = time;
  event.crossing.x = x;
  event.crossing.y = y;
  event.crossing.x_root = xRoot;
  event.crossing.y_root = yRoot;
  event.crossing.mode = GDK_CROSSING_NORMAL;
  event.crossing.detail = GDK_NOTIFY_NONLINEAR;
  event.crossing.state = state;
  return event;
}

// Moves the pointer's presence to `area` (or to none), with a leave for the
// one it was over and an enter for the new one.
void SetHovered(GtkWidget* owner, GtkWidget* area, guint32 time, double x, double y, double xRoot, double yRoot,
                guint state) {
  TPointerRouter* router = RouterOf(owner);
  if (!router || router->Hovered == area) return;
  GtkWidget* left = router->Hovered;
  router->Hovered = area;
  if (left) Deliver(left, Crossing(GDK_LEAVE_NOTIFY, owner, time, x, y, xRoot, yRoot, state));
  router = RouterOf(owner);  // a handler may have destroyed the owner meanwhile
  if (router && area && router->Hovered == area)
    Deliver(area, Crossing(GDK_ENTER_NOTIFY, owner, time, x, y, xRoot, yRoot, state));
}

// While a button is held, as under the server's pointer grab, only the area
// it was pressed on hears of the pointer coming and going.
void TrackPointer(GtkWidget* owner, guint32 time, double x, double y, double xRoot, double yRoot, guint state) {
  const TPointerRouter* router = RouterOf(owner);
  if (!router) return;
  GtkWidget* under = AreaAt(owner, x, y);
  if (router->Pressed && under != router->Pressed) under = nullptr;
  SetHovered(owner, under, time, x, y, xRoot, yRoot, state);
}

bool FromOwnWindow(GtkWidget* owner, const GdkEvent* event) {
  return event->any.window == gtk_widget_get_window(owner);
}

constexpr guint ALL_BUTTONS =
    GDK_BUTTON1_MASK | GDK_BUTTON2_MASK | GDK_BUTTON3_MASK | GDK_BUTTON4_MASK | GDK_BUTTON5_MASK;

gboolean OnOwnerButton(GtkWidget* owner, GdkEventButton* event, gpointer) {
  if (!FromOwnWindow(owner, reinterpret_cast<GdkEvent*>(event))) return FALSE;
  TPointerRouter* router = RouterOf(owner);
  if (!router) return FALSE;
  // A press with no button held starts afresh, whatever became of the
  // release of the last one.
  if (event->type == GDK_BUTTON_PRESS && (event->state & ALL_BUTTONS) == 0) router->Pressed = nullptr;
  GtkWidget* target = router->Pressed ? router->Pressed : AreaAt(owner, event->x, event->y);
  if (!target) return FALSE;
  const GdkEventButton copy = *event;
  g_object_ref(owner);
  if (event->type == GDK_BUTTON_PRESS) {
    router->Pressed = target;
  } else if (event->type == GDK_BUTTON_RELEASE &&
             (event->state & ALL_BUTTONS & ~(GDK_BUTTON1_MASK << (event->button - 1))) == 0) {
    router->Pressed = nullptr;
  }
  GdkEvent delivered{};
  delivered.button = copy;
  const gboolean handled = Deliver(target, delivered);
  if (copy.type == GDK_BUTTON_RELEASE)
    TrackPointer(owner, copy.time, copy.x, copy.y, copy.x_root, copy.y_root, copy.state);
  g_object_unref(owner);
  return handled;
}

// The area a button was pressed on follows the pointer while it is held.
gboolean OnOwnerMotion(GtkWidget* owner, GdkEventMotion* event, gpointer) {
  if (!FromOwnWindow(owner, reinterpret_cast<GdkEvent*>(event))) return FALSE;
  g_object_ref(owner);
  const GdkEventMotion copy = *event;
  TrackPointer(owner, copy.time, copy.x, copy.y, copy.x_root, copy.y_root, copy.state);
  if (const TPointerRouter* router = RouterOf(owner); router && router->Pressed) {
    GdkEvent delivered{};
    delivered.motion = copy;
    Deliver(router->Pressed, delivered);
  }
  g_object_unref(owner);
  return FALSE;
}

// The wheel turns for the area under the pointer.
gboolean OnOwnerScroll(GtkWidget* owner, GdkEventScroll* event, gpointer) {
  if (!FromOwnWindow(owner, reinterpret_cast<GdkEvent*>(event))) return FALSE;
  GtkWidget* target = AreaAt(owner, event->x, event->y);
  if (!target) return FALSE;
  GdkEvent delivered{};
  delivered.scroll = *event;
  g_object_ref(owner);
  const gboolean handled = Deliver(target, delivered);
  g_object_unref(owner);
  return handled;
}

gboolean OnOwnerCrossing(GtkWidget* owner, GdkEventCrossing* event, gpointer) {
  if (!FromOwnWindow(owner, reinterpret_cast<GdkEvent*>(event))) return FALSE;
  g_object_ref(owner);
  // Into a child with a window of its own counts as leaving.
  if (event->type == GDK_ENTER_NOTIFY)
    TrackPointer(owner, event->time, event->x, event->y, event->x_root, event->y_root, event->state);
  else
    SetHovered(owner, nullptr, event->time, event->x, event->y, event->x_root, event->y_root, event->state);
  g_object_unref(owner);
  return FALSE;
}

void RouteEventsOf(GtkWidget* owner) {
  if (RouterOf(owner)) return;
  g_object_set_data_full(G_OBJECT(owner), ROUTER_KEY, new TPointerRouter,
                         [](gpointer router) { delete static_cast<TPointerRouter*>(router); });
  gtk_widget_add_events(owner, ROUTED_EVENTS);
  ConnectSignal<&OnOwnerButton>(owner, "button-press-event", nullptr);
  ConnectSignal<&OnOwnerButton>(owner, "button-release-event", nullptr);
  ConnectSignal<&OnOwnerMotion>(owner, "motion-notify-event", nullptr);
  ConnectSignal<&OnOwnerCrossing>(owner, "enter-notify-event", nullptr);
  ConnectSignal<&OnOwnerCrossing>(owner, "leave-notify-event", nullptr);
  ConnectSignal<&OnOwnerScroll>(owner, "scroll-event", nullptr);
}

// The widget whose window an area draws in, and whose pointer events it
// takes: the nearest ancestor with a window of its own.
GtkWidget* WindowOwner(GtkWidget* area) {
  gpointer owner = nullptr;
  if (GdkWindow* window = gtk_widget_get_window(area)) gdk_window_get_user_data(window, &owner);
  return owner && GTK_IS_CONTAINER(owner) ? GTK_WIDGET(owner) : nullptr;
}

// A hidden or unrealized area hears nothing more.
void ForgetArea(GtkWidget* widget) {
  if (TPointerRouter* router = RouterOf(WindowOwner(widget))) {
    if (router->Hovered == widget) router->Hovered = nullptr;
    if (router->Pressed == widget) router->Pressed = nullptr;
  }
}

// ---------------------------------------------------------------------------
// The widget class

GtkWidgetClass* ParentWidgetClass = nullptr;

GdkWindow* NewEventWindow(GtkWidget* widget) {
  GdkWindowAttr attributes{};
  attributes.window_type = GDK_WINDOW_CHILD;
  attributes.wclass = GDK_INPUT_ONLY;
  GtkAllocation a;
  gtk_widget_get_allocation(widget, &a);
  attributes.x = a.x;
  attributes.y = a.y;
  attributes.width = a.width;
  attributes.height = a.height;
  attributes.event_mask = gtk_widget_get_events(widget);
  GdkWindow* events = gdk_window_new(gtk_widget_get_window(widget), &attributes, GDK_WA_X | GDK_WA_Y);
  gdk_window_set_user_data(events, widget);
  return events;
}

void Realize(GtkWidget* widget) {
  gtk_widget_set_realized(widget, TRUE);
  gtk_widget_set_window(widget, GDK_WINDOW(g_object_ref(gtk_widget_get_parent_window(widget))));
  if (GtkWidget* owner = WindowOwner(widget))
    RouteEventsOf(owner);
  else
    Area(widget)->EventWindow = NewEventWindow(widget);
#if GTK_MAJOR_VERSION == 2
  widget->style = gtk_style_attach(widget->style, widget->window);
#endif
}

void Unrealize(GtkWidget* widget) {
  ForgetArea(widget);
  if (GdkWindow* events = Area(widget)->EventWindow) {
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
  ForgetArea(widget);
  if (GdkWindow* events = Area(widget)->EventWindow) gdk_window_hide(events);
  gtk_widget_set_mapped(widget, FALSE);
}

void SizeAllocate(GtkWidget* widget, GtkAllocation* allocation) {
  gtk_widget_set_allocation(widget, allocation);
  if (GdkWindow* events = Area(widget)->EventWindow)
    gdk_window_move_resize(events, allocation->x, allocation->y, allocation->width, allocation->height);
}

// An event for the area's target, then the toolkit's handling unless the
// target took it. A handler may free the target, and its control with it:
// the area is not read again after it.
template <class E, gboolean (*TCustomAreaHandlers::*Handler)(GtkWidget*, E*, gpointer),
          gboolean (*GtkWidgetClass::*Inherited)(GtkWidget*, E*)>
gboolean Report(GtkWidget* widget, E* event) {
  const TCustomArea* area = Area(widget);
  if (area->Target && (area->Handlers->*Handler)(widget, event, area->Target)) return TRUE;
  const auto inherited = ParentWidgetClass->*Inherited;
  return inherited ? inherited(widget, event) : FALSE;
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
  using H = TCustomAreaHandlers;
  using C = GtkWidgetClass;
#if GTK_MAJOR_VERSION == 2
  widget_class->expose_event = Report<GdkEventExpose, &H::Paint, &C::expose_event>;
#else
  widget_class->draw = Report<cairo_t, &H::Paint, &C::draw>;
#endif
  widget_class->button_press_event = Report<GdkEventButton, &H::ButtonPress, &C::button_press_event>;
  widget_class->button_release_event = Report<GdkEventButton, &H::ButtonRelease, &C::button_release_event>;
  widget_class->enter_notify_event = Report<GdkEventCrossing, &H::Crossing, &C::enter_notify_event>;
  widget_class->leave_notify_event = Report<GdkEventCrossing, &H::Crossing, &C::leave_notify_event>;
  widget_class->key_press_event = Report<GdkEventKey, &H::Key, &C::key_press_event>;
  widget_class->key_release_event = Report<GdkEventKey, &H::Key, &C::key_release_event>;
  widget_class->focus_in_event = Report<GdkEventFocus, &H::Focus, &C::focus_in_event>;
  widget_class->focus_out_event = Report<GdkEventFocus, &H::Focus, &C::focus_out_event>;
  widget_class->scroll_event = Report<GdkEventScroll, &H::Scroll, &C::scroll_event>;
  widget_class->motion_notify_event = Report<GdkEventMotion, &H::Motion, &C::motion_notify_event>;
}

void InstanceInit(GTypeInstance* instance, gpointer) {
  gtk_widget_set_has_window(GTK_WIDGET(instance), FALSE);
  TCustomArea* area = Area(GTK_WIDGET(instance));
  area->EventWindow = nullptr;
  area->Handlers = nullptr;
  area->Target = nullptr;
}

}  // namespace

GType CustomAreaType() {
  static const GType type =
      g_type_register_static_simple(GTK_TYPE_DRAWING_AREA, "LclCustomArea", sizeof(GtkDrawingAreaClass), ClassInit,
                                    sizeof(TCustomArea), InstanceInit, GTypeFlags(0));
  return type;
}

void SetCustomAreaTarget(GtkWidget* widget, const TCustomAreaHandlers* handlers, gpointer target) {
  TCustomArea* area = Area(widget);
  area->Handlers = target ? handlers : nullptr;
  area->Target = handlers ? target : nullptr;
}

#if GTK_MAJOR_VERSION == 2
TCairoPtr PaintContext(GtkWidget* widget, TPaintEvent* event) {
  GdkWindow* window = gtk_widget_get_window(widget);
  TCairoPtr cr(gdk_cairo_create(window));
  gdk_cairo_region(cr.get(), event->region);
  cairo_clip(cr.get());
  GtkAllocation a;
  gtk_widget_get_allocation(widget, &a);
  cairo_rectangle(cr.get(), a.x, a.y, a.width, a.height);
  cairo_clip(cr.get());
  cairo_translate(cr.get(), a.x, a.y);
  return cr;
}
#else
TCairoPtr PaintContext(GtkWidget*, TPaintEvent* cr) { return TCairoPtr(cairo_reference(cr)); }
#endif
