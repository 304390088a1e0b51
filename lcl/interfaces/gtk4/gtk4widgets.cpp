/*
 * Registers GObject types for client areas, item boxes, group boxes, custom-drawn controls, group
 * items and painted pictures, and gives the rest of the library plain functions to create and
 * change them. The three containers do their own measuring and allocating: places, spacing, focus
 * chain and parts are kept as object data under string keys, and PlacedSize settles a child's size
 * for them. A custom-drawn control's widget holds a bare pointer to its control; event controllers
 * turn GTK's signals into calls on it, and snapshots let it paint. That pointer is filled after
 * construction and cleared by DetachCustomControlWidget, so handlers fetch it afresh through
 * ControlOf and do nothing on null.
 */
#include "lcl/interfaces/gtk4/gtk4widgets.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "lcl/controls/extctrls.h"
#include "lcl/customdrawn/customcontrol.h"
#include "lcl/interfaces/gtk-shared/gtkkeys.h"
#include "lcl/interfaces/gtk4/gtk4handles.h"
#include "lcl/interfaces/gtk4/gtk4input.h"
#include "lcl/port/interfacebase.h"
#include "lcl/support/exceptionhandling.h"
#include "lcl/support/guardedsignal.h"
#include "lcl/text/textfit.h"

namespace {

// ---------------------------------------------------------------------------
// Client area

constexpr const char* X_KEY = "lcl-placed-x";
constexpr const char* Y_KEY = "lcl-placed-y";
// The chain's data is a heap vector that the area owns; the widgets in it are bare pointers
// without references, so they must stay alive as long as the chain names them.
constexpr const char* CHAIN_KEY = "lcl-focus-chain";

// Missing data reads as a null pointer and so as 0: a child that was never given a place sits in
// the corner at 0, 0.
int Placed(GtkWidget* child, const char* key) { return GPOINTER_TO_INT(g_object_get_data(G_OBJECT(child), key)); }

// The size the library set for a child, else what the child asks for. GTK
// wants every child measured before it is allocated, whatever it gets.
void PlacedSize(GtkWidget* child, int& width, int& height) {
  int minimum = 0, naturalWidth = 0, naturalHeight = 0;
  gtk_widget_measure(child, GTK_ORIENTATION_HORIZONTAL, -1, &minimum, &naturalWidth, nullptr, nullptr);
  gtk_widget_measure(child, GTK_ORIENTATION_VERTICAL, -1, &minimum, &naturalHeight, nullptr, nullptr);
  // A request of -1 means that none was set, and the two directions are settled apart: a request
  // of 80 by -1 on a child that would naturally be 60 by 24 gives 80 by 24. The minimum is
  // deliberately left out of it, so a child may get less than its theme's minimum.
  gtk_widget_get_size_request(child, &width, &height);
  if (width < 0) width = naturalWidth;
  if (height < 0) height = naturalHeight;
}

// The extent is the furthest right or bottom edge of the visible children: one at x 10 with width
// 50 and one at x 40 with width 30 give max(60, 70) = 70. An area without visible children asks
// for 0. Minimum and natural size are the same, and a baseline of -1 means none.
void AreaMeasure(GtkWidget* area, GtkOrientation orientation, int, int* minimum, int* natural, int* minimumBaseline,
                 int* naturalBaseline) {
  int extent = 0;
  for (GtkWidget* c = gtk_widget_get_first_child(area); c; c = gtk_widget_get_next_sibling(c)) {
    if (!gtk_widget_get_visible(c)) continue;
    int width = 0, height = 0;
    PlacedSize(c, width, height);
    extent = orientation == GTK_ORIENTATION_HORIZONTAL ? std::max(extent, Placed(c, X_KEY) + width)
                                                       : std::max(extent, Placed(c, Y_KEY) + height);
  }
  *minimum = *natural = extent;
  *minimumBaseline = *naturalBaseline = -1;
}

// The area's own size plays no part: children keep their places and sizes even where they reach
// past its edge. Hidden children are skipped here as in AreaMeasure, so the two agree on who takes
// room.
void AreaAllocate(GtkWidget* area, int, int, int) {
  for (GtkWidget* c = gtk_widget_get_first_child(area); c; c = gtk_widget_get_next_sibling(c)) {
    if (!gtk_widget_get_visible(c)) continue;
    int width = 0, height = 0;
    PlacedSize(c, width, height);
    const GtkAllocation a{Placed(c, X_KEY), Placed(c, Y_KEY), width, height};
    gtk_widget_size_allocate(c, &a, -1);
  }
}

// Null when no chain was set, which AreaFocus takes as the order of the children; an empty chain
// is something else and leaves Tab nothing to visit.
std::vector<GtkWidget*>* ChainOf(GtkWidget* area) {
  return static_cast<std::vector<GtkWidget*>*>(g_object_get_data(G_OBJECT(area), CHAIN_KEY));
}

// Filled by AreaClassInit; the overrides go through it to reach the toolkit's own focus and
// dispose.
GtkWidgetClass* AreaParentClass = nullptr;

// Tab and Shift+Tab go through the children in the library's order, into
// each and on past it; the other directions are the toolkit's.
gboolean AreaFocus(GtkWidget* area, GtkDirectionType direction) {
  if (direction != GTK_DIR_TAB_FORWARD && direction != GTK_DIR_TAB_BACKWARD)
    return AreaParentClass->focus(area, direction);
  // A copy of the chain, so that reversing it for Shift+Tab leaves the stored order as it is, and
  // a chain replaced while the focus moves does not pull the vector away from under the loop.
  std::vector<GtkWidget*> order;
  if (const auto* chain = ChainOf(area)) {
    order = *chain;
  } else {
    for (GtkWidget* c = gtk_widget_get_first_child(area); c; c = gtk_widget_get_next_sibling(c)) order.push_back(c);
  }
  if (direction == GTK_DIR_TAB_BACKWARD) std::reverse(order.begin(), order.end());
  auto next = order.begin();
  // The child holding the focus gets the first chance to move it within itself, and only when it
  // has nothing further does the search go on past it. With the order A, B, C and the focus in B,
  // Tab tries B and then C; Shift+Tab searches C, B, A and so tries B and then A.
  if (GtkWidget* current = gtk_widget_get_focus_child(area)) {
    next = std::find(order.begin(), order.end(), current);
    if (next != order.end()) {
      if (gtk_widget_child_focus(current, direction)) return TRUE;
      ++next;
    } else {
      // The focus is in a child that the chain does not name, so there is no place to go on from
      // and the search starts at the beginning.
      next = order.begin();
    }
  }
  // The parent is checked because a chain may name a widget that is not, or no longer, a direct
  // child of this area; such an entry is passed over.
  for (; next != order.end(); ++next)
    if (gtk_widget_get_parent(*next) == area && gtk_widget_child_focus(*next, direction)) return TRUE;
  // FALSE tells the caller that the area is exhausted, so the focus can go on to what follows it.
  return FALSE;
}

// A widget type must unparent its children itself before it is finalized. The loop asks for the
// first child anew as each unparenting takes one off the list, and clearing the chain's data runs
// its destroy function, which frees the vector. Dispose may run more than once; a second run finds
// no children and no chain.
void AreaDispose(GObject* object) {
  GtkWidget* area = GTK_WIDGET(object);
  while (GtkWidget* child = gtk_widget_get_first_child(area)) gtk_widget_unparent(child);
  g_object_set_data(object, CHAIN_KEY, nullptr);
  G_OBJECT_CLASS(AreaParentClass)->dispose(object);
}

// GObject runs this once, before the first area exists, so the parent class is known by the time
// an override needs it.
void AreaClassInit(gpointer klass, gpointer) {
  AreaParentClass = GTK_WIDGET_CLASS(g_type_class_peek_parent(klass));
  GtkWidgetClass* widget_class = GTK_WIDGET_CLASS(klass);
  widget_class->measure = AreaMeasure;
  widget_class->size_allocate = AreaAllocate;
  widget_class->focus = AreaFocus;
  G_OBJECT_CLASS(klass)->dispose = AreaDispose;
}

// The static makes the registration happen on first use and only once, as a type name can be
// registered a single time in a process. The instance needs no room beyond GtkWidget's, since the
// area's state is object data.
GType ClientAreaType() {
  static const GType type = g_type_register_static_simple(GTK_TYPE_WIDGET, "LclClientArea", sizeof(GtkWidgetClass),
                                                          AreaClassInit, sizeof(GtkWidget), nullptr, GTypeFlags(0));
  return type;
}

// ---------------------------------------------------------------------------
// Item box

constexpr const char* GROUP_KEY = "lcl-radio-group";
constexpr const char* SPACING_KEY = "lcl-item-spacing";
GtkWidgetClass* ItemBoxParentClass = nullptr;

// Unset spacing reads as 0.
int Spacing(GtkWidget* box) { return GPOINTER_TO_INT(g_object_get_data(G_OBJECT(box), SPACING_KEY)); }

// The items stand in a column: the widest gives the width, and the heights add up. Three visible
// items of 20 pixels with a spacing of 6 ask for 60 + 2 * 6 = 72 pixels of height.
void ItemBoxMeasure(GtkWidget* box, GtkOrientation orientation, int, int* minimum, int* natural, int* minimumBaseline,
                    int* naturalBaseline) {
  int extent = 0, count = 0;
  for (GtkWidget* c = gtk_widget_get_first_child(box); c; c = gtk_widget_get_next_sibling(c)) {
    if (!gtk_widget_get_visible(c)) continue;
    int width = 0, height = 0;
    PlacedSize(c, width, height);
    extent = orientation == GTK_ORIENTATION_HORIZONTAL ? std::max(extent, width) : extent + height;
    ++count;
  }
  *minimum = *natural = extent + 2 * Spacing(box);
  *minimumBaseline = *naturalBaseline = -1;
}

// One item per line, `spacing` pixels in from every side; the lines share
// the height, differing by at most one pixel. The items' own insets are
// none, so that the bus reports their places as they are (GTK 4 tells the
// inside of a widget's border and padding).
void ItemBoxAllocate(GtkWidget* box, int width, int height, int) {
  // The visible items are gathered first because ItemLine needs their count to share out the
  // height; a hidden item leaves no gap.
  std::vector<GtkWidget*> items;
  for (GtkWidget* c = gtk_widget_get_first_child(box); c; c = gtk_widget_get_next_sibling(c))
    if (gtk_widget_get_visible(c)) items.push_back(c);
  const int spacing = Spacing(box), count = static_cast<int>(items.size());
  for (int i = 0; i < count; ++i) {
    int w = 0, h = 0;
    // Called for the measuring that GTK wants before an allocation; w and h are not used, as the
    // line alone decides the item's place and size.
    PlacedSize(items[static_cast<size_t>(i)], w, h);
    const TRect line = ItemLine(i, count, {width, height}, spacing);
    const GtkAllocation a{line.Left, line.Top, line.Width(), line.Height()};
    gtk_widget_size_allocate(items[static_cast<size_t>(i)], &a, -1);
  }
}

// Steps in only when a radio group without a selection is entered from outside. Once the focus is
// within the box, an item is selected, or no radio group is set, the toolkit's own handling
// applies.
gboolean ItemBoxFocus(GtkWidget* box, GtkDirectionType direction) {
  auto* group = static_cast<TRadioGroup*>(g_object_get_data(G_OBJECT(box), GROUP_KEY));
  if (group && group->ItemIndex() == -1 && !gtk_widget_get_focus_child(box)) {
    GtkWidget* entry = GtkOf(group->EntryItem());
    // An entry item that cannot take the focus makes the box refuse it, so that Tab passes on to
    // the next widget.
    if (!entry || !gtk_widget_is_sensitive(entry) || !gtk_widget_get_visible(entry)) return FALSE;
    gtk_widget_grab_focus(entry);
    return TRUE;
  }
  return ItemBoxParentClass->focus(box, direction);
}

// Unparents the items as AreaDispose does its children. The radio group under GROUP_KEY is a bare
// pointer and is not freed here.
void ItemBoxDispose(GObject* object) {
  GtkWidget* box = GTK_WIDGET(object);
  while (GtkWidget* child = gtk_widget_get_first_child(box)) gtk_widget_unparent(child);
  G_OBJECT_CLASS(ItemBoxParentClass)->dispose(object);
}

void ItemBoxClassInit(gpointer klass, gpointer) {
  ItemBoxParentClass = GTK_WIDGET_CLASS(g_type_class_peek_parent(klass));
  GtkWidgetClass* widget_class = GTK_WIDGET_CLASS(klass);
  widget_class->measure = ItemBoxMeasure;
  widget_class->size_allocate = ItemBoxAllocate;
  widget_class->focus = ItemBoxFocus;
  G_OBJECT_CLASS(klass)->dispose = ItemBoxDispose;
}

GType ItemBoxType() {
  static const GType type = g_type_register_static_simple(GTK_TYPE_WIDGET, "LclItemBox", sizeof(GtkWidgetClass),
                                                          ItemBoxClassInit, sizeof(GtkWidget), nullptr, GTypeFlags(0));
  return type;
}

// ---------------------------------------------------------------------------
// Group box: a caption on an etched frame, the inside below the caption

constexpr int FRAME_WIDTH = 2;
constexpr int CAPTION_INDENT = 6;
// The two parts are kept as bare pointers for finding them; what keeps them alive is the reference
// the group holds as their parent.
constexpr const char* CAPTION_KEY = "lcl-group-caption";
constexpr const char* INSIDE_KEY = "lcl-group-inside";
GtkWidgetClass* GroupParentClass = nullptr;

// Null until the part is set, and again once GroupDispose has begun; callers check for it.
GtkWidget* GroupPart(GtkWidget* group, const char* key) {
  return static_cast<GtkWidget*>(g_object_get_data(G_OBJECT(group), key));
}

// The caption's height; none without a caption.
int CaptionHeight(GtkWidget* group) {
  GtkWidget* caption = GroupPart(group, CAPTION_KEY);
  if (!caption || !gtk_widget_get_visible(caption)) return 0;
  int width = 0, height = 0;
  PlacedSize(caption, width, height);
  return height;
}

// Adds the frame to the inside's size. An inside of 100 by 50 under an 18-pixel caption gives 104
// by 50 + 18 + 2 = 70; without a caption the top is the frame's 2 pixels and the height 54. The
// caption's width is not counted, so a long caption does not widen the group.
void GroupMeasure(GtkWidget* group, GtkOrientation orientation, int, int* minimum, int* natural, int* minimumBaseline,
                  int* naturalBaseline) {
  int width = 0, height = 0;
  if (GtkWidget* inside = GroupPart(group, INSIDE_KEY)) PlacedSize(inside, width, height);
  *minimum = *natural = orientation == GTK_ORIENTATION_HORIZONTAL
                            ? width + 2 * FRAME_WIDTH
                            : height + std::max(CaptionHeight(group), FRAME_WIDTH) + FRAME_WIDTH;
  *minimumBaseline = *naturalBaseline = -1;
}

void GroupAllocate(GtkWidget* group, int width, int height, int) {
  // The same top as in GroupMeasure; the two must stay alike, or the inside would not get the
  // height that was asked for it.
  const int top = std::max(CaptionHeight(group), FRAME_WIDTH);
  if (GtkWidget* caption = GroupPart(group, CAPTION_KEY); caption && gtk_widget_get_visible(caption)) {
    int w = 0, h = 0;
    PlacedSize(caption, w, h);
    // The caption keeps the indent on both sides: in a group 60 pixels wide it gets at most 60 -
    // 12 = 48. The lower bound of 1 keeps the width positive in a group narrower than its indents.
    const GtkAllocation a{CAPTION_INDENT, 0, std::min(w, std::max(1, width - 2 * CAPTION_INDENT)), h};
    gtk_widget_size_allocate(caption, &a, -1);
  }
  if (GtkWidget* inside = GroupPart(group, INSIDE_KEY)) {
    int w = 0, h = 0;
    PlacedSize(inside, w, h);
    // The inside fills what the frame leaves, whatever size was requested for it; the bounds of 1
    // keep a tiny group from giving it a zero or negative size.
    const GtkAllocation a{FRAME_WIDTH, top, std::max(1, width - 2 * FRAME_WIDTH),
                          std::max(1, height - top - FRAME_WIDTH)};
    gtk_widget_size_allocate(inside, &a, -1);
  }
}

// The colour starts as the fallback, which therefore stands while there is no WidgetSet or when
// the call leaves it unchanged. Cairo wants parts from 0 to 1, so 0x99, which is 153, becomes 0.6.
void SetSource(cairo_t* cr, TThemeColor color, TColor fallback) {
  TColor rgb = fallback;
  if (WidgetSet) WidgetSet->GetThemeColor(color, rgb);
  cairo_set_source_rgb(cr, Red(rgb) / 255.0, Green(rgb) / 255.0, Blue(rgb) / 255.0);
}

// An etched line: the shadow, then the light one pixel in, through the
// caption's middle and broken where the caption is.
void GroupSnapshot(GtkWidget* group, GtkSnapshot* snapshot) {
  const int width = gtk_widget_get_width(group), height = gtk_widget_get_height(group);
  const int line = CaptionHeight(group) / 2;
  // Below this size the rectangles further down would have no positive width or height.
  if (width > 2 && height > line + 2) {
    const graphene_rect_t bounds = GRAPHENE_RECT_INIT(0, 0, static_cast<float>(width), static_cast<float>(height));
    const TCairoPtr cr(gtk_snapshot_append_cairo(snapshot, &bounds));
    GtkWidget* caption = GroupPart(group, CAPTION_KEY);
    if (caption && gtk_widget_get_visible(caption)) {
      // Under the even-odd rule the strip behind the caption, covered by both rectangles, falls
      // out of the clip. A caption 40 pixels wide at x 6 leaves a gap from 4 to 48, two pixels
      // more on either side, and the strip's height of line + 2 takes in the top rows of both the
      // shadow and the light.
      cairo_rectangle(cr.get(), 0, 0, width, height);
      cairo_rectangle(cr.get(), CAPTION_INDENT - 2, 0, gtk_widget_get_width(caption) + 4, line + 2);
      cairo_set_fill_rule(cr.get(), CAIRO_FILL_RULE_EVEN_ODD);
      cairo_clip(cr.get());
    }
    cairo_set_line_width(cr.get(), 1);
    SetSource(cr.get(), TThemeColor::Shadow, RGBToColor(0x99, 0xA8, 0xAC));
    // A one-pixel stroke centred on half a pixel fills exactly one row or column. At a width of
    // 100 the shadow's sides are centred on 0.5 and 98.5 and the light's on 1.5 and 99.5, so both
    // stay within the widget.
    cairo_rectangle(cr.get(), 0.5, line + 0.5, width - 2, height - line - 2);
    cairo_stroke(cr.get());
    SetSource(cr.get(), TThemeColor::Light, RGBToColor(0xFF, 0xFF, 0xFF));
    cairo_rectangle(cr.get(), 1.5, line + 1.5, width - 2, height - line - 2);
    cairo_stroke(cr.get());
  }
  // The toolkit's snapshot paints the children; without it the caption and the inside would not
  // show. It comes last so that they lie over the frame.
  GroupParentClass->snapshot(group, snapshot);
}

// The parts are forgotten before they are unparented, so code that runs during the unparenting
// gets null from GroupPart and not a widget on its way out.
void GroupDispose(GObject* object) {
  GtkWidget* group = GTK_WIDGET(object);
  g_object_set_data(object, CAPTION_KEY, nullptr);
  g_object_set_data(object, INSIDE_KEY, nullptr);
  while (GtkWidget* child = gtk_widget_get_first_child(group)) gtk_widget_unparent(child);
  G_OBJECT_CLASS(GroupParentClass)->dispose(object);
}

void GroupClassInit(gpointer klass, gpointer) {
  GroupParentClass = GTK_WIDGET_CLASS(g_type_class_peek_parent(klass));
  GtkWidgetClass* widget_class = GTK_WIDGET_CLASS(klass);
  widget_class->measure = GroupMeasure;
  widget_class->size_allocate = GroupAllocate;
  widget_class->snapshot = GroupSnapshot;
  G_OBJECT_CLASS(klass)->dispose = GroupDispose;
  gtk_widget_class_set_accessible_role(widget_class, GTK_ACCESSIBLE_ROLE_GROUP);
}

GType GroupBoxType() {
  static const GType type = g_type_register_static_simple(GTK_TYPE_WIDGET, "LclGroupBox", sizeof(GtkWidgetClass),
                                                          GroupClassInit, sizeof(GtkWidget), nullptr, GTypeFlags(0));
  return type;
}

// ---------------------------------------------------------------------------
// Custom-drawn controls

struct TCustomWidget {
  // The parent's instance must stay the first member: GObject and Custom cast the same pointer
  // between the two types.
  GtkWidget Parent;
  // Not owned. Null until NewCustomControlWidget fills it in, and again after
  // DetachCustomControlWidget.
  TCustomControl* Control;
};

GtkWidgetClass* CustomParentClass = nullptr;

GType CustomWidgetType();
TCustomWidget* Custom(gpointer widget) { return reinterpret_cast<TCustomWidget*>(widget); }
// Takes null for the widget as well, so callers need a single test of the result.
TCustomControl* ControlOf(gpointer widget) { return widget ? Custom(widget)->Control : nullptr; }

// Paints in the widget's own coordinates, with 0, 0 at its top left corner. The control is called
// inside GuardedCall because the caller is GTK's C code, through which no C++ exception may pass.
void CustomSnapshot(GtkWidget* widget, GtkSnapshot* snapshot) {
  TCustomControl* control = ControlOf(widget);
  const int width = gtk_widget_get_width(widget), height = gtk_widget_get_height(widget);
  if (!control || width <= 0 || height <= 0) return;
  const graphene_rect_t bounds = GRAPHENE_RECT_INIT(0, 0, static_cast<float>(width), static_cast<float>(height));
  const TCairoPtr cr(gtk_snapshot_append_cairo(snapshot, &bounds));
  GuardedCall([&] { control->PaintTo(cr.get()); });
}

// Leaves `out` untouched for other buttons, such as those for back and forward, so callers may
// read it only after a true result.
bool ToMouseButton(guint button, TMouseButton& out) {
  switch (button) {
    case 1: out = TMouseButton::mbLeft; return true;
    case 2: out = TMouseButton::mbMiddle; return true;
    case 3: out = TMouseButton::mbRight; return true;
    default: return false;
  }
}

// The pixel a pointer position is in. GTK 4 works a widget's position out
// in floating point, and 7 may come out as 6.99998.
int Pixel(double v) { return static_cast<int>(std::floor(v + 1e-3)); }

// A press is a drag gesture's start, its release the drag's end: unlike a
// click gesture, which gives up once the pointer strays, a drag follows the
// pointer until the button comes up, wherever that is, as the pointer grab
// of a press does on the other toolkits.
void OnDragBegin(GtkGestureDrag* drag, double x, double y, gpointer widget) {
  TCustomControl* control = ControlOf(widget);
  TMouseButton button;
  if (!control || !ToMouseButton(gtk_gesture_single_get_current_button(GTK_GESTURE_SINGLE(drag)), button)) return;
  // Claiming the press makes GTK cancel other gestures that follow it, such as those of the
  // widgets around this one. A press of a button the library does not know is left unclaimed.
  gtk_gesture_set_state(GTK_GESTURE(drag), GTK_EVENT_SEQUENCE_CLAIMED);
  control->HandleMousePress(
      button, ModifiersToShiftState(gtk_event_controller_get_current_event_state(GTK_EVENT_CONTROLLER(drag))), Pixel(x),
      Pixel(y));
}

// GTK reports the end as an offset from the start: a press at 10, 5 with an offset of 30, -8 is a
// release at 40, -3. Positions outside the widget, negative ones included, are passed on as they
// are.
void OnDragEnd(GtkGestureDrag* drag, double dx, double dy, gpointer widget) {
  TCustomControl* control = ControlOf(widget);
  TMouseButton button;
  if (!control || !ToMouseButton(gtk_gesture_single_get_current_button(GTK_GESTURE_SINGLE(drag)), button)) return;
  double x = 0, y = 0;
  gtk_gesture_drag_get_start_point(drag, &x, &y);
  control->HandleMouseRelease(
      button, ModifiersToShiftState(gtk_event_controller_get_current_event_state(GTK_EVENT_CONTROLLER(drag))),
      Pixel(x + dx), Pixel(y + dy));
}

// The only source of the control's mouse moves: they arrive while a button is held, since the
// motion controller is connected for entering and leaving alone.
void OnDragUpdate(GtkGestureDrag* drag, double dx, double dy, gpointer widget) {
  TCustomControl* control = ControlOf(widget);
  if (!control) return;
  double x = 0, y = 0;
  gtk_gesture_drag_get_start_point(drag, &x, &y);
  control->HandleMouseMove(
      ModifiersToShiftState(gtk_event_controller_get_current_event_state(GTK_EVENT_CONTROLLER(drag))), Pixel(x + dx),
      Pixel(y + dy));
}

void OnPointerEnter(GtkEventControllerMotion*, double, double, gpointer widget) {
  if (TCustomControl* control = ControlOf(widget)) control->HandleMouseEnter();
}

void OnPointerLeave(GtkEventControllerMotion*, gpointer widget) {
  if (TCustomControl* control = ControlOf(widget)) control->HandleMouseLeave();
}

// Every key reaches the control's key events; the keys it keeps stop
// there, the rest go on to the toolkit.
gboolean OnKeyPressed(GtkEventControllerKey*, guint keyval, guint, GdkModifierType state, gpointer widget) {
  TCustomControl* control = ControlOf(widget);
  return control && control->HandleKeyPress(KeyValToVirtualKey(keyval), ModifiersToShiftState(state));
}

// A notch of the wheel, up or down.
gboolean OnWheel(GtkEventControllerScroll* scroll, double, double dy, gpointer widget) {
  TCustomControl* control = ControlOf(widget);
  // An event without vertical movement is left to others. Otherwise only the sign of dy counts, so
  // a dy of 3 is still one step.
  if (!control || dy == 0) return FALSE;
  control->HandleMouseWheel(
      dy > 0 ? 1 : -1,
      ModifiersToShiftState(gtk_event_controller_get_current_event_state(GTK_EVENT_CONTROLLER(scroll))));
  return TRUE;
}

void OnKeyReleased(GtkEventControllerKey*, guint keyval, guint, GdkModifierType state, gpointer widget) {
  if (TCustomControl* control = ControlOf(widget))
    control->HandleKeyRelease(KeyValToVirtualKey(keyval), ModifiersToShiftState(state));
}

void OnFocusEnter(GtkEventControllerFocus*, gpointer widget) {
  if (TCustomControl* control = ControlOf(widget)) control->HandleFocusChange(true);
}

void OnFocusLeave(GtkEventControllerFocus*, gpointer widget) {
  if (TCustomControl* control = ControlOf(widget)) control->HandleFocusChange(false);
}

// The accessibility bus's "button.click": the core queues the click, or refuses it.
void ActivateClick(GtkWidget* widget, const char*, GVariant*) {
  if (TCustomControl* control = ControlOf(widget)) control->RequestAccessibleClick();
}

// The role is the control's, known once its constructor has run: it is set
// when the widget joins a window, before the toolkit describes it to anyone.
void CustomRoot(GtkWidget* widget) {
  if (TCustomControl* control = ControlOf(widget)) {
    const TAccessibleRole role = control->AccessibleRole();
    if (role != TAccessibleRole::Unknown) {
      GtkAccessibleRole current = GTK_ACCESSIBLE_ROLE_NONE;
      // The widget can join a window more than once. The role is written only where it differs,
      // because GTK takes no change of role once the accessible is in use.
      g_object_get(widget, "accessible-role", &current, nullptr);
      if (current != AccessibleRoleOf(role)) g_object_set(widget, "accessible-role", AccessibleRoleOf(role), nullptr);
    }
    // The states, name and value are sent here for the first time; later changes have to come
    // through the Notify functions. Whether the click is offered is read at this point only.
    if (role == TAccessibleRole::CheckItem)
      NotifyCustomControlStateChanged(widget, TAccessibleState::Checked, control->AccessibleChecked());
    if (role == TAccessibleRole::ToggleButton)
      NotifyCustomControlStateChanged(widget, TAccessibleState::Expanded, control->AccessibleExpanded());
    NotifyCustomControlNameChanged(widget);
    NotifyCustomControlValueChanged(widget);
    gtk_widget_action_set_enabled(widget, "button.click", control->HasAccessibleClick());
  }
  // The toolkit's part comes last, when the role and states are already in place.
  CustomParentClass->root(widget);
}

// Measuring is not overridden, so the widget's size comes from the request set on it. Nor is
// dispose: the widget makes no children, and the control is not its own to free.
void CustomClassInit(gpointer klass, gpointer) {
  CustomParentClass = GTK_WIDGET_CLASS(g_type_class_peek_parent(klass));
  GtkWidgetClass* widget_class = GTK_WIDGET_CLASS(klass);
  widget_class->snapshot = CustomSnapshot;
  widget_class->root = CustomRoot;
  gtk_widget_class_install_action(widget_class, "button.click", nullptr, ActivateClick);
}

// Runs inside g_object_new, before the control is known. The controllers are connected with the
// widget as their data, not the control, so they remain valid when the control is detached.
void CustomInit(GTypeInstance* instance, gpointer) {
  GtkWidget* widget = GTK_WIDGET(instance);
  Custom(widget)->Control = nullptr;
  gtk_widget_set_focusable(widget, TRUE);
  // Clips the painting to the widget, as a control may draw beyond its bounds.
  gtk_widget_set_overflow(widget, GTK_OVERFLOW_HIDDEN);

  GtkGesture* drag = gtk_gesture_drag_new();
  // Button 0 stands for any button; a gesture otherwise follows the primary one alone, and middle
  // and right presses would never reach ToMouseButton.
  gtk_gesture_single_set_button(GTK_GESTURE_SINGLE(drag), 0);
  ConnectSignal<&OnDragBegin>(drag, "drag-begin", widget);
  ConnectSignal<&OnDragEnd>(drag, "drag-end", widget);
  ConnectSignal<&OnDragUpdate>(drag, "drag-update", widget);
  // The widget takes over the controller's reference, here and for those below, so nothing is
  // released by hand.
  gtk_widget_add_controller(widget, GTK_EVENT_CONTROLLER(drag));

  GtkEventController* motion = gtk_event_controller_motion_new();
  ConnectSignal<&OnPointerEnter>(motion, "enter", widget);
  ConnectSignal<&OnPointerLeave>(motion, "leave", widget);
  gtk_widget_add_controller(widget, motion);

  // The discrete flag makes GTK report whole steps; without it a smooth device would send many
  // fractions of a notch, and OnWheel would count each as a full one.
  GtkEventController* wheel = gtk_event_controller_scroll_new(
      GtkEventControllerScrollFlags(GTK_EVENT_CONTROLLER_SCROLL_VERTICAL | GTK_EVENT_CONTROLLER_SCROLL_DISCRETE));
  ConnectSignal<&OnWheel>(wheel, "scroll", widget);
  gtk_widget_add_controller(widget, wheel);

  GtkEventController* keys = gtk_event_controller_key_new();
  ConnectSignal<&OnKeyPressed>(keys, "key-pressed", widget);
  ConnectSignal<&OnKeyReleased>(keys, "key-released", widget);
  gtk_widget_add_controller(widget, keys);

  GtkEventController* focus = gtk_event_controller_focus_new();
  ConnectSignal<&OnFocusEnter>(focus, "enter", widget);
  ConnectSignal<&OnFocusLeave>(focus, "leave", widget);
  gtk_widget_add_controller(widget, focus);
}

// The instance size is that of TCustomWidget, which gives Control its room behind the GtkWidget.
GType CustomWidgetType() {
  static const GType type =
      g_type_register_static_simple(GTK_TYPE_WIDGET, "LclCustomControl", sizeof(GtkWidgetClass), CustomClassInit,
                                    sizeof(TCustomWidget), CustomInit, GTypeFlags(0));
  return type;
}

// ---------------------------------------------------------------------------
// Items of radio and check groups

// GTK 4.8 offers the bus no action for a check button: the item's own
// "button.click" activates it as a click does.
void ActivateItem(GtkWidget* item, const char*, GVariant*) {
  // A disabled item must not be switched through the bus, just as it does not answer a click.
  if (gtk_widget_is_sensitive(item)) gtk_widget_activate(item);
}

void ItemClassInit(gpointer klass, gpointer) {
  gtk_widget_class_install_action(GTK_WIDGET_CLASS(klass), "button.click", nullptr, ActivateItem);
}

// The parent's sizes are asked of the type system at run time, and the item adds nothing to them.
// GObject refuses a type smaller than its parent.
GType ItemType() {
  static const GType type = [] {
    GTypeQuery query;
    g_type_query(GTK_TYPE_CHECK_BUTTON, &query);
    return g_type_register_static_simple(GTK_TYPE_CHECK_BUTTON, "LclGroupItem", query.class_size, ItemClassInit,
                                         query.instance_size, nullptr, GTypeFlags(0));
  }();
  return type;
}

// ---------------------------------------------------------------------------
// Painted pictures

struct TPaintedWidget {
  // First for the same reason as in TCustomWidget: the instance pointer is cast between the two
  // types.
  GtkWidget Parent;
  // GObject clears a new instance, so this is null until NewPaintedWidget sets it, and
  // PaintedSnapshot then paints nothing.
  TPaintFunction Paint;
  gpointer Target;
};

void PaintedSnapshot(GtkWidget* widget, GtkSnapshot* snapshot) {
  auto* self = reinterpret_cast<TPaintedWidget*>(widget);
  const int width = gtk_widget_get_width(widget), height = gtk_widget_get_height(widget);
  if (!self->Paint || width <= 0 || height <= 0) return;
  const graphene_rect_t bounds = GRAPHENE_RECT_INIT(0, 0, static_cast<float>(width), static_cast<float>(height));
  const TCairoPtr cr(gtk_snapshot_append_cairo(snapshot, &bounds));
  GuardedCall([&] { self->Paint(cr.get(), self->Target); });
}

void PaintedClassInit(gpointer klass, gpointer) { GTK_WIDGET_CLASS(klass)->snapshot = PaintedSnapshot; }

GType PaintedWidgetType() {
  static const GType type =
      g_type_register_static_simple(GTK_TYPE_WIDGET, "LclPainted", sizeof(GtkWidgetClass), PaintedClassInit,
                                    sizeof(TPaintedWidget), nullptr, GTypeFlags(0));
  return type;
}

}  // namespace

