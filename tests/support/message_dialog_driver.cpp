/*
 * Finds the mapped message dialog, reads its buttons and texts, and answers it with clicks, keys
 * or a delete event. Buttons are known by their "modal_result" data, wherever a long row was
 * split. Showing a dialog modally blocks the code that shows it, so TMessageDialogScript must be
 * created beforehand: its timer fires inside the dialog's own loop and hands the dialog to one
 * step after another.
 */
#include "support/message_dialog_driver.h"

#include <gdk/gdkkeysyms.h>

#include <functional>
#include <vector>

namespace {

constexpr const char* kModalResultKey = "modal_result";
constexpr guint kPollMs = 10;

// gtk_main_do_event does not take the event over. Freeing it also drops the window reference the
// callers put in.
void SendEvent(GdkEvent* event) {
  gtk_main_do_event(event);
  gdk_event_free(event);
}

}  // namespace

GtkWidget* FindShownMessageDialog() {
  GList* toplevels = gtk_window_list_toplevels();
  GtkWidget* found = nullptr;
  for (GList* l = toplevels; l && !found; l = l->next)
    if (GTK_IS_MESSAGE_DIALOG(l->data) && gtk_widget_get_mapped(GTK_WIDGET(l->data))) found = GTK_WIDGET(l->data);
  g_list_free(toplevels);
  return found;
}

// The dialog's row of buttons, then the rows a long row was split into,
// nearest first.
static GList* AllRowButtons(GtkWidget* dialog) {
  GtkWidget* row = gtk_dialog_get_action_area(GTK_DIALOG(dialog));
  // The list is a fresh copy that the caller of AllRowButtons must free; the buttons stay owned by
  // their rows.
  GList* buttons = gtk_container_get_children(GTK_CONTAINER(row));
  std::vector<GtkWidget*> rows;
  // Searches the whole dialog for further button boxes, but does not look inside a box or a
  // button. The function passes its own address as user data, because GTK's callback is a plain C
  // function that can capture nothing.
  std::function<void(GtkWidget*)> collect = [&](GtkWidget* w) {
    if (GTK_IS_BUTTON_BOX(w) && w != row)
      rows.push_back(w);
    else if (GTK_IS_CONTAINER(w) && !GTK_IS_BUTTON(w))
      gtk_container_foreach(
          GTK_CONTAINER(w), [](GtkWidget* c, gpointer f) { (*static_cast<std::function<void(GtkWidget*)>*>(f))(c); },
          &collect);
  };
  collect(dialog);
  // Rows were found in tree order, so they are appended backwards: found as A, B, they follow the
  // action area as B, A.
  for (auto r = rows.rbegin(); r != rows.rend(); ++r)
    buttons = g_list_concat(buttons, gtk_container_get_children(GTK_CONTAINER(*r)));
  return buttons;
}

std::vector<TDialogButtonInfo> DialogButtons(GtkWidget* dialog) {
  std::vector<TDialogButtonInfo> buttons;
  GList* children = AllRowButtons(dialog);
  for (GList* l = children; l; l = l->next) {
    if (!GTK_IS_BUTTON(l->data)) continue;
    GtkButton* b = GTK_BUTTON(l->data);
    GtkAllocation a;
    gtk_widget_get_allocation(GTK_WIDGET(b), &a);
    const char* label = gtk_button_get_label(b);
    GtkStockItem item;
    // A label counts as a stock id only when the button is set to use stock and GTK knows the id.
    const bool stock = label && gtk_button_get_use_stock(b) && gtk_stock_lookup(label, &item);
    buttons.push_back({label ? label : "", stock, gtk_button_get_use_underline(b) != FALSE,
                       GPOINTER_TO_INT(g_object_get_data(G_OBJECT(b), kModalResultKey)),
                       gtk_dialog_get_response_for_widget(GTK_DIALOG(dialog), GTK_WIDGET(b)),
                       gtk_window_get_default_widget(GTK_WINDOW(dialog)) == GTK_WIDGET(b), a.x});
  }
  g_list_free(children);
  return buttons;
}

