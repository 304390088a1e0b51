#include "lcl/interfaces/gtk2-gtk3/gtkaccessible.h"

#include <algorithm>

#if GTK_MAJOR_VERSION >= 3
#include <gtk/gtk-a11y.h>
#endif

#include "lcl/customdrawn/customcontrol.h"
#include "lcl/interfaces/gtk2-gtk3/gtkcustomarea.h"
#include "lcl/support/exceptionhandling.h"
#include "lcl/text/utf8text.h"

namespace {

// Object data: on the widget, the control it shows; on the accessible, the
// last name handed out (ATK returns names it keeps).
constexpr char CONTROL_KEY[] = "lcl-custom-control";
constexpr char ACCESSIBLE_KEY[] = "lcl-custom-control-accessible";
constexpr char NAME_KEY[] = "lcl-accessible-name";
constexpr char CLICK_ACTION[] = "click";
// On an accessible: how its text changes are presented, when not Off.
constexpr char LIVE_KEY[] = "lcl-accessible-live";

gpointer AccessibleParentClass = nullptr;

// ---- Widget and control of an accessible

TCustomControl* ControlOfWidget(GtkWidget* widget) {
  return widget ? static_cast<TCustomControl*>(g_object_get_data(G_OBJECT(widget), CONTROL_KEY)) : nullptr;
}

// Null once the widget is destroyed or its control has gone.
TCustomControl* ControlOf(gpointer accessible) {
  return ControlOfWidget(gtk_accessible_get_widget(GTK_ACCESSIBLE(accessible)));
}

// The accessible of the widget only when someone already asked for it; the
// widget keeps it alive as long as itself.
AtkObject* ExistingAccessible(GtkWidget* widget) {
  return static_cast<AtkObject*>(g_object_get_data(G_OBJECT(widget), ACCESSIBLE_KEY));
}

// ---- AtkObject

AtkObjectClass* ParentObjectClass() { return ATK_OBJECT_CLASS(AccessibleParentClass); }

AtkRole GetRole(AtkObject* accessible) {
  if (TCustomControl* control = ControlOf(accessible))
    if (control->AccessibleRole() != TAccessibleRole::Unknown) return AtkRoleOf(control->AccessibleRole());
  return ParentObjectClass()->get_role(accessible);
}

// A name set from outside wins; otherwise the control's, kept on the
// accessible until the next call because ATK hands out borrowed strings.
const gchar* GetName(AtkObject* accessible) {
  TCustomControl* control = ControlOf(accessible);
  if (accessible->name || !control) return ParentObjectClass()->get_name(accessible);
  g_object_set_data_full(G_OBJECT(accessible), NAME_KEY, g_strdup(control->AccessibleName().c_str()), g_free);
  return static_cast<const gchar*>(g_object_get_data(G_OBJECT(accessible), NAME_KEY));
}

AtkStateSet* RefStateSet(AtkObject* accessible) {
  AtkStateSet* states = ParentObjectClass()->ref_state_set(accessible);
  TCustomControl* control = ControlOf(accessible);
  if (control && control->AccessiblePressed()) {
    atk_state_set_add_state(states, ATK_STATE_PRESSED);
    atk_state_set_add_state(states, ATK_STATE_ARMED);
  }
  if (control && control->AccessibleRole() == TAccessibleRole::CheckItem)
    atk_state_set_add_state(states, ATK_STATE_CHECKABLE);
  if (control && control->AccessibleChecked()) atk_state_set_add_state(states, ATK_STATE_CHECKED);
  if (control && control->AccessibleRole() == TAccessibleRole::ToggleButton)
    atk_state_set_add_state(states, ATK_STATE_EXPANDABLE);
  if (control && control->AccessibleExpanded()) atk_state_set_add_state(states, ATK_STATE_EXPANDED);
  return states;
}

void ClassInit(gpointer klass, gpointer) {
  AccessibleParentClass = g_type_class_peek_parent(klass);
  AtkObjectClass* object_class = ATK_OBJECT_CLASS(klass);
  object_class->get_role = GetRole;
  object_class->get_name = GetName;
  object_class->ref_state_set = RefStateSet;
}

// ---- AtkAction

// The core queues the click, or refuses it.
gboolean DoAction(AtkAction* action, gint i) {
  TCustomControl* control = ControlOf(action);
  return i == 0 && control && control->RequestAccessibleClick();
}

gint GetNActions(AtkAction* action) {
  TCustomControl* control = ControlOf(action);
  return control && control->HasAccessibleClick() ? 1 : 0;
}

const gchar* GetActionName(AtkAction* action, gint i) {
  return i == 0 && GetNActions(action) == 1 ? CLICK_ACTION : nullptr;
}

const gchar* GetActionDescription(AtkAction* action, gint i) {
  return i == 0 && GetNActions(action) == 1 ? "Clicks the button" : nullptr;
}

void ActionInit(gpointer iface, gpointer) {
  auto* a = static_cast<AtkActionIface*>(iface);
  a->do_action = DoAction;
  a->get_n_actions = GetNActions;
  a->get_name = GetActionName;
  a->get_localized_name = GetActionName;
  a->get_description = GetActionDescription;
}

// ---- AtkValue: a control's value on its range (a scroll bar's position)

// The control's value (0), minimum (1) or maximum (2); 0 without one.
void SetValue(AtkValue* v, int which, GValue* out) {
  int value = 0, minimum = 0, maximum = 0;
  TCustomControl* control = ControlOf(v);
  if (control && !control->AccessibleValue(value, minimum, maximum)) value = minimum = maximum = 0;
  g_value_init(out, G_TYPE_DOUBLE);
  g_value_set_double(out, which == 0 ? value : which == 1 ? minimum : maximum);
}

void ValueInit(gpointer iface, gpointer) {
  auto* v = static_cast<AtkValueIface*>(iface);
  v->get_current_value = [](AtkValue* value, GValue* out) { SetValue(value, 0, out); };
  v->get_minimum_value = [](AtkValue* value, GValue* out) { SetValue(value, 1, out); };
  v->get_maximum_value = [](AtkValue* value, GValue* out) { SetValue(value, 2, out); };
}

// ---- AtkText: the text as one line of characters

gint CharacterCount(const std::string& text) { return static_cast<gint>(g_utf8_strlen(text.c_str(), -1)); }

// Characters [start, end) of the text; end -1 is its end.
gchar* Substring(const std::string& text, gint start, gint end) {
  const gint count = CharacterCount(text);
  start = std::clamp(start, 0, count);
  end = end < 0 ? count : std::clamp(end, start, count);
  return g_utf8_substring(text.c_str(), start, end);
}

gchar* GetText(AtkText* t, gint start, gint end) {
  TCustomControl* control = ControlOf(t);
  return Substring(control ? control->AccessibleText().str() : std::string(), start, end);
}

gint GetCharacterCount(AtkText* t) {
  TCustomControl* control = ControlOf(t);
  return control ? CharacterCount(control->AccessibleText().str()) : 0;
}

gunichar GetCharacterAtOffset(AtkText* t, gint offset) {
  TCustomControl* control = ControlOf(t);
  if (!control) return 0;
  const std::string text = control->AccessibleText().str();
  if (offset < 0 || offset >= CharacterCount(text)) return 0;
  return g_utf8_get_char(g_utf8_offset_to_pointer(text.c_str(), offset));
}

// A character is its own unit; a word, sentence or line is the whole text,
// which is drawn on one line. `shift` picks the unit before (-1), at (0) or
// after (1) the offset.
gchar* TextAround(AtkText* t, gint offset, AtkTextBoundary boundary, int shift, gint* start, gint* end) {
  TCustomControl* control = ControlOf(t);
  const std::string text = control ? control->AccessibleText().str() : std::string();
  const gint count = CharacterCount(text);
  if (boundary == ATK_TEXT_BOUNDARY_CHAR) {
    *start = std::clamp(offset + shift, 0, count);
    *end = std::clamp(offset + shift + 1, *start, count);
  } else {
    *start = shift > 0 ? count : 0;
    *end = shift < 0 ? 0 : count;
  }
  return Substring(text, *start, *end);
}

gchar* GetTextBefore(AtkText* t, gint offset, AtkTextBoundary b, gint* start, gint* end) {
  return TextAround(t, offset, b, -1, start, end);
}
gchar* GetTextAt(AtkText* t, gint offset, AtkTextBoundary b, gint* start, gint* end) {
  return TextAround(t, offset, b, 0, start, end);
}
gchar* GetTextAfter(AtkText* t, gint offset, AtkTextBoundary b, gint* start, gint* end) {
  return TextAround(t, offset, b, 1, start, end);
}

gint GetCaretOffset(AtkText*) { return -1; }

// Characters [start, end) as the control paints them, in `coords`: from
// the control's own text layout, placed where its accessible lies; nothing
// for characters that do not show.
void RangeRect(AtkText* t, gint start, gint end, AtkCoordType coords, gint* x, gint* y, gint* width, gint* height) {
  *x = *y = *width = *height = 0;
  TCustomControl* control = ControlOf(t);
  if (!control) return;
  const TRect range = control->AccessibleRangeBounds(start, end);
  if (range.Width() <= 0 || range.Height() <= 0) return;
  gint left = 0, top = 0, w = 0, h = 0;
  atk_component_get_extents(ATK_COMPONENT(t), &left, &top, &w, &h, coords);
  *x = left + range.Left;
  *y = top + range.Top;
  *width = range.Width();
  *height = range.Height();
}

void GetCharacterExtents(AtkText* t, gint offset, gint* x, gint* y, gint* width, gint* height, AtkCoordType coords) {
  RangeRect(t, offset, offset + 1, coords, x, y, width, height);
}

void GetRangeExtents(AtkText* t, gint start, gint end, AtkCoordType coords, AtkTextRectangle* rect) {
  RangeRect(t, start, end, coords, &rect->x, &rect->y, &rect->width, &rect->height);
}

void TextInit(gpointer iface, gpointer) {
  auto* t = static_cast<AtkTextIface*>(iface);
  t->get_text = GetText;
  t->get_character_count = GetCharacterCount;
  t->get_character_at_offset = GetCharacterAtOffset;
  t->get_text_before_offset = GetTextBefore;
  t->get_text_at_offset = GetTextAt;
  t->get_text_after_offset = GetTextAfter;
  t->get_caret_offset = GetCaretOffset;
  t->get_character_extents = GetCharacterExtents;
  t->get_range_extents = GetRangeExtents;
}

// ---- Object attributes: the live region's

using AttributesFunc = AtkAttributeSet* (*)(AtkObject*);

GQuark OwnAttributesQuark() {
  static const GQuark quark = g_quark_from_static_string("lcl-own-get-attributes");
  return quark;
}

// Null for Off: the toolkit's attributes stand alone.
const char* LiveValue(TAccessibleLive live) {
  switch (live) {
    case TAccessibleLive::Off: return nullptr;
    case TAccessibleLive::Polite: return "polite";
  }
  return nullptr;
}

AtkAttributeSet* WithAttribute(AtkAttributeSet* set, const char* name, const char* value) {
  auto* attribute = g_new(AtkAttribute, 1);
  attribute->name = g_strdup(name);
  attribute->value = g_strdup(value);
  return g_slist_append(set, attribute);
}

// The class's own answer, kept on the nearest type whose class was hooked.
AtkAttributeSet* OwnAttributes(AtkObject* accessible) {
  for (GType type = G_OBJECT_TYPE(accessible); type; type = g_type_parent(type))
    if (gpointer own = g_type_get_qdata(type, OwnAttributesQuark()))
      return reinterpret_cast<AttributesFunc>(own)(accessible);
  return nullptr;
}

// A region whose every change is read whole: "mr= 7", not "7".
AtkAttributeSet* GetAttributes(AtkObject* accessible) {
  AtkAttributeSet* set = OwnAttributes(accessible);
  if (const auto* live = static_cast<const char*>(g_object_get_data(G_OBJECT(accessible), LIVE_KEY))) {
    set = WithAttribute(set, "live", live);
    set = WithAttribute(set, "container-live", live);
    set = WithAttribute(set, "atomic", "true");
    set = WithAttribute(set, "container-atomic", "true");
  }
  return set;
}

// The toolkit makes the accessibles of its own widgets: their class answers
// for the live ones once, and for every other object as before.
void HookAttributes(AtkObjectClass* klass) {
  if (klass->get_attributes == GetAttributes) return;
  g_type_set_qdata(G_TYPE_FROM_CLASS(klass), OwnAttributesQuark(), reinterpret_cast<gpointer>(klass->get_attributes));
  klass->get_attributes = GetAttributes;
}

// ---- Types and factory

// Adds what the control answers to a type derived from `parent`.
GType RegisterAccessibleType(GType parent) {
  GTypeQuery query;
  g_type_query(parent, &query);
  GTypeInfo info{};
  info.class_size = static_cast<guint16>(query.class_size);
  info.class_init = ClassInit;
  info.instance_size = static_cast<guint16>(query.instance_size);
  const GType t = g_type_register_static(parent, "LclCustomControlAccessible", &info, GTypeFlags(0));
  const GInterfaceInfo action{ActionInit, nullptr, nullptr};
  g_type_add_interface_static(t, ATK_TYPE_ACTION, &action);
  const GInterfaceInfo text{TextInit, nullptr, nullptr};
  g_type_add_interface_static(t, ATK_TYPE_TEXT, &text);
  const GInterfaceInfo value{ValueInit, nullptr, nullptr};
  g_type_add_interface_static(t, ATK_TYPE_VALUE, &value);
  return t;
}

#if GTK_MAJOR_VERSION == 2
// Derived from what the toolkit's bridge makes for a drawing area, so that
// place, size, focus and the other states and their events stay the
// bridge's. Without a bridge loaded there is nothing to derive from: 0.
GType AccessibleType() {
  static const GType type = [] {
    AtkObjectFactory* factory = atk_registry_get_factory(atk_get_default_registry(), GTK_TYPE_DRAWING_AREA);
    const GType parent = factory ? atk_object_factory_get_accessible_type(factory) : G_TYPE_INVALID;
    if (parent == G_TYPE_INVALID || !g_type_is_a(parent, GTK_TYPE_ACCESSIBLE)) return G_TYPE_INVALID;
    return RegisterAccessibleType(parent);
  }();
  return type;
}

AtkObject* CreateAccessible(GObject* widget) {
  AtkObject* accessible = ATK_OBJECT(g_object_new(AccessibleType(), nullptr));
  atk_object_initialize(accessible, widget);
  g_object_set_data(widget, ACCESSIBLE_KEY, accessible);
  return accessible;
}

GType FactoryAccessibleType() { return AccessibleType(); }

void FactoryClassInit(gpointer klass, gpointer) {
  AtkObjectFactoryClass* factory_class = ATK_OBJECT_FACTORY_CLASS(klass);
  factory_class->create_accessible = CreateAccessible;
  factory_class->get_accessible_type = FactoryAccessibleType;
}

GType FactoryType() {
  static const GType type = g_type_register_static_simple(ATK_TYPE_OBJECT_FACTORY, "LclCustomControlAccessibleFactory",
                                                          sizeof(AtkObjectFactoryClass), FactoryClassInit,
                                                          sizeof(AtkObjectFactory), nullptr, GTypeFlags(0));
  return type;
}

// Whether a bridge is loaded and our accessibles are made.
bool RegisterFactoryOnce() {
  static const bool registered = [] {
    if (AccessibleType() == G_TYPE_INVALID) return false;
    atk_registry_set_factory_type(atk_get_default_registry(), CustomAreaType(), FactoryType());
    return true;
  }();
  return registered;
}

void RememberAccessible(GtkWidget*) {}
#else
// GTK 3 makes every widget's accessible itself, of the type its class names:
// derived from the toolkit's own for widgets, as a drawing area's is. The
// answer says whether anyone will listen: GTK 3 leaves its bridge out, as
// it does, when NO_AT_BRIDGE is 1.
bool RegisterFactoryOnce() {
  static const bool listened = [] {
    auto* klass = static_cast<GtkWidgetClass*>(g_type_class_ref(CustomAreaType()));
    gtk_widget_class_set_accessible_type(klass, RegisterAccessibleType(GTK_TYPE_WIDGET_ACCESSIBLE));
    g_type_class_unref(klass);
    return g_strcmp0(g_getenv("NO_AT_BRIDGE"), "1") != 0;
  }();
  return listened;
}

void RememberAccessible(GtkWidget* widget) {
  g_object_set_data(G_OBJECT(widget), ACCESSIBLE_KEY, gtk_widget_get_accessible(widget));
}
#endif

}  // namespace