// Like the other constructors here, returns a floating reference, which the parent takes over when
// the widget is put into it.
GtkWidget* NewClientArea() { return GTK_WIDGET(g_object_new(ClientAreaType(), nullptr)); }

// The place is stored before the child gets its parent, so the first layout already finds it. The
// child must not have a parent yet.
void ClientAreaPut(GtkWidget* area, GtkWidget* child, int x, int y) {
  g_object_set_data(G_OBJECT(child), X_KEY, GINT_TO_POINTER(x));
  g_object_set_data(G_OBJECT(child), Y_KEY, GINT_TO_POINTER(y));
  gtk_widget_set_parent(child, area);
}

bool ClientAreaMove(GtkWidget* area, GtkWidget* child, int x, int y) {
  // An unchanged place queues no new layout, so callers may repeat a position freely.
  if (Placed(child, X_KEY) == x && Placed(child, Y_KEY) == y) return false;
  g_object_set_data(G_OBJECT(child), X_KEY, GINT_TO_POINTER(x));
  g_object_set_data(G_OBJECT(child), Y_KEY, GINT_TO_POINTER(y));
  gtk_widget_queue_allocate(area);
  return true;
}

// Copies the caller's vector. Setting the data again runs the destroy function on the former
// chain, so the chain can be replaced at any time without a leak.
void ClientAreaSetFocusChain(GtkWidget* area, const std::vector<GtkWidget*>& chain) {
  g_object_set_data_full(G_OBJECT(area), CHAIN_KEY, new std::vector<GtkWidget*>(chain),
                         [](gpointer p) { delete static_cast<std::vector<GtkWidget*>*>(p); });
}

