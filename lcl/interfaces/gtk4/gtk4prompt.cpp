// The native prompt on GTK 4's GtkMessageDialog. GTK 4 has no modal run of
// a dialog: the dialog is shown and its answers are reported as they come,
// while the core waits for one in the event loop.
#include <algorithm>
#include <array>
#include <string>

#include "lcl/components/clipboard.h"
#include "lcl/components/screen.h"
#include "lcl/controls/stdctrls.h"
#include "lcl/dialogsupport/alertdescription.h"
#include "lcl/dialogsupport/dialoglayout.h"
#include "lcl/dialogsupport/dialogoptions.h"
#include "lcl/dialogsupport/dialogplan.h"
#include "lcl/dialogsupport/dialogvocabulary.h"
#include "lcl/interfaces/gtk-shared/gtkkeys.h"
#include "lcl/interfaces/gtk-shared/gtkresponses.h"
#include "lcl/interfaces/gtk-shared/gtkshownprompt.h"
#include "lcl/interfaces/gtk4/gtk4announce.h"
#include "lcl/interfaces/gtk4/gtk4handles.h"
#include "lcl/interfaces/gtk4/gtk4input.h"
#include "lcl/interfaces/gtk4/gtk4int.h"
#include "lcl/interfaces/gtk4/gtk4screen.h"
#include "lcl/interfaces/gtk4/gtk4widgets.h"
#include "lcl/interfaces/gtk4/gtk4x11.h"
#include "lcl/support/guardedsignal.h"
#include "lcl/text/textfit.h"