GtkWidget* NewCustomControlWidget(TCustomControl* control) {
  const bool accessible = RegisterFactoryOnce();
  GtkWidget* widget = GTK_WIDGET(g_object_new(CustomAreaType(), nullptr));
  g_object_set_data(G_OBJECT(widget), CONTROL_KEY, control);
  // The bridge reports focus changes only of widgets whose accessible
  // exists: made on demand, a dialog's first focused button would go
  // unannounced. It asks the control only later, once that is complete.
  if (accessible) {
    gtk_widget_get_accessible(widget);
    RememberAccessible(widget);
  }
  return widget;
}

void DetachCustomControlWidget(GtkWidget* widget) { g_object_set_data(G_OBJECT(widget), CONTROL_KEY, nullptr); }

void NotifyAccessibleNameChanged(GtkWidget* widget) {
  AtkObject* accessible = ExistingAccessible(widget);
  // A name set from outside does not follow the control.
  if (accessible && !accessible->name) g_object_notify(G_OBJECT(accessible), "accessible-name");
}

void NotifyAccessibleStateChanged(GtkWidget* widget, TAccessibleState state, bool value) {
  if (AtkObject* accessible = ExistingAccessible(widget))
    atk_object_notify_state_change(accessible, AtkStateOf(state), value);
}