GtkWidget* NewItemBox(int spacing) {
  GtkWidget* box = GTK_WIDGET(g_object_new(ItemBoxType(), nullptr));
  g_object_set_data(G_OBJECT(box), SPACING_KEY, GINT_TO_POINTER(spacing));
  return box;
}

GtkWidget* NewGroupBox() { return GTK_WIDGET(g_object_new(GroupBoxType(), nullptr)); }

// The label is made on the first call and kept from then on; an empty or null caption only hides
// it, which makes CaptionHeight 0 and moves the inside up to the frame.
void GroupBoxSetCaption(GtkWidget* group, const char* caption) {
  GtkWidget* label = GroupPart(group, CAPTION_KEY);
  if (!label) {
    label = gtk_label_new(nullptr);
    PaintTextOnlyWithFonts(label);
    gtk_widget_set_parent(label, group);
    g_object_set_data(G_OBJECT(group), CAPTION_KEY, label);
  }
  gtk_label_set_text_with_mnemonic(GTK_LABEL(label), caption ? caption : "");
  gtk_widget_set_visible(label, caption && *caption);
  // The label's text is read back because it comes without the mnemonic's underscore: "_Size" is
  // told to the bus as "Size".
  gtk_accessible_update_property(GTK_ACCESSIBLE(group), GTK_ACCESSIBLE_PROPERTY_LABEL,
                                 gtk_label_get_text(GTK_LABEL(label)), -1);
  // The caption's height decides where the inside begins, so the group has to be measured anew and
  // not just repainted.
  gtk_widget_queue_resize(group);
}