namespace {

constexpr const char* MODAL_RESULT_KEY = "modal_result";
// GTK 4's own translations, for the labels it gives its own buttons.
constexpr const char* GTK_DOMAIN = "gtk40";

// GTK's own label for a button identifier 1..12 (its response is
// ResponseOfButton's), translated and with its mnemonic, shown while the
// caption still holds its built-in text; null: the caption shows.
const TIdTable<const char*, idButtonOK, idButtonNoToAll> ToolkitLabels = {{{
    "_OK", "_Cancel", "_Help", "_Yes", "_No", "_Close", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
}}};

constexpr std::array<GtkMessageType, 4> MessageTypes = {GTK_MESSAGE_WARNING, GTK_MESSAGE_ERROR, GTK_MESSAGE_INFO,
                                                        GTK_MESSAGE_QUESTION};  // idDialogWarning..idDialogConfirm

// The names GTK 3 gave its message dialogs of each type on the bus.
constexpr std::array<const char*, 4> TypeNames = {"Warning", "Error", "Information", "Question"};

// The type's place in MessageTypes and TypeNames; information for any other.
int32_t TypeIndex(int32_t dialogType) {
  const int32_t i = dialogType - idDialogWarning;
  return i >= 0 && i < static_cast<int32_t>(MessageTypes.size()) ? i : 2;
}

GtkMessageType MessageTypeOfDialog(int32_t dialogType) {
  return MessageTypes[static_cast<size_t>(TypeIndex(dialogType))];
}

int32_t ModalResultData(gpointer object) {
  return GPOINTER_TO_INT(g_object_get_data(G_OBJECT(object), MODAL_RESULT_KEY));
}

// The label of the primary text: the first in the message area, inside
// the scrolled view and its viewport a long message has.
GtkLabel* MessageLabel(GtkWidget* dialog) {
  GtkWidget* first = gtk_widget_get_first_child(gtk_message_dialog_get_message_area(GTK_MESSAGE_DIALOG(dialog)));
  if (GTK_IS_SCROLLED_WINDOW(first)) first = gtk_scrolled_window_get_child(GTK_SCROLLED_WINDOW(first));
  if (GTK_IS_VIEWPORT(first)) first = gtk_viewport_get_child(GTK_VIEWPORT(first));
  return GTK_LABEL(first);
}

// The scrolled view around the message; null while it has none.
GtkScrolledWindow* MessageView(GtkWidget* dialog) {
  GtkWidget* first = gtk_widget_get_first_child(gtk_message_dialog_get_message_area(GTK_MESSAGE_DIALOG(dialog)));
  return GTK_IS_SCROLLED_WINDOW(first) ? GTK_SCROLLED_WINDOW(first) : nullptr;
}

// The keys that scroll a view move its vertical adjustment by the
// toolkit's own steps.
gboolean ScrollViewByKey(GtkEventControllerKey*, guint keyval, guint, GdkModifierType state, gpointer view) {
  GtkAdjustment* a = gtk_scrolled_window_get_vadjustment(GTK_SCROLLED_WINDOW(view));
  const std::optional<double> to =
      ScrolledByKey(KeyValToVirtualKey(keyval), ModifiersToShiftState(state), gtk_adjustment_get_value(a),
                    {gtk_adjustment_get_lower(a), gtk_adjustment_get_upper(a), gtk_adjustment_get_page_size(a),
                     gtk_adjustment_get_step_increment(a), gtk_adjustment_get_page_increment(a)});
  if (!to) return FALSE;
  gtk_adjustment_set_value(a, *to);
  return TRUE;
}

// The message label moves into a scrolled view of the toolkit's own as
// large as planned, its bar always shown, the view a stop of Tab's of its
// own whose keys scroll it.
void ScrollMessageLabel(GtkWidget* dialog, const TDialogPlan& plan) {
  GtkWidget* label = GTK_WIDGET(MessageLabel(dialog));
  GtkWidget* area = gtk_message_dialog_get_message_area(GTK_MESSAGE_DIALOG(dialog));
  GtkWidget* view = gtk_scrolled_window_new();
  gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(view), GTK_POLICY_NEVER, GTK_POLICY_ALWAYS);
  gtk_scrolled_window_set_overlay_scrolling(GTK_SCROLLED_WINDOW(view), FALSE);
  gtk_widget_set_focusable(view, TRUE);
  g_object_ref(label);
  gtk_box_remove(GTK_BOX(area), label);
  gtk_scrolled_window_set_child(GTK_SCROLLED_WINDOW(view), label);
  g_object_unref(label);
  gtk_box_prepend(GTK_BOX(area), view);
  gtk_widget_set_size_request(view, plan.MessageSize.cx, plan.ViewHeight);
  gtk_widget_set_halign(label, GTK_ALIGN_START);
  gtk_widget_set_valign(label, GTK_ALIGN_START);
  GtkEventController* keys = gtk_event_controller_key_new();
  ConnectSignal<&ScrollViewByKey>(keys, "key-pressed", view);
  gtk_widget_add_controller(view, keys);
}


int NaturalWidth(GtkWidget* w) {
  int minimum = 0, natural = 0;
  gtk_widget_measure(w, GTK_ORIENTATION_HORIZONTAL, -1, &minimum, &natural, nullptr, nullptr);
  return natural;
}

int NaturalHeight(GtkWidget* w, int forWidth) {
  int minimum = 0, natural = 0;
  gtk_widget_measure(w, GTK_ORIENTATION_VERTICAL, forWidth, &minimum, &natural, nullptr, nullptr);
  return natural;
}

// What a scrolled view takes beside its message: its bar and whatever
// else the view adds, measured around a label.
int ScrollBarWidth() {
  GtkWidget* label = gtk_label_new("X");
  const TGObjectPtr<GtkWidget> view(GTK_WIDGET(g_object_ref_sink(gtk_scrolled_window_new())));
  gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(view.get()), GTK_POLICY_NEVER, GTK_POLICY_ALWAYS);
  gtk_scrolled_window_set_overlay_scrolling(GTK_SCROLLED_WINDOW(view.get()), FALSE);
  gtk_scrolled_window_set_child(GTK_SCROLLED_WINDOW(view.get()), label);  // the view owns it
  return std::max(0, NaturalWidth(view.get()) - NaturalWidth(label));
}

