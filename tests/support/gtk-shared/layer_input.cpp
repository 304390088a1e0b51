// The layer tests' input in GDK's events, for every GTK layer: each sends
// them through its own support/gdk_input.h (made-up events on GTK+ 2 and
// GTK 3, XTEST and event controllers on GTK 4).
#include "support/layer_input.h"

#include <gdk/gdkkeysyms.h>

#include <vector>

#include "lcl/components/controls.h"
#include "lcl/interfaces/gtk-shared/gtkshownprompt.h"
#include "support/gdk_input.h"
#include "support/toolkit_handles.h"

const TLayerInputFacts kLayerInputFacts = {
    .TabLeftToToolkit = true,
    .PromptRowsKeepCaptionsWhole = GTK_MAJOR_VERSION < 4,
};

namespace {

GtkWidget* WidgetOf(TControl* control) { return GtkOf(control->Widget()); }

// Buttons 1 to 3 follow X's numbering; Back is 8 because X uses 4 to 7 for the scroll wheel.
guint ButtonNumber(TTestButton button) {
  switch (button) {
    case TTestButton::Left: return 1;
    case TTestButton::Middle: return 2;
    case TTestButton::Right: return 3;
    case TTestButton::Back: return 8;
  }
  return 0;
}

guint StateOf(TShiftState held) {
  guint state = 0;
  if (held & ssShift) state |= GDK_SHIFT_MASK;
  if (held & ssCtrl) state |= GDK_CONTROL_MASK;
  if (held & ssAlt) state |= GDK_MOD1_MASK;
  return state;
}

// The keyval alone is chosen here. Shift+Tab has a keyval of its own, and its Shift bit is set
// only if the caller also passes ssShift in `held`.
guint KeyvalOf(TTestKey key) {
  switch (key) {
    case TTestKey::Space: return GDK_KEY_space;
    case TTestKey::Return: return GDK_KEY_Return;
    case TTestKey::KeypadEnter: return GDK_KEY_KP_Enter;
    case TTestKey::Tab: return GDK_KEY_Tab;
    case TTestKey::ShiftTab: return GDK_KEY_ISO_Left_Tab;
    case TTestKey::LetterA: return GDK_KEY_a;
    case TTestKey::LetterC: return GDK_KEY_c;
    case TTestKey::Escape: return GDK_KEY_Escape;
    case TTestKey::Menu: return GDK_KEY_Menu;
  }
  return GDK_KEY_VoidSymbol;
}

}  // namespace

void SendPointerButton(TControl* control, bool press, TTestButton button, int x, int y, TShiftState held) {
  DispatchButton(WidgetOf(control), press ? GDK_BUTTON_PRESS : GDK_BUTTON_RELEASE, ButtonNumber(button), x, y,
                 StateOf(held));
}

void SendPointerClick(TControl* control) { SendClick(WidgetOf(control)); }

void SendSecondClick(TControl* control, int x, int y) {
  GtkWidget* w = WidgetOf(control);
  DispatchButton(w, GDK_BUTTON_PRESS, 1, x, y);
  // The state says button 1 is already down, because the plain press just before it pressed it.
  DispatchButton(w, GDK_2BUTTON_PRESS, 1, x, y, GDK_BUTTON1_MASK);
  DispatchButton(w, GDK_BUTTON_RELEASE, 1, x, y);
}

bool SendTestKey(TControl* control, bool press, TTestKey key, TShiftState held) {
  return SendKey(WidgetOf(control), press, KeyvalOf(key), StateOf(held));
}

void SendPointerCrossing(TControl* control, bool enter) { DispatchCrossing(WidgetOf(control), enter); }

void SendFocus(TControl* control, bool in) { SendFocusChange(WidgetOf(control), in); }

// Realized means the widget has its window on the display, which an event needs as its target; it
// does not promise that the widget is mapped.
bool WidgetShown(TControl* control) { return gtk_widget_get_realized(WidgetOf(control)); }

// ---- The native prompt