void GroupBoxSetInside(GtkWidget* group, GtkWidget* inside) {
  gtk_widget_set_parent(inside, group);
  g_object_set_data(G_OBJECT(group), INSIDE_KEY, inside);
}

bool IsGroupBox(GtkWidget* widget) { return G_TYPE_CHECK_INSTANCE_TYPE(widget, GroupBoxType()); }

// The box keeps a bare pointer, which ItemBoxFocus follows on a focus move. It must be set to
// null, or the box be gone, before the group is destroyed.
void ItemBoxSetRadioGroup(GtkWidget* box, TRadioGroup* group) { g_object_set_data(G_OBJECT(box), GROUP_KEY, group); }

// The control is not owned and must be detached before it is destroyed, since GTK may keep the
// widget alive longer and still send it events.
GtkWidget* NewCustomControlWidget(TCustomControl* control) {
  GtkWidget* widget = GTK_WIDGET(g_object_new(CustomWidgetType(), nullptr));
  Custom(widget)->Control = control;
  return widget;
}

void DetachCustomControlWidget(GtkWidget* widget) { Custom(widget)->Control = nullptr; }

// Does nothing for a null or detached widget.
void NotifyCustomControlNameChanged(GtkWidget* widget) {
  if (TCustomControl* control = ControlOf(widget))
    gtk_accessible_update_property(GTK_ACCESSIBLE(widget), GTK_ACCESSIBLE_PROPERTY_LABEL,
                                   control->AccessibleName().c_str(), -1);
}