// What the dialog takes beside its message: measured with the label wider
// than anything else in the dialog, as its row of buttons may be (a
// caption thousands of characters long would count as the message's
// margin otherwise).
int WidthBesideMessage(GtkWidget* dialog) {
  constexpr int Wider = 30000;
  GtkWidget* label = GTK_WIDGET(MessageLabel(dialog));
  int width = -1, height = -1;
  gtk_widget_get_size_request(label, &width, &height);
  gtk_widget_set_size_request(label, Wider, height);
  const int beside = NaturalWidth(dialog) - Wider;
  gtk_widget_set_size_request(label, width, height);
  return std::max(0, beside);
}

// The check box under the message, with the message area's spacing above it.
TSize CheckBoxSize(GtkWidget* dialog) {
  GtkWidget* area = gtk_message_dialog_get_message_area(GTK_MESSAGE_DIALOG(dialog));
  for (GtkWidget* child = gtk_widget_get_first_child(area); child; child = gtk_widget_get_next_sibling(child))
    if (GTK_IS_CHECK_BUTTON(child))
      return {NaturalWidth(child), NaturalHeight(child, -1) + gtk_box_get_spacing(GTK_BOX(area))};
  return {};
}

// The measures of GTK 4's message dialog, taken of the dialog itself with
// its buttons in their one row and a one-line message.
class TGtk4DialogMeasures : public TDialogMeasures {
 public:
  TGtk4DialogMeasures(GtkWidget* dialog, const std::vector<GtkWidget*>& buttons)
      : FLabel(MessageLabel(dialog)),
        FLayout(gtk_widget_create_pango_layout(GTK_WIDGET(FLabel), nullptr)),
        FText(FLayout.get()),
        FButtons(buttons) {
    gtk_label_set_wrap(FLabel, FALSE);
    gtk_label_set_text(FLabel, "X");
    GtkWidget* row = buttons.empty() ? nullptr : gtk_widget_get_parent(buttons.front());
    const int rowWidth = row ? NaturalWidth(row) : 0, rowHeight = row ? NaturalHeight(row, -1) : 0;
    const TSize checkBox = CheckBoxSize(dialog);
    FFrame = {
        .BesideMessage = WidthBesideMessage(dialog),
        .AroundContent = NaturalHeight(dialog, -1) - NaturalHeight(GTK_WIDGET(FLabel), -1) - rowHeight - checkBox.cy,
        .BesideRow = std::max(0, NaturalWidth(dialog) - rowWidth),
        .ButtonSpacing = row ? gtk_box_get_spacing(GTK_BOX(row)) : 0,
        .RowSpacing = row ? gtk_box_get_spacing(GTK_BOX(row)) : 0,
        .ReadingMeasure = ReadingMeasure(FLayout.get()),
        .EqualButtons = row && gtk_box_get_homogeneous(GTK_BOX(row)),
        .CheckBox = checkBox,
        .Order = TButtonOrder::FirstAtRightHelpLeft,
        .ScrollBarWidth = ScrollBarWidth()};
    // A short message leaves the dialog as wide as its row: what it has
    // beside the row is its margins alone.
    if (rowWidth > NaturalWidth(GTK_WIDGET(FLabel)) + FFrame.BesideMessage) FFrame.BesideRow = 0;
  }
  TSize TextExtent(std::string_view text) override { return FText.TextExtent(text); }
  int LineHeight() override { return FText.LineHeight(); }
  TSize ButtonSize(const TPromptButton& button) override {
    for (GtkWidget* b : FButtons)
      if (ModalResultData(b) == button.Id) return {NaturalWidth(b), NaturalHeight(b, -1)};
    return {};
  }
  TDialogFrame Frame() override { return FFrame; }

 private:
  GtkLabel* FLabel;
  const TPangoLayoutPtr FLayout;
  TPangoTextMeasure FText;
  std::vector<GtkWidget*> FButtons;
  TDialogFrame FFrame;
};

