// The native prompt on GTK 4's GtkMessageDialog. GTK 4 has no modal run of
// a dialog: the dialog is shown and its answers are reported as they come,
// while the core waits for one in the event loop.
#include <algorithm>
#include <array>
#include <string>

#include "lcl/components/clipboard.h"
#include "lcl/dialogsupport/alertdescription.h"
#include "lcl/dialogsupport/dialogvocabulary.h"
#include "lcl/support/guardedsignal.h"
#include "lcl/interfaces/gtk-shared/gtkkeys.h"
#include "lcl/interfaces/gtk4/gtk4handles.h"
#include "lcl/interfaces/gtk4/gtk4input.h"
#include "lcl/interfaces/gtk4/gtk4int.h"
#include "lcl/interfaces/gtk4/gtk4screen.h"
#include "lcl/components/screen.h"
#include "lcl/text/textfit.h"

namespace {

// Response ids of the buttons GTK has no response of its own for. ALL and
// YESTOALL reuse the numbers of GTK_RESPONSE_APPLY and GTK_RESPONSE_ACCEPT.
constexpr gint GTK_RESPONSE_LCL_ALL = -10;
constexpr gint GTK_RESPONSE_LCL_YESTOALL = -3;
constexpr gint GTK_RESPONSE_LCL_RETRY = -12;
constexpr gint GTK_RESPONSE_LCL_IGNORE = -13;
constexpr gint GTK_RESPONSE_LCL_NOTOALL = -14;

constexpr const char* MODAL_RESULT_KEY = "modal_result";
// GTK 4's own translations, for the labels it gives its own buttons.
constexpr const char* GTK_DOMAIN = "gtk40";

// How the prompt shows a button identifier 1..12: its response, and GTK's
// own label for it (translated, with its mnemonic) while the caption still
// holds its built-in text; null: the caption shows.
struct TPromptButtonInfo {
  gint Response;
  const char* ToolkitLabel;
};

const TIdTable<TPromptButtonInfo, idButtonOK, idButtonNoToAll> PromptButtons = {{{
    {GTK_RESPONSE_OK, "_OK"},
    {GTK_RESPONSE_CANCEL, "_Cancel"},
    {GTK_RESPONSE_HELP, "_Help"},
    {GTK_RESPONSE_YES, "_Yes"},
    {GTK_RESPONSE_NO, "_No"},
    {GTK_RESPONSE_CLOSE, "_Close"},
    {GTK_RESPONSE_REJECT, nullptr},
    {GTK_RESPONSE_LCL_RETRY, nullptr},
    {GTK_RESPONSE_LCL_IGNORE, nullptr},
    {GTK_RESPONSE_LCL_ALL, nullptr},
    {GTK_RESPONSE_LCL_YESTOALL, nullptr},
    {GTK_RESPONSE_LCL_NOTOALL, nullptr},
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

GtkMessageType MessageTypeOfDialog(int32_t dialogType) { return MessageTypes[static_cast<size_t>(TypeIndex(dialogType))]; }

int32_t ModalResultData(gpointer object) {
  return GPOINTER_TO_INT(g_object_get_data(G_OBJECT(object), MODAL_RESULT_KEY));
}

// The label of the primary text: the first in the message area.
GtkLabel* MessageLabel(GtkWidget* dialog) {
  return GTK_LABEL(gtk_widget_get_first_child(gtk_message_dialog_get_message_area(GTK_MESSAGE_DIALOG(dialog))));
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

// GTK's dialog grows with its message without limit: words break inside
// when they alone are too wide, and a message taller than the prompt may
// be is cut at the last whole line that fits, with an ellipsis; a text too
// tall at the toolkit's line length first takes all the width the dialog
// may have. The label only ever gets what can show. Answers what of the
// message shows.
TTextBlock KeepMessageOnScreen(GtkWidget* dialog, const TPromptRequest& request) {
  GtkLabel* label = MessageLabel(dialog);
  gtk_label_set_wrap_mode(label, PANGO_WRAP_WORD_CHAR);
  const TSize limit = request.SizeLimit;
  const int widest = std::min(limit.cx, ScreenSizeOf(dialog).cx / 2);
  PangoContext* context = gtk_widget_get_pango_context(GTK_WIDGET(label));
  if (!FontsAvailable(context)) {
    const TTextBlock block = FitNominalText(request.Message, pango_context_get_font_description(context),
                                            Screen->PixelsPerInch(), widest, Screen->WorkAreaRect().Height() / 2);
    gtk_label_set_text(label, block.Text.c_str());
    gtk_widget_set_size_request(GTK_WIDGET(label), block.Extent.cx, block.Extent.cy);
    return block;
  }
  const TPangoLayoutPtr measure(gtk_widget_create_pango_layout(GTK_WIDGET(label), nullptr));
  TShownPrefix shown = ShownPrefixFor(measure.get(), request.Message, limit.cx, limit.cy);
  // GTK lays its label out again for every size it is asked, and a word it
  // breaks itself costs it the square of its length each time.
  const std::string broken = BreakOverlongWords(measure.get(), shown.Text, widest);
  if (broken.size() != shown.Text.size()) {
    gtk_widget_set_size_request(GTK_WIDGET(label), widest, -1);
    shown.Text = broken;
  }
  gtk_label_set_text(label, shown.Text.c_str());
  const int dialogWidth = NaturalWidth(dialog), textWidth = NaturalWidth(GTK_WIDGET(label));
  const int textHeight = NaturalHeight(GTK_WIDGET(label), -1);
  const int maxHeight = limit.cy - (NaturalHeight(dialog, -1) - textHeight);
  // A text that fits keeps the width GTK gave it; one too tall first takes
  // all the width the dialog may have.
  const bool fits = textHeight <= maxHeight && !shown.Cut;
  const int width = fits ? textWidth : std::max(textWidth, limit.cx - (dialogWidth - textWidth));
  const TTextBlock block = FitLayoutText(measure.get(), fits ? shown.Text : request.Message.str(), width, maxHeight);
  // The lines as laid out, each ended where it wraps: for many texts, of
  // any length, a wrapping label trips GTK 4's own check of its height for
  // a width when the dialog is shown (a critical).
  std::string lines;
  for (GSList* l = pango_layout_get_lines_readonly(measure.get()); l; l = l->next) {
    const auto* line = static_cast<PangoLayoutLine*>(l->data);
    std::string text(pango_layout_get_text(measure.get()) + line->start_index, static_cast<size_t>(line->length));
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    lines += (lines.empty() && l == pango_layout_get_lines_readonly(measure.get()) ? "" : "\n") + text;
  }
  gtk_label_set_wrap(label, FALSE);
  gtk_label_set_text(label, lines.empty() ? block.Text.c_str() : lines.c_str());
  return block;
}

// The title bar shows the whole title.
void KeepTitleWhole(GtkWidget* dialog, const TPromptRequest& request) {
  if (request.Title.empty()) return;
  const TPangoLayoutPtr layout(gtk_widget_create_pango_layout(dialog, request.Title.c_str()));
  int width = 0;
  pango_layout_get_pixel_size(layout.get(), &width, nullptr);
  const int wanted = std::min(width + request.TitleBarReserve, request.SizeLimit.cx);
  if (NaturalWidth(dialog) < wanted) gtk_widget_set_size_request(dialog, wanted, -1);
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
  }
  GtkWidget* Dialog() const { return GTK_WIDGET(FDialog.get()); }
  TPromptEvents* Events() { return &FEvents; }
  void AddButton(GtkWidget* button) { FButtons.push_back(button); }

 private:
  const TOwned<GtkWindow> FDialog;
  TPromptEvents FEvents;
  std::vector<GtkWidget*> FButtons;
};

void OnButtonClicked(GtkButton* button, gpointer events) {
  static_cast<const TPromptEvents*>(events)->ButtonClicked(ModalResultData(button));
}

// Escape and the close box reach here. Whether the prompt closes, and with
// which answer, is the prompt's to say: the window never goes by itself.
gboolean OnCloseRequest(GtkWindow*, gpointer events) {
  static_cast<const TPromptEvents*>(events)->CloseRequested();
  return TRUE;
}

// A response asked of the dialog without a click (by a program or an
// assistive tool) answers as its button would, and one that names no
// button dismisses the dialog as a close request does.
void OnResponse(GtkDialog* dialog, gint response, gpointer data) {
  if (response == GTK_RESPONSE_DELETE_EVENT) return;
  const auto* events = static_cast<const TPromptEvents*>(data);
  if (GtkWidget* button = gtk_dialog_get_widget_for_response(dialog, response))
    events->ButtonClicked(ModalResultData(button));
  else
    events->CloseRequested();
}

// Ctrl+C asks the prompt to copy the message unless part of it is
// selected: then the label copies the selection as usual.
gboolean OnKeyPressed(GtkEventControllerKey* keys, guint keyval, guint, GdkModifierType state, gpointer events) {
  GtkWidget* dialog = gtk_event_controller_get_widget(GTK_EVENT_CONTROLLER(keys));
  if (!IsCopyShortcut(KeyValToVirtualKey(keyval), ModifiersToShiftState(state)) ||
      gtk_label_get_selection_bounds(MessageLabel(dialog), nullptr, nullptr))
    return FALSE;
  static_cast<const TPromptEvents*>(events)->CopyRequested();
  return TRUE;
}

std::string ButtonLabel(const TPromptButton& button) {
  const char* own = PromptButtons[button.Id].ToolkitLabel;
  return own && button.BuiltInCaption ? g_dgettext(GTK_DOMAIN, own) : WidgetSet->Ampersands2Underscore(button.Caption);
}

}  // namespace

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
  // GTK 4.8 tells no label as showing, and a screen reader then reads the
  // alert's description alone.
  gtk_accessible_update_property(GTK_ACCESSIBLE(dialog), GTK_ACCESSIBLE_PROPERTY_DESCRIPTION,
                                 AlertDescription(request.Message, KeepMessageOnScreen(dialog, request)).c_str(), -1);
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
    if (!PromptButtons.Contains(b->Id)) continue;
    GtkWidget* button = gtk_dialog_add_button(GTK_DIALOG(dialog), ButtonLabel(*b).c_str(), PromptButtons[b->Id].Response);
    g_object_set_data(G_OBJECT(button), MODAL_RESULT_KEY, GINT_TO_POINTER(b->Id));
    // Named by its label alone: GTK 4.8 names it by the label given, mark
    // and all, and by the label inside again.
    gtk_accessible_reset_property(GTK_ACCESSIBLE(button), GTK_ACCESSIBLE_PROPERTY_LABEL);
    ConnectSignal<&OnButtonClicked>(button, "clicked", data);
    prompt->AddButton(button);
    if (b->Default) {
      gtk_dialog_set_default_response(GTK_DIALOG(dialog), PromptButtons[b->Id].Response);
      defaultButton = button;
    }
  }
  g_object_set_data(G_OBJECT(dialog), MODAL_RESULT_KEY, GINT_TO_POINTER(request.CloseFallback));
  KeepTitleWhole(dialog, request);
  gtk_window_set_title(GTK_WINDOW(dialog), request.Title.c_str());
  // Named by its type, as GTK 3 names its message dialog: GTK 4.8 names a
  // window by its title.
  gtk_accessible_update_property(GTK_ACCESSIBLE(dialog), GTK_ACCESSIBLE_PROPERTY_LABEL,
                                 g_dgettext(GTK_DOMAIN, TypeNames[static_cast<size_t>(TypeIndex(request.DialogType))]), -1);
  // GTK 4 complains of a dialog without a parent: the active window, else
  // one never shown.
  GtkWidget* parent = GtkOf(GetActiveWindow());
  if (!parent) parent = GtkOf(GetDesktopWidget());
  gtk_window_set_transient_for(GTK_WINDOW(dialog), GTK_WINDOW(parent));
  gtk_window_present(GTK_WINDOW(dialog));
  // Space answers the default button at once.
  if (defaultButton) gtk_widget_grab_focus(defaultButton);
  return prompt;
}