void NotifyCustomControlValueChanged(GtkWidget* widget) {
  TCustomControl* control = ControlOf(widget);
  int value = 0, minimum = 0, maximum = 0;
  // A control that reports no value leaves the accessible without a range.
  if (!control || !control->AccessibleValue(value, minimum, maximum)) return;
  // The arguments are variadic and GTK reads these properties as doubles; an int passed without
  // the conversion would be misread. Range and value go in one call, so that they change together.
  gtk_accessible_update_property(GTK_ACCESSIBLE(widget), GTK_ACCESSIBLE_PROPERTY_VALUE_MIN, double(minimum),
                                 GTK_ACCESSIBLE_PROPERTY_VALUE_MAX, double(maximum), GTK_ACCESSIBLE_PROPERTY_VALUE_NOW,
                                 double(value), -1);
}

// Works on the widget alone and takes the value from the caller, so unlike the two functions above
// it does not ask for the control. Pressed and checked are tristates in GTK, while expanded is a
// plain boolean, hence the different constants.
void NotifyCustomControlStateChanged(GtkWidget* widget, TAccessibleState state, bool value) {
  switch (state) {
    case TAccessibleState::Pressed:
      gtk_accessible_update_state(GTK_ACCESSIBLE(widget), GTK_ACCESSIBLE_STATE_PRESSED,
                                  value ? GTK_ACCESSIBLE_TRISTATE_TRUE : GTK_ACCESSIBLE_TRISTATE_FALSE, -1);
      break;
    case TAccessibleState::Checked:
      gtk_accessible_update_state(GTK_ACCESSIBLE(widget), GTK_ACCESSIBLE_STATE_CHECKED,
                                  value ? GTK_ACCESSIBLE_TRISTATE_TRUE : GTK_ACCESSIBLE_TRISTATE_FALSE, -1);
      break;
    case TAccessibleState::Expanded:
      gtk_accessible_update_state(GTK_ACCESSIBLE(widget), GTK_ACCESSIBLE_STATE_EXPANDED, value ? TRUE : FALSE, -1);
      break;
    // GTK 4.8 has no armed state, and tells the focus itself.
    case TAccessibleState::Armed:
    case TAccessibleState::Focused: break;
  }
}