// Missing data reads as 0, so an `id` of 0 finds the first button without a modal result.
GtkWidget* DialogButtonWithModalResult(GtkWidget* dialog, int id) {
  GList* children = AllRowButtons(dialog);
  GtkWidget* found = nullptr;
  for (GList* l = children; l && !found; l = l->next)
    if (GTK_IS_BUTTON(l->data) && GPOINTER_TO_INT(g_object_get_data(G_OBJECT(l->data), kModalResultKey)) == id)
      found = GTK_WIDGET(l->data);
  g_list_free(children);
  return found;
}

int DialogModalResult(GtkWidget* dialog) {
  return GPOINTER_TO_INT(g_object_get_data(G_OBJECT(dialog), kModalResultKey));
}

std::string DialogMessageText(GtkWidget* dialog) {
  return gtk_label_get_text(GTK_LABEL(GTK_MESSAGE_DIALOG(dialog)->label));
}

std::string DialogTitle(GtkWidget* dialog) {
  const char* title = gtk_window_get_title(GTK_WINDOW(dialog));
  return title ? title : "";
}

GtkMessageType DialogMessageType(GtkWidget* dialog) {
  GtkMessageType type = GTK_MESSAGE_OTHER;
  g_object_get(dialog, "message-type", &type, nullptr);
  return type;
}

void ClickButtonWithModalResult(GtkWidget* dialog, int id) {
  if (GtkWidget* b = DialogButtonWithModalResult(dialog, id)) gtk_button_clicked(GTK_BUTTON(b));
}

// Activates the window's default directly; no key event is sent.
void PressEnter(GtkWidget* dialog) { gtk_window_activate_default(GTK_WINDOW(dialog)); }

void PressEscape(GtkWidget* dialog) {
  // Key bindings match on the hardware keycode, so give the real one.
  GdkKeymapKey* keys = nullptr;
  gint n = 0;
  gdk_keymap_get_entries_for_keyval(gdk_keymap_get_default(), GDK_Escape, &keys, &n);
  GdkEvent* event = gdk_event_new(GDK_KEY_PRESS);
  event->key.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(dialog)));
  event->key.send_event = TRUE;
  event->key.time = GDK_CURRENT_TIME;
  event->key.keyval = GDK_Escape;
  // Without a keymap entry, keycode 9 and group 0 are used.
  event->key.hardware_keycode = n > 0 ? keys[0].keycode : 9;
  event->key.group = n > 0 ? keys[0].group : 0;
  g_free(keys);
  SendEvent(event);
}

void ClickCloseBox(GtkWidget* dialog) {
  GdkEvent* event = gdk_event_new(GDK_DELETE);
  event->any.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(dialog)));
  event->any.send_event = TRUE;
  SendEvent(event);
}

// The deadline counts from construction, not from when the dialog appears. GLib's clock is in
// microseconds, so 5000 ms adds 5,000,000.
TMessageDialogScript::TMessageDialogScript(std::vector<TStep> steps, int timeoutMs)
    : FSteps(std::move(steps)), FDeadline(g_get_monotonic_time() + timeoutMs * 1000LL) {
  FSource = g_timeout_add(kPollMs, &TMessageDialogScript::Poll, this);
}

// The timer holds a bare pointer to this object, so it must not outlive it.
TMessageDialogScript::~TMessageDialogScript() {
  if (FSource) g_source_remove(FSource);
}

gboolean TMessageDialogScript::Poll(gpointer self) {
  auto* me = static_cast<TMessageDialogScript*>(self);
  GtkWidget* dialog = FindShownMessageDialog();
  if (dialog && me->FNext < me->FSteps.size()) {
    // One step per poll lets the loop react before the next. The index moves on before the step
    // runs, so AllStepsRan is already true during the last one.
    me->FSteps[me->FNext++](dialog);
    return TRUE;
  }
  // Reached only with no dialog shown or no steps left, so a step that is due still runs after the
  // deadline.
  if (g_get_monotonic_time() <= me->FDeadline) return TRUE;
  if (dialog) {
    me->FStuck = true;
    gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_NONE);
  }
  // Returning FALSE removes the source; clearing the id keeps the destructor from removing it
  // again.
  me->FSource = 0;
  return FALSE;
}