GtkWidget* ButtonOf(const std::vector<GtkWidget*>& buttons, int32_t id) {
  for (GtkWidget* b : buttons)
    if (ModalResultData(b) == id) return b;
  return nullptr;
}

// The planned rows: the dialog's own row keeps the bottom one, the others
// go above it in rows of the same kind.
void ArrangeRows(const TDialogPlan& plan, const TPromptRequest& request, const std::vector<GtkWidget*>& buttons) {
  if (plan.Rows.size() < 2 || buttons.empty()) return;
  GtkWidget* own = gtk_widget_get_parent(buttons.front());
  GtkWidget* box = gtk_widget_get_parent(own);
  GtkWidget* column = gtk_widget_get_parent(box);
  if (!GTK_IS_BOX(column)) return;
  GtkWidget* above = gtk_widget_get_prev_sibling(box);
  for (size_t r = 0; r + 1 < plan.Rows.size(); ++r) {
    GtkWidget* row = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, gtk_box_get_spacing(GTK_BOX(own)));
    gtk_box_set_homogeneous(GTK_BOX(row), gtk_box_get_homogeneous(GTK_BOX(own)));
    gtk_widget_add_css_class(row, "dialog-action-area");
    for (int i : plan.Rows[r]) {
      GtkWidget* button = ButtonOf(buttons, request.Buttons[static_cast<size_t>(i)].Id);
      if (!button) continue;
      g_object_ref(button);
      gtk_box_remove(GTK_BOX(own), button);
      gtk_box_append(GTK_BOX(row), button);
      g_object_unref(button);
    }
    gtk_box_insert_child_after(GTK_BOX(column), row, above);
    above = row;
  }
}

// The dialog as planned: the message as the lines that show, in a label
// that does not wrap (GTK 4's wrapping label shapes a long word again for
// every width it is asked, fails its own size check for many texts and
// the text engine's assertions for some), the title as it fits, the rows.
void MapPlan(GtkWidget* dialog, const TPromptRequest& request, const std::vector<GtkWidget*>& buttons) {
  TGtk4DialogMeasures measures(dialog, buttons);
  const TDialogPlan plan = MakeDialogPlan(request, Screen->WorkAreaRect(), measures);
  gtk_label_set_text(MessageLabel(dialog), JoinedLines(plan.Lines).c_str());
  if (plan.Scrolls) ScrollMessageLabel(dialog, plan);
  // GTK 4.8 tells no label as showing, and a screen reader then reads the
  // alert's description alone.
  const TUtf8Text description = AlertDescription(request.Message, plan.Lines, plan.Cut);
  gtk_accessible_update_property(GTK_ACCESSIBLE(dialog), GTK_ACCESSIBLE_PROPERTY_DESCRIPTION, description.c_str(), -1);
  if (MessageLabelDescribesAlert(description)) DescribeBy(dialog, GTK_WIDGET(MessageLabel(dialog)));
  // A caption cut by the plan shows literally: it keeps no accelerator.
  for (size_t i = 0; i < plan.CutCaptions.size() && i < request.Buttons.size(); ++i)
    if (GtkWidget* button = plan.CutCaptions[i].empty() ? nullptr : ButtonOf(buttons, request.Buttons[i].Id)) {
      gtk_button_set_use_underline(GTK_BUTTON(button), FALSE);
      gtk_button_set_label(GTK_BUTTON(button), plan.CutCaptions[i].c_str());
    }
  ArrangeRows(plan, request, buttons);
  gtk_window_set_title(GTK_WINDOW(dialog), plan.Title.c_str());
  if (NaturalWidth(dialog) < plan.TitleWidth) gtk_widget_set_size_request(dialog, plan.TitleWidth, -1);
}