GtkWidget* NewGroupItem(const char* mnemonicText) {
  GtkWidget* item = GTK_WIDGET(g_object_new(ItemType(), "label", mnemonicText, "use-underline", TRUE, nullptr));
  // Comes after the construction with a label, as only children that exist by then are reached.
  PaintTextOnlyWithFonts(item);
  return item;
}

// Looks for fonts once, at the call, and then goes down the tree, so it has to be called after a
// widget's content is built. Opacity is used instead of hiding, so that the text keeps its room in
// the layout.
void PaintTextOnlyWithFonts(GtkWidget* widget) {
  if (FontsAvailable(gtk_widget_get_pango_context(widget))) return;
  if (GTK_IS_LABEL(widget) || GTK_IS_TEXT(widget)) {
    gtk_widget_set_opacity(widget, 0);
    return;
  }
  for (GtkWidget* c = gtk_widget_get_first_child(widget); c; c = gtk_widget_get_next_sibling(c))
    PaintTextOnlyWithFonts(c);
}

// The target is handed to `paint` as it is and is not owned; it must stay valid for as long as the
// widget can be painted.
GtkWidget* NewPaintedWidget(TPaintFunction paint, gpointer target) {
  GtkWidget* widget = GTK_WIDGET(g_object_new(PaintedWidgetType(), nullptr));
  auto* self = reinterpret_cast<TPaintedWidget*>(widget);
  self->Paint = paint;
  self->Target = target;
  return widget;
}

