/*
 * Reads a GTK message dialog back from its live widgets into a TShownPrompt. ShownGtkPrompt pairs
 * each button's place with its caption and state, has the pairs put in reading order, then adds
 * size, title and message. ReadUnderMessage fills in the check box and expander fields of a record
 * the caller already has. The helpers in the version branches share their signatures, so the code
 * after them is the same for each GTK version.
 */
#include "lcl/interfaces/gtk-shared/gtkshownprompt.h"

#include "lcl/dialogsupport/promptrequest.h"

namespace {

#if GTK_MAJOR_VERSION >= 4
// Goes depth first and takes a widget before its children, so the front of the list is the first
// label in the tree.
void CollectLabels(GtkWidget* widget, std::vector<GtkLabel*>& labels) {
  if (GTK_IS_LABEL(widget)) labels.push_back(GTK_LABEL(widget));
  for (GtkWidget* child = gtk_widget_get_first_child(widget); child; child = gtk_widget_get_next_sibling(child))
    CollectLabels(child, labels);
}
#else
// Passes itself as the callback, with the vector travelling as the untyped pointer.
// gtk_container_forall also visits internal children, which gtk_container_foreach would leave out.
void CollectLabelsOf(GtkWidget* widget, gpointer labels) {
  if (GTK_IS_LABEL(widget))
    static_cast<std::vector<GtkLabel*>*>(labels)->push_back(GTK_LABEL(widget));
  else if (GTK_IS_CONTAINER(widget))
    gtk_container_forall(GTK_CONTAINER(widget), CollectLabelsOf, labels);
}
void CollectLabels(GtkWidget* widget, std::vector<GtkLabel*>& labels) { CollectLabelsOf(widget, &labels); }
#endif

#if GTK_MAJOR_VERSION >= 4
std::vector<GtkWidget*> ChildrenOf(GtkWidget* widget) {
  std::vector<GtkWidget*> children;
  for (GtkWidget* child = gtk_widget_get_first_child(widget); child; child = gtk_widget_get_next_sibling(child))
    children.push_back(child);
  return children;
}
// In GTK 4 a check button is no longer a toggle button, hence a getter of its own.
bool IsTicked(GtkWidget* box) { return gtk_check_button_get_active(GTK_CHECK_BUTTON(box)) != FALSE; }
#else
void CollectChild(GtkWidget* widget, gpointer children) {
  static_cast<std::vector<GtkWidget*>*>(children)->push_back(widget);
}
std::vector<GtkWidget*> ChildrenOf(GtkWidget* widget) {
  std::vector<GtkWidget*> children;
  gtk_container_foreach(GTK_CONTAINER(widget), CollectChild, &children);
  return children;
}
bool IsTicked(GtkWidget* box) { return gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(box)) != FALSE; }
#endif

// The button's caption is its first label's text, its accelerator that
// label's mnemonic (the stock item's own on GTK+ 2).
TShownPromptButton ShownButton(GtkWidget* button, int32_t id) {
  TShownPromptButton shown;
  shown.Id = id;
  shown.Default = gtk_widget_has_default(button);
  shown.Focused = gtk_widget_is_focus(button);
  std::vector<GtkLabel*> labels;
  CollectLabels(button, labels);
  // A button without a label, such as one with only an icon, keeps an empty caption and
  // accelerator.
  if (labels.empty()) return shown;
  shown.Caption = TUtf8Text(gtk_label_get_text(labels.front()));
  // A label without a mnemonic answers GDK_KEY_VoidSymbol, which converts to 0 and skips this
  // block.
  if (const gunichar accelerator = gdk_keyval_to_unicode(gtk_label_get_mnemonic_keyval(labels.front()))) {
    // g_unichar_to_utf8 writes at most six bytes and no terminator; the zeroed buffer supplies it.
    gchar utf8[8] = {};
    g_unichar_to_utf8(g_unichar_tolower(accelerator), utf8);
    shown.Accelerator = TUtf8Text(utf8);
  }
  return shown;
}

}  // namespace

TPoint GtkPlaceIn(GtkWidget* dialog, GtkWidget* widget) {
#if GTK_MAJOR_VERSION >= 4
  double x = 0, y = 0;
#else
  gint x = 0, y = 0;
#endif
  // Maps the widget's own corner (0, 0) into the dialog's coordinates; GTK 4 answers in doubles,
  // whose fraction the return cuts off.
  gtk_widget_translate_coordinates(widget, dialog, 0, 0, &x, &y);
  return {static_cast<int>(x), static_cast<int>(y)};
}

TSize GtkAllocatedSize(GtkWidget* widget) {
#if GTK_MAJOR_VERSION >= 4
  return {gtk_widget_get_width(widget), gtk_widget_get_height(widget)};
#else
  GtkAllocation allocation;
  gtk_widget_get_allocation(widget, &allocation);
  return {allocation.width, allocation.height};
#endif
}

TShownPrompt ShownGtkPrompt(GtkWidget* dialog, const std::vector<std::pair<GtkWidget*, int32_t>>& buttons,
                            GtkLabel* message) {
  std::vector<TPlacedPromptButton> placed;
  for (const auto& [button, id] : buttons) placed.push_back({GtkPlaceIn(dialog, button), ShownButton(button, id)});
  TShownPrompt shown;
  shown.Buttons = InReadingOrder(std::move(placed));
  shown.Size = GtkAllocatedSize(dialog);
  // A window without a title answers null, and the title then stays as it was made.
  if (const char* title = gtk_window_get_title(GTK_WINDOW(dialog))) shown.Title = TUtf8Text(title);
  shown.MessageText = TUtf8Text(gtk_label_get_text(message));
  // Counts lines after wrapping, so the number depends on the width the label has been given.
  shown.MessageLines = pango_layout_get_line_count(gtk_label_get_layout(message));
  return shown;
}

void ReadUnderMessage(GtkWidget* messageArea, TShownPrompt& shown) {
  // Looks at direct children only. Fields for a widget that isn't there keep the caller's values,
  // and of several check boxes the last one counts.
  for (GtkWidget* child : ChildrenOf(messageArea)) {
    if (GTK_IS_CHECK_BUTTON(child)) {
      std::vector<GtkLabel*> labels;
      CollectLabels(child, labels);
      shown.CheckBoxCaption = labels.empty() ? TUtf8Text() : TUtf8Text(gtk_label_get_text(labels.front()));
      shown.CheckBoxChecked = IsTicked(child);
    } else if (GTK_IS_EXPANDER(child)) {
      shown.HasDetails = true;
      shown.DetailsExpanded = gtk_expander_get_expanded(GTK_EXPANDER(child)) != FALSE;
    }
  }
}