// The dialog of one prompt, modal, until the prompt lets go of it.
class TGtk4Prompt : public TWSPrompt {
 public:
  TGtk4Prompt(GtkWidget* dialog, const TPromptEvents& events) : FDialog(GTK_WINDOW(dialog)), FEvents(events) {}
  ~TGtk4Prompt() override {
    g_signal_handlers_disconnect_by_data(FDialog.get(), &FEvents);
    GListModel* controllers = gtk_widget_observe_controllers(GTK_WIDGET(FDialog.get()));
    for (guint i = 0, n = g_list_model_get_n_items(controllers); i < n; ++i) {
      const TGObjectPtr<GObject> controller(static_cast<GObject*>(g_list_model_get_item(controllers, i)));
      g_signal_handlers_disconnect_by_data(controller.get(), &FEvents);
    }
    g_object_unref(controllers);
    for (GtkWidget* button : FButtons) g_signal_handlers_disconnect_by_data(button, &FEvents);
    if (FCheckBox) g_signal_handlers_disconnect_by_data(FCheckBox, &FEvents);
  }
  GtkWidget* Dialog() const { return GTK_WIDGET(FDialog.get()); }
  TPromptEvents* Events() { return &FEvents; }
  void AddButton(GtkWidget* button) { FButtons.push_back(button); }
  void SetCheckBox(GtkWidget* box) { FCheckBox = box; }
  const std::vector<GtkWidget*>& Buttons() const { return FButtons; }
  void SetButtonCaption(int32_t id, const TUtf8Text& caption) override {
    for (GtkWidget* button : FButtons)
      if (ModalResultData(button) == id) {
        gtk_button_set_label(GTK_BUTTON(button), CaptionToMnemonicLabel(caption).c_str());
        // Named by its label alone, as when it was added.
        gtk_accessible_reset_property(GTK_ACCESSIBLE(button), GTK_ACCESSIBLE_PROPERTY_LABEL);
      }
  }
  TShownPrompt Shown() const override;

 private:
  const TOwned<GtkWindow> FDialog;
  TPromptEvents FEvents;
  GtkWidget* FCheckBox = nullptr;  // the dialog's child, when asked for
  std::vector<GtkWidget*> FButtons;
};

void OnCheckBoxToggled(GtkCheckButton* box, gpointer events) {
  if (const auto& toggled = static_cast<const TPromptEvents*>(events)->CheckBoxToggled)
    toggled(gtk_check_button_get_active(box) != FALSE);
}

// Return on the check box activates the dialog's default, as on GTK 3's
// (GTK 4.8's check button toggles on Return instead).
gboolean OnCheckBoxKey(GtkEventControllerKey* keys, guint keyval, guint, GdkModifierType, gpointer) {
  if (keyval != GDK_KEY_Return && keyval != GDK_KEY_KP_Enter && keyval != GDK_KEY_ISO_Enter) return FALSE;
  gtk_widget_activate_default(gtk_event_controller_get_widget(GTK_EVENT_CONTROLLER(keys)));
  return TRUE;
}

void OnButtonClicked(GtkButton* button, gpointer events) {
  static_cast<const TPromptEvents*>(events)->ButtonClicked(ModalResultData(button));
}

// Escape and the close box reach here. Whether the prompt closes, and with
// which answer, is the prompt's to say: the window never goes by itself.
gboolean OnCloseRequest(GtkWindow*, gpointer events) {
  static_cast<const TPromptEvents*>(events)->CloseRequested();
  return TRUE;
}

// The dialog's response, with the button it names (a click's response as
// well): the close request's is told already.
void OnResponse(GtkDialog* dialog, gint response, gpointer data) {
  if (response == GTK_RESPONSE_DELETE_EVENT) return;
  GtkWidget* button = gtk_dialog_get_widget_for_response(dialog, response);
  static_cast<const TPromptEvents*>(data)->Responded(button ? ModalResultData(button) : 0);
}