namespace {

constexpr const char* MODAL_RESULT_KEY = "modal_result";

// The dialog is looked up afresh on each call, so no pointer to it is kept across event loop runs.
// The first mapped message dialog wins, and the result is null when there is none. The caller gets
// no reference of its own.
GtkWidget* ShownDialog() {
  GtkWidget* found = nullptr;
#if GTK_MAJOR_VERSION >= 4
  GListModel* windows = gtk_window_get_toplevels();
  for (guint i = 0; i < g_list_model_get_n_items(windows) && !found; ++i) {
    auto* w = GTK_WIDGET(g_list_model_get_item(windows, i));
    if (GTK_IS_MESSAGE_DIALOG(w) && gtk_widget_get_mapped(w)) found = w;
    // g_list_model_get_item returned a new reference, which has to be dropped for matches and
    // non-matches alike; GTK's own reference keeps a shown window alive.
    g_object_unref(w);
  }
#else
  GList* windows = gtk_window_list_toplevels();
  for (GList* l = windows; l && !found; l = l->next)
    if (GTK_IS_MESSAGE_DIALOG(l->data) && gtk_widget_get_mapped(GTK_WIDGET(l->data))) found = GTK_WIDGET(l->data);
  // Only the list belongs to the caller, not the windows in it.
  g_list_free(windows);
#endif
  return found;
}

// A button without the data reads as 0, so 0 serves throughout as "no answer button".
int32_t IdOf(GtkWidget* button) { return GPOINTER_TO_INT(g_object_get_data(G_OBJECT(button), MODAL_RESULT_KEY)); }

// Walks the widget tree depth first and appends the buttons that carry an identifier, in child
// order. It stops at such a button, while a button without one is searched like any other widget.
void CollectButtons(GtkWidget* widget, std::vector<GtkWidget*>& buttons) {
  if (GTK_IS_BUTTON(widget) && IdOf(widget)) {
    buttons.push_back(widget);
    return;
  }
#if GTK_MAJOR_VERSION >= 4
  for (GtkWidget* child = gtk_widget_get_first_child(widget); child; child = gtk_widget_get_next_sibling(child))
    CollectButtons(child, buttons);
#else
  // On GTK+ 2 and GTK 3 only containers have children, so the recursion ends at plain widgets.
  if (!GTK_IS_CONTAINER(widget)) return;
  GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
  for (GList* l = children; l; l = l->next) CollectButtons(GTK_WIDGET(l->data), buttons);
  g_list_free(children);
#endif
}

std::vector<GtkWidget*> Buttons() {
  std::vector<GtkWidget*> buttons;
  if (GtkWidget* dialog = ShownDialog()) CollectButtons(dialog, buttons);
  return buttons;
}

GtkWidget* ButtonOf(int32_t id) {
  for (GtkWidget* b : Buttons())
    if (IdOf(b) == id) return b;
  return nullptr;
}

// The least width the toolkit gives the button without cutting its caption.
int WantedWidth(GtkWidget* widget) {
#if GTK_MAJOR_VERSION >= 4
  // The minimum is taken, not the natural width, since anything below the minimum cuts into the
  // caption.
  int minimum = 0, natural = 0;
  gtk_widget_measure(widget, GTK_ORIENTATION_HORIZONTAL, -1, &minimum, &natural, nullptr, nullptr);
  return minimum;
#elif GTK_MAJOR_VERSION == 3
  int minimum = 0, natural = 0;
  gtk_widget_get_preferred_width(widget, &minimum, &natural);
  return minimum;
#else
  GtkRequisition r;
  gtk_widget_size_request(widget, &r);
  return r.width;
#endif
}

// Right and bottom are the edges just past the widget: one placed at 10,20 and sized 80 by 30
// gives 10,20,90,50.
TRect BoundsIn(GtkWidget* dialog, GtkWidget* widget) {
  const TPoint at = GtkPlaceIn(dialog, widget);
  const TSize size = GtkAllocatedSize(widget);
  return {at.X, at.Y, at.X + size.cx, at.Y + size.cy};
}

}  // namespace

bool WaitForNativePrompt() {
  // Each pass may block until an event source is ready, so 2000 limits the number of passes and
  // not the time.
  for (int i = 0; i < 2000 && !ShownDialog(); ++i) g_main_context_iteration(nullptr, TRUE);
  // Being mapped comes before the last layout and focus work. These passes do not block, and give
  // that work a chance to run before a test measures the prompt.
  for (int i = 0; i < 50; ++i) g_main_context_iteration(nullptr, FALSE);
  // Looked up again, because the passes above may have closed the dialog.
  return ShownDialog() != nullptr;
}

TSize NativePromptSize() {
  GtkWidget* dialog = ShownDialog();
  return dialog ? GtkAllocatedSize(dialog) : TSize{};
}

std::vector<TTestPromptButton> NativePromptButtons() {
  std::vector<TTestPromptButton> shown;
  for (GtkWidget* b : Buttons()) shown.push_back({IdOf(b), BoundsIn(ShownDialog(), b), WantedWidth(b)});
  return shown;
}

int32_t NativePromptFocus() {
  GtkWidget* dialog = ShownDialog();
  GtkWidget* focus = dialog ? gtk_window_get_focus(GTK_WINDOW(dialog)) : nullptr;
  // A focused widget that is no button, or a button without an identifier, also reports 0.
  return focus && GTK_IS_BUTTON(focus) ? IdOf(focus) : 0;
}

void ClickNativePromptButton(int32_t id) {
  // The signal is emitted directly, so this tests the answer and not the routing of the pointer.
  // An unknown `id` clicks nothing, but pending events are still handled.
  if (GtkWidget* b = ButtonOf(id)) g_signal_emit_by_name(b, "clicked");
  ProcessEvents();
}

// The response is read from the button found by its identifier, so the test need not know the
// toolkit's response codes. An `id` that matches no button is answered like 0, with
// GTK_RESPONSE_NONE.
void RespondNativePrompt(int32_t id) {
  GtkWidget* dialog = ShownDialog();
  GtkWidget* button = id ? ButtonOf(id) : nullptr;
  if (!dialog) return;
  gtk_dialog_response(GTK_DIALOG(dialog),
                      button ? gtk_dialog_get_response_for_widget(GTK_DIALOG(dialog), button) : GTK_RESPONSE_NONE);
  ProcessEvents();
}

void CloseNativePrompt() {
  if (GtkWidget* dialog = ShownDialog()) SendDelete(dialog);
  ProcessEvents();
}

void TypeNativePromptKey(TTestKey key, TShiftState held) {
  // The key goes to the window and not to a button, so that GTK itself picks the focused widget or
  // the window's key bindings.
  if (GtkWidget* dialog = ShownDialog()) TypeWindowKey(dialog, KeyvalOf(key), StateOf(held));
  ProcessEvents();
}