GtkAccessibleRole AccessibleRoleOf(TAccessibleRole role) {
  switch (role) {
    case TAccessibleRole::Unknown: return GTK_ACCESSIBLE_ROLE_GENERIC;
    case TAccessibleRole::PushButton: return GTK_ACCESSIBLE_ROLE_BUTTON;
    case TAccessibleRole::Label: return GTK_ACCESSIBLE_ROLE_LABEL;
    case TAccessibleRole::Alert: return GTK_ACCESSIBLE_ROLE_ALERT;
    case TAccessibleRole::Icon: return GTK_ACCESSIBLE_ROLE_IMG;
    case TAccessibleRole::RadioItem: return GTK_ACCESSIBLE_ROLE_RADIO;
    case TAccessibleRole::CheckItem: return GTK_ACCESSIBLE_ROLE_CHECKBOX;
    case TAccessibleRole::Text: return GTK_ACCESSIBLE_ROLE_TEXT_BOX;
    // GTK 4.8 has no toggle button role: a button with the expanded state, as its expander.
    case TAccessibleRole::ToggleButton: return GTK_ACCESSIBLE_ROLE_BUTTON;
    case TAccessibleRole::ScrollBar: return GTK_ACCESSIBLE_ROLE_SCROLLBAR;
  }
  // Reached only by a value outside the enumeration, as the switch returns for the roles it lists.
  return GTK_ACCESSIBLE_ROLE_GENERIC;
}

// The relation is set as a whole: a second call replaces the describer given by the first.
void DescribeBy(GtkWidget* widget, GtkWidget* describer) {
  // A list of references ends with null.
  gtk_accessible_update_relation(GTK_ACCESSIBLE(widget), GTK_ACCESSIBLE_RELATION_DESCRIBED_BY, describer, nullptr, -1);
}