// Every key reaches the prompt before the dialog's own handling, with
// whether part of the message is selected; the prompt may take it.
gboolean OnKeyPressed(GtkEventControllerKey* keys, guint keyval, guint, GdkModifierType state, gpointer events) {
  GtkWidget* dialog = gtk_event_controller_get_widget(GTK_EVENT_CONTROLLER(keys));
  // The details' view copies what is selected in it, as the label does.
  GtkWidget* focus = gtk_root_get_focus(GTK_ROOT(dialog));
  const bool selected = gtk_label_get_selection_bounds(MessageLabel(dialog), nullptr, nullptr) ||
                        (focus && GTK_IS_TEXT_VIEW(focus) &&
                         gtk_text_buffer_get_has_selection(gtk_text_view_get_buffer(GTK_TEXT_VIEW(focus))));
  return static_cast<const TPromptEvents*>(events)->KeyPressed(KeyValToVirtualKey(keyval), ModifiersToShiftState(state),
                                                               selected);
}

// What the details' view is sized by, kept by its expander for as long as
// it lives.
struct TDetailsSizing {
  TUtf8Text Details;
  TSize SizeLimit;
};
constexpr char DETAILS_SIZING_KEY[] = "dialogtest-details-sizing";

// The details' view as it opens: as wide as the message, at least a
// readable width the dialog may have, and as high as the core's rule gives
// below the dialog as it was; under X11 the dialog then moves up as far as
// it must to stay in the work area (under Wayland the compositor places it).
void SizeDetailsView(GtkWidget* dialog, GtkWidget* scrolled, const TDetailsSizing& request) {
  GtkWidget* view = gtk_scrolled_window_get_child(GTK_SCROLLED_WINDOW(scrolled));
  const TPangoLayoutPtr layout(gtk_widget_create_pango_layout(view, nullptr));
  TPangoTextMeasure measure(layout.get());
  const int messageWidth = gtk_widget_get_width(GTK_WIDGET(MessageLabel(dialog)));
  const int dialogWidth = gtk_widget_get_width(dialog), dialogHeight = gtk_widget_get_height(dialog);
  const int lineHeight = measure.LineHeight();
  const int frame = 2 * Screen->ScaleDesign(4);
  int x = 0, y = 0;
  const bool placed = X11WindowOrigin(GTK_WINDOW(dialog), x, y);
  const TDetailsView planned = PlanDetailsView(
      {DetailsTextHeight(request.Details.str(), lineHeight, frame), lineHeight, frame, ReadingMeasure(layout.get())},
      messageWidth, {x, y}, {dialogWidth, dialogHeight}, Screen->ScaleDesign(6), request.SizeLimit.cx,
      Screen->WorkAreaRect());
  gtk_widget_set_size_request(scrolled, planned.Size.cx, planned.Size.cy);
  if (!placed) return;
  const TRect kept = planned.Grown;
  if (kept.Left != x || kept.Top != y) X11MoveWindow(GTK_WINDOW(dialog), kept.Left, kept.Top);
}

void OnDetailsExpanded(GObject* expander, GParamSpec*, gpointer sizing) {
  if (!gtk_expander_get_expanded(GTK_EXPANDER(expander))) return;
  GtkWidget* dialog = GTK_WIDGET(gtk_widget_get_root(GTK_WIDGET(expander)));
  if (dialog)
    SizeDetailsView(dialog, gtk_expander_get_child(GTK_EXPANDER(expander)),
                    *static_cast<const TDetailsSizing*>(sizing));
}