void NotifyAccessibleValueChanged(GtkWidget* widget) {
  if (AtkObject* accessible = ExistingAccessible(widget)) g_object_notify(G_OBJECT(accessible), "accessible-value");
}

void SetAccessibleName(GtkWidget* widget, const TUtf8Text& name) {
  atk_object_set_name(gtk_widget_get_accessible(widget), name.c_str());
}

void SetAccessibleRole(GtkWidget* widget, TAccessibleRole role) {
  atk_object_set_role(gtk_widget_get_accessible(widget), AtkRoleOf(role));
}

void SetAccessibleDescription(GtkWidget* widget, const TUtf8Text& description) {
  atk_object_set_description(gtk_widget_get_accessible(widget), description.c_str());
}

// The relations hold their targets weakly; adding one twice keeps one.
void SetAccessibleDescribedBy(GtkWidget* widget, GtkWidget* describer) {
  AtkObject* described = gtk_widget_get_accessible(widget);
  AtkObject* description = gtk_widget_get_accessible(describer);
  atk_object_add_relationship(described, ATK_RELATION_DESCRIBED_BY, description);
  atk_object_add_relationship(description, ATK_RELATION_DESCRIPTION_FOR, described);
}

#if GTK_MAJOR_VERSION == 2
namespace {
// GTK+ 2's accessibility layer tells that a window became active only after
// its focused control has said it is focused, and never as a window
// activation: a screen reader then named the control but not the window
// it is in. The activation is told as the window gets the focus, before
// the toolkit hands that on to the control.
gboolean TellActivation(GtkWidget* window, GdkEventFocus*, gpointer) {
  AtkObject* accessible = gtk_widget_get_accessible(window);
  if (g_signal_lookup("activate", G_OBJECT_TYPE(accessible)) != 0) g_signal_emit_by_name(accessible, "activate");
  return FALSE;
}
}  // namespace