// The toolkit's own expander in the message area under the message (and
// the check box), closed, holding the details in a read-only text view
// that scrolls.
void AddDetails(GtkWidget* dialog, const TPromptRequest& request) {
  if (request.Details.empty()) return;
  const std::string caption = DeleteAmpersands(rsDetailsCaption.Value());
  GtkWidget* expander = gtk_expander_new(caption.c_str());
  // Named by its caption: GTK 4.8 names it by its class.
  gtk_accessible_update_property(GTK_ACCESSIBLE(expander), GTK_ACCESSIBLE_PROPERTY_LABEL, caption.c_str(), -1);
  GtkWidget* scrolled = gtk_scrolled_window_new();
  gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scrolled), GTK_POLICY_AUTOMATIC, GTK_POLICY_AUTOMATIC);
  gtk_scrolled_window_set_has_frame(GTK_SCROLLED_WINDOW(scrolled), TRUE);
  GtkWidget* view = gtk_text_view_new();
  gtk_text_view_set_editable(GTK_TEXT_VIEW(view), FALSE);
  gtk_text_view_set_wrap_mode(GTK_TEXT_VIEW(view), GTK_WRAP_WORD_CHAR);
  gtk_text_view_set_left_margin(GTK_TEXT_VIEW(view), Screen->ScaleDesign(4));
  gtk_text_view_set_right_margin(GTK_TEXT_VIEW(view), Screen->ScaleDesign(4));
  gtk_text_buffer_set_text(gtk_text_view_get_buffer(GTK_TEXT_VIEW(view)), request.Details.data(),
                           static_cast<int>(request.Details.size()));
  gtk_scrolled_window_set_child(GTK_SCROLLED_WINDOW(scrolled), view);
  gtk_expander_set_child(GTK_EXPANDER(expander), scrolled);
  auto* sizing = new TDetailsSizing{request.Details, request.SizeLimit};  // the expander frees it
  g_object_set_data_full(G_OBJECT(expander), DETAILS_SIZING_KEY, sizing,
                         [](gpointer p) { delete static_cast<TDetailsSizing*>(p); });
  gtk_box_append(GTK_BOX(gtk_message_dialog_get_message_area(GTK_MESSAGE_DIALOG(dialog))), expander);
  ConnectSignal<&OnDetailsExpanded>(expander, "notify::expanded", sizing);
}

std::string ButtonLabel(const TPromptButton& button) {
  const char* own = ToolkitLabels[button.Id];
  return own && button.BuiltInCaption ? g_dgettext(GTK_DOMAIN, own) : CaptionToMnemonicLabel(button.Caption);
}

}  // namespace

TShownPrompt TGtk4Prompt::Shown() const {
  std::vector<std::pair<GtkWidget*, int32_t>> identified;
  for (GtkWidget* button : FButtons) identified.emplace_back(button, ModalResultData(button));
  TShownPrompt shown = ShownGtkPrompt(Dialog(), identified, MessageLabel(Dialog()));
  ReadUnderMessage(gtk_message_dialog_get_message_area(GTK_MESSAGE_DIALOG(Dialog())), shown);
  shown.MessageScrolls = MessageView(Dialog()) != nullptr;
  return shown;
}

std::unique_ptr<TWSPrompt> TGtk4WidgetSet::ShowPrompt(const TPromptRequest& request, const TPromptEvents& events) {
  // Without a single font GTK sizes its labels from what the text engine
  // leaves unset: the library's own dialog, which measures by the nominal
  // size then, stands in.
  const TGObjectPtr<GtkWidget> probe(GTK_WIDGET(g_object_ref_sink(gtk_label_new(nullptr))));
  if (!FontsAvailable(gtk_widget_get_pango_context(probe.get()))) return nullptr;
  auto prompt = std::make_unique<TGtk4Prompt>(
      gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL, MessageTypeOfDialog(request.DialogType), GTK_BUTTONS_NONE,
                             nullptr),
      events);
  GtkWidget* dialog = prompt->Dialog();
  gpointer data = prompt->Events();
  // An alert, as GTK 3 describes its message dialog: GTK 4.8 says dialog.
  g_object_set(dialog, "accessible-role", GTK_ACCESSIBLE_ROLE_ALERT, nullptr);
  // The text is no stop of its own on the way to the buttons.
  gtk_widget_set_focusable(GTK_WIDGET(MessageLabel(dialog)), FALSE);
  ConnectSignal<&OnCloseRequest, TRUE>(dialog, "close-request", data);
  ConnectSignal<&OnResponse>(dialog, "response", data);
  GtkEventController* keys = gtk_event_controller_key_new();
  gtk_event_controller_set_propagation_phase(keys, GTK_PHASE_CAPTURE);
  ConnectSignal<&OnKeyPressed>(keys, "key-pressed", data);
  gtk_widget_add_controller(dialog, keys);

  // The row shows left to right in the order added: the request's first
  // answers at its right, Help apart at the far left, as GTK's earlier
  // dialogs put it.
  std::vector<TPromptButton> shown(request.Buttons.rbegin(), request.Buttons.rend());
  std::stable_partition(shown.begin(), shown.end(), [](const TPromptButton& b) { return b.Id == idButtonHelp; });
  GtkWidget* defaultButton = nullptr;
  for (auto b = shown.begin(); b != shown.end(); ++b) {
    if (!ToolkitLabels.Contains(b->Id)) continue;
    GtkWidget* button =
        gtk_dialog_add_button(GTK_DIALOG(dialog), ButtonLabel(*b).c_str(), ResponseOfButton(b->Id));
    g_object_set_data(G_OBJECT(button), MODAL_RESULT_KEY, GINT_TO_POINTER(b->Id));
    // Named by its label alone: GTK 4.8 names it by the label given, mark
    // and all, and by the label inside again.
    gtk_accessible_reset_property(GTK_ACCESSIBLE(button), GTK_ACCESSIBLE_PROPERTY_LABEL);
    ConnectSignal<&OnButtonClicked>(button, "clicked", data);
    prompt->AddButton(button);
    if (b->Default) {
      gtk_dialog_set_default_response(GTK_DIALOG(dialog), ResponseOfButton(b->Id));
      defaultButton = button;
    }
  }
  g_object_set_data(G_OBJECT(dialog), MODAL_RESULT_KEY, GINT_TO_POINTER(request.CloseFallback));
  if (request.CheckBoxCaption) {
    // The toolkit's own check button, in the message area under the message.
    GtkWidget* box = gtk_check_button_new_with_mnemonic(CaptionToMnemonicLabel(*request.CheckBoxCaption).c_str());
    gtk_check_button_set_active(GTK_CHECK_BUTTON(box), request.CheckBoxChecked);
    // Named by its caption as shown: GTK 4.8 names it by the label given, mark and all.
    gtk_accessible_update_property(GTK_ACCESSIBLE(box), GTK_ACCESSIBLE_PROPERTY_LABEL,
                                   DeleteAmpersands(*request.CheckBoxCaption).c_str(), -1);
    gtk_box_append(GTK_BOX(gtk_message_dialog_get_message_area(GTK_MESSAGE_DIALOG(dialog))), box);
    ConnectSignal<&OnCheckBoxToggled>(box, "toggled", data);
    GtkEventController* boxKeys = gtk_event_controller_key_new();
    ConnectSignal<&OnCheckBoxKey, TRUE>(boxKeys, "key-pressed", data);
    gtk_widget_add_controller(box, boxKeys);
    prompt->SetCheckBox(box);
  }
  AddDetails(dialog, request);
  MapPlan(dialog, request, prompt->Buttons());
  // Named by its type, as GTK 3 names its message dialog: GTK 4.8 names a
  // window by its title.
  gtk_accessible_update_property(GTK_ACCESSIBLE(dialog), GTK_ACCESSIBLE_PROPERTY_LABEL,
                                 g_dgettext(GTK_DOMAIN, TypeNames[static_cast<size_t>(TypeIndex(request.DialogType))]),
                                 -1);
  // GTK 4 complains of a dialog without a parent: the active window, else
  // one never shown.
  GtkWidget* parent = GtkOf(GetActiveWindow());
  if (!parent) parent = GtkOf(GetDesktopWidget());
  gtk_window_set_transient_for(GTK_WINDOW(dialog), GTK_WINDOW(parent));
  ShowWindowOnceKnown(GTK_WINDOW(dialog), true);
  // Space answers the default button at once.
  if (defaultButton) gtk_widget_grab_focus(defaultButton);
  return prompt;
}