// Without a bridge nobody would hear it.
void AnnounceActivationFirst(GtkWindow* window) {
  if (RegisterFactoryOnce()) g_signal_connect(window, "focus-in-event", G_CALLBACK(TellActivation), nullptr);
}
#else
// GTK 3 tells the activation first itself.
void AnnounceActivationFirst(GtkWindow*) {}
#endif

void SetAccessibleLive(GtkWidget* widget, TAccessibleLive live) {
  AtkObject* accessible = gtk_widget_get_accessible(widget);
  HookAttributes(ATK_OBJECT_GET_CLASS(accessible));
  g_object_set_data(G_OBJECT(accessible), LIVE_KEY, const_cast<char*>(LiveValue(live)));
}

AtkRole AtkRoleOf(TAccessibleRole role) {
  switch (role) {
    case TAccessibleRole::Unknown: return ATK_ROLE_UNKNOWN;
    case TAccessibleRole::PushButton: return ATK_ROLE_PUSH_BUTTON;
    case TAccessibleRole::Label: return ATK_ROLE_LABEL;
    case TAccessibleRole::Alert: return ATK_ROLE_ALERT;
    case TAccessibleRole::Icon: return ATK_ROLE_ICON;
    case TAccessibleRole::RadioItem: return ATK_ROLE_RADIO_BUTTON;
    case TAccessibleRole::CheckItem: return ATK_ROLE_CHECK_BOX;
    case TAccessibleRole::Text: return ATK_ROLE_TEXT;
    case TAccessibleRole::ToggleButton: return ATK_ROLE_TOGGLE_BUTTON;
    case TAccessibleRole::ScrollBar: return ATK_ROLE_SCROLL_BAR;
  }
  return ATK_ROLE_UNKNOWN;
}

AtkStateType AtkStateOf(TAccessibleState state) {
  switch (state) {
    case TAccessibleState::Pressed: return ATK_STATE_PRESSED;
    case TAccessibleState::Armed: return ATK_STATE_ARMED;
    case TAccessibleState::Focused: return ATK_STATE_FOCUSED;
    case TAccessibleState::Checked: return ATK_STATE_CHECKED;
    case TAccessibleState::Expanded: return ATK_STATE_EXPANDED;
  }
  return ATK_STATE_INVALID;
}
