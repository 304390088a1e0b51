// The GTK toolkit layer (GTK+ 2 and GTK 3) and its native prompt.
#include "lcl/interfaces/gtk2-gtk3/gtkint.h"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "lcl/components/clipboard.h"
#include "lcl/components/controls.h"
#include "lcl/components/screen.h"
#include "lcl/controls/stdctrls.h"
#include "lcl/dialogsupport/alertdescription.h"
#include "lcl/dialogsupport/dialoglayout.h"
#include "lcl/dialogsupport/dialogoptions.h"
#include "lcl/dialogsupport/dialogplan.h"
#include "lcl/dialogsupport/dialogvocabulary.h"
#include "lcl/interfaces/gtk-shared/gtkdisplayloss.h"
#include "lcl/interfaces/gtk-shared/gtkresponses.h"
#include "lcl/interfaces/gtk-shared/gtkscale.h"
#include "lcl/interfaces/gtk-shared/gtkshownprompt.h"
#include "lcl/interfaces/gtk-shared/gtktimer.h"
#include "lcl/interfaces/gtk-shared/gtkxlib.h"
#include "lcl/interfaces/gtk2-gtk3/gtkaccessible.h"
#include "lcl/interfaces/gtk2-gtk3/gtkhandles.h"
#include "lcl/interfaces/gtk2-gtk3/gtkscreen.h"
#include "lcl/interfaces/gtk2-gtk3/gtktheme.h"
#include "lcl/interfaces/gtk2-gtk3/gtkwindowcapture.h"
#include "lcl/interfaces/gtk2-gtk3/gtkwmname.h"
#include "lcl/support/debuglog.h"
#include "lcl/support/guardedsignal.h"
#include "lcl/support/ownedhandle.h"
#include "lcl/support/sysutils.h"
#include "lcl/text/linebreak.h"
#include "lcl/text/textfit.h"
#include "lcl/text/utf8text.h"

namespace {

// Object data key under which buttons (and the dialog, for a close request)
// carry the button identifier they stand for.
constexpr const char* MODAL_RESULT_KEY = "modal_result";

// Whether the native prompt shows a button identifier 1..12 (its response
// is ResponseOfButton's) as the button's stock item, while the caption
// still holds its built-in text, instead of the caption.
const TIdTable<bool, idButtonOK, idButtonNoToAll> ShowsStockItem = {{{
    true,   // OK
    true,   // Cancel
    true,   // Help
    true,   // Yes
    true,   // No
    true,   // Close
    false,  // Abort
    false,  // Retry
    false,  // Ignore
    false,  // All
    false,  // YesToAll
    false,  // NoToAll
}}};

constexpr std::array<GtkMessageType, 4> MessageTypes = {GTK_MESSAGE_WARNING, GTK_MESSAGE_ERROR, GTK_MESSAGE_INFO,
                                                        GTK_MESSAGE_QUESTION};  // idDialogWarning..idDialogConfirm

// The last toolkit version that needs the active window as transient parent.
constexpr guint TransientParentMajor = 2;
constexpr guint TransientParentMaxMinor = 12;

constexpr int DesktopWidgetSize = 1;

// The row of the dialog's buttons. GTK 3 keeps the call without another way
// to the row of a dialog that has no header bar.
GtkWidget* ActionArea(GtkDialog* dialog) {
  G_GNUC_BEGIN_IGNORE_DEPRECATIONS
  return gtk_dialog_get_action_area(dialog);
  G_GNUC_END_IGNORE_DEPRECATIONS
}

int32_t ModalResultData(gpointer object) {
  return GPOINTER_TO_INT(g_object_get_data(G_OBJECT(object), MODAL_RESULT_KEY));
}

void SetModalResultData(gpointer object, int32_t id) {
  g_object_set_data(G_OBJECT(object), MODAL_RESULT_KEY, GINT_TO_POINTER(id));
}

// The label of the primary text: the first in the message area, inside
// the scrolled view a long message has.
GtkLabel* MessageLabel(GtkWidget* dialog) {
  const TGListPtr children(
      gtk_container_get_children(GTK_CONTAINER(gtk_message_dialog_get_message_area(GTK_MESSAGE_DIALOG(dialog)))));
  GtkWidget* widget = GTK_WIDGET(children->data);
  while (GTK_IS_BIN(widget) && gtk_bin_get_child(GTK_BIN(widget))) widget = gtk_bin_get_child(GTK_BIN(widget));
  return GTK_LABEL(widget);
}

constexpr const char* SCROLLED_TEXT_KEY = "lcl-scrolled-message";

// The scrolled view around the message label; null while it has none.
GtkScrolledWindow* MessageView(GtkWidget* dialog) {
  for (GtkWidget* w = gtk_widget_get_parent(GTK_WIDGET(MessageLabel(dialog))); w; w = gtk_widget_get_parent(w))
    if (GTK_IS_SCROLLED_WINDOW(w)) return GTK_SCROLLED_WINDOW(w);
  return nullptr;
}

// The keys that scroll a view move its vertical adjustment by the
// toolkit's own steps.
gboolean ScrollViewByKey(GtkWidget* view, GdkEventKey* event, gpointer) {
  GtkAdjustment* a = gtk_scrolled_window_get_vadjustment(GTK_SCROLLED_WINDOW(view));
  const std::optional<double> to =
      ScrolledByKey(KeyValToVirtualKey(event->keyval), GdkStateToShiftState(event->state), gtk_adjustment_get_value(a),
                    {gtk_adjustment_get_lower(a), gtk_adjustment_get_upper(a), gtk_adjustment_get_page_size(a),
                     gtk_adjustment_get_step_increment(a), gtk_adjustment_get_page_increment(a)});
  if (!to) return FALSE;
  gtk_adjustment_set_value(a, *to);
  return TRUE;
}

// The label moves into a scrolled view of the toolkit's own, its bar
// always shown, the view a stop of Tab's of its own whose keys scroll it.
GtkScrolledWindow* ScrollMessageLabel(GtkWidget* dialog) {
  if (GtkScrolledWindow* view = MessageView(dialog)) return view;
  GtkWidget* label = GTK_WIDGET(MessageLabel(dialog));
  GtkWidget* area = gtk_message_dialog_get_message_area(GTK_MESSAGE_DIALOG(dialog));
  GtkWidget* view = gtk_scrolled_window_new(nullptr, nullptr);
  gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(view), GTK_POLICY_NEVER, GTK_POLICY_ALWAYS);
#if GTK_MAJOR_VERSION >= 3
  gtk_scrolled_window_set_overlay_scrolling(GTK_SCROLLED_WINDOW(view), FALSE);
#endif
  gtk_widget_set_can_focus(view, TRUE);
  g_object_ref(label);
  gtk_container_remove(GTK_CONTAINER(area), label);
#if GTK_MAJOR_VERSION >= 3
  gtk_container_add(GTK_CONTAINER(view), label);  // in a viewport of its own
#else
  gtk_scrolled_window_add_with_viewport(GTK_SCROLLED_WINDOW(view), label);
  gtk_viewport_set_shadow_type(GTK_VIEWPORT(gtk_bin_get_child(GTK_BIN(view))), GTK_SHADOW_NONE);
#endif
  g_object_unref(label);
  gtk_box_pack_start(GTK_BOX(area), view, TRUE, TRUE, 0);
  gtk_box_reorder_child(GTK_BOX(area), view, 0);
  ConnectSignal<&ScrollViewByKey>(view, "key-press-event", nullptr);
  gtk_widget_show_all(view);
  return GTK_SCROLLED_WINDOW(view);
}

// What the view takes beside its label: the bar and the space before it.
int ScrollBarWidth(GtkScrolledWindow* view) {
  gint spacing = 0;
  gtk_widget_style_get(GTK_WIDGET(view), "scrollbar-spacing", &spacing, nullptr);
  return RequestedSize(gtk_scrolled_window_get_vscrollbar(view)).width + spacing;
}

// The label takes the text as it is: no markup to escape and parse again.
void SetLiteralMessage(GtkWidget* dialog, const TUtf8Text& message) {
  gtk_label_set_text(MessageLabel(dialog), message.c_str());
}

int RequestedWidth(GtkWidget* widget) { return RequestedSize(widget).width; }

// What the dialog takes beside its message: measured with the label wider
// than anything else in the dialog, as rows of buttons below it may be.
int WidthBesideMessage(GtkWidget* dialog) {
  constexpr int Wider = 30000;
  GtkWidget* label = GTK_WIDGET(MessageLabel(dialog));
  gint width = -1, height = -1;
  gtk_widget_get_size_request(label, &width, &height);
  gtk_widget_set_size_request(label, Wider, height);
  const int beside = RequestedWidth(dialog) - Wider;
  gtk_widget_set_size_request(label, width, height);
  return std::max(0, beside);
}

// A message too long to show whole even as wide as the dialog may be
// scrolls: all its lines, broken by the core, in a label that does not
// wrap, in a scrolled view of the toolkit's (a wrapping label shapes all
// it is given again for every size it is asked). A message that fits
// keeps the toolkit's own wrapping, exactly as before. Answers what shows
// of a message so scrolled.
std::optional<TTextBlock> ShowPlannedLinesOfACutMessage(GtkWidget* dialog, const TPromptRequest& request) {
  GtkLabel* label = MessageLabel(dialog);
  const bool scrolled = MessageView(dialog) != nullptr;
  GtkWidget* message = scrolled ? GTK_WIDGET(MessageView(dialog)) : GTK_WIDGET(label);
  SetLiteralMessage(dialog, "X");
  if (scrolled) gtk_widget_set_size_request(message, -1, -1);
  // Measured again when rows of buttons took room: then around the view.
  const GtkRequisition whole = RequestedSize(dialog), text = RequestedSize(message);
  const GtkRequisition beside = {whole.width - text.width, whole.height - text.height};
  const TPangoLayoutPtr layout(gtk_widget_create_pango_layout(GTK_WIDGET(label), nullptr));
  TPangoTextMeasure measure(layout.get());
  // Beside the message, past rows of buttons wider than it.
  const int besideWidth = scrolled ? beside.width : WidthBesideMessage(dialog);
  const TSize room{request.SizeLimit.cx - besideWidth, request.SizeLimit.cy - beside.height};
  if (!scrolled && !BreakIntoLines(request.Message.str(), measure, room.cx, room.cy).Cut) return std::nullopt;
  GtkScrolledWindow* view = ScrollMessageLabel(dialog);
  const int barWidth = ScrollBarWidth(view);
  const TScrolledMessage lines = ScrollMessage(request.Message.str(), measure, room, barWidth);
  gtk_label_set_line_wrap(label, FALSE);
  gtk_widget_set_size_request(GTK_WIDGET(label), -1, -1);
  gtk_widget_set_size_request(GTK_WIDGET(view), lines.View.cx, lines.View.cy);
  // The dialog is measured again and again while it is fitted to the
  // screen, and the label with it: until it is shown, the label holds the
  // lines of its view alone (the view's size is fixed), then all of them.
  const std::string shown = JoinedLines(lines.Text.Lines);
  const size_t inView = static_cast<size_t>(std::max(1, lines.View.cy / std::max(1, measure.LineHeight()))) + 1;
  SetLiteralMessage(dialog, JoinedLines({lines.Text.Lines.begin(),
                                         lines.Text.Lines.begin() + std::min(inView, lines.Text.Lines.size())}));
  g_object_set_data_full(G_OBJECT(dialog), SCROLLED_TEXT_KEY, g_strdup(shown.c_str()), g_free);
  return TTextBlock{shown, static_cast<int>(lines.Text.Lines.size()), false, {}};
}

// The message's lines whole in its scrolled view, once the dialog is fitted.
void ShowAllScrolledLines(GtkWidget* dialog) {
  if (const auto* text = static_cast<const char*>(g_object_get_data(G_OBJECT(dialog), SCROLLED_TEXT_KEY))) {
    SetLiteralMessage(dialog, text);
    g_object_set_data(G_OBJECT(dialog), SCROLLED_TEXT_KEY, nullptr);
  }
}

// GTK's dialog grows with its message without limit: a word wider than a
// line stretched it past what X can map, and a long text pushed its
// buttons below the screen. Words break inside when they alone are too wide,
// and a message taller than three quarters of the work area allows is cut at
// the last whole line that fits, with an ellipsis. A message that fits is
// left exactly as the toolkit lays it out. The label only ever gets what
// can show: it lays its text out several times to balance its lines, which
// for a long text took minutes. Answers what of the message shows.
TTextBlock KeepMessageOnScreen(GtkWidget* dialog, const TPromptRequest& request) {
  const TUtf8Text& message = request.Message;
  GtkLabel* label = MessageLabel(dialog);
#if GTK_MAJOR_VERSION >= 3
  // Words too wide for a line reach it broken already: a label that breaks
  // inside words itself fails the text engine's own assertions on some
  // texts (a direction override before a lone combining mark).
  gtk_label_set_line_wrap_mode(label, PANGO_WRAP_WORD);
#else
  gtk_label_set_line_wrap_mode(label, PANGO_WRAP_WORD_CHAR);
#endif
  const TSize limit = request.SizeLimit;
  // A wrapping label is never wider than half the screen.
  const int widest = std::min(limit.cx, ScreenSizeOf(dialog).cx / 2);
  if (!FontsAvailable(gtk_widget_get_pango_context(GTK_WIDGET(label)))) {
    // The label would size itself from what the text engine leaves unset.
    const TTextBlock block =
        FitNominalText(message, pango_context_get_font_description(gtk_widget_get_pango_context(GTK_WIDGET(label))),
                       Screen->PixelsPerInch(), widest, Screen->WorkAreaRect().Height() / 2);
    SetLiteralMessage(dialog, block.Text);
    gtk_widget_set_size_request(GTK_WIDGET(label), block.Extent.cx, block.Extent.cy);
    return block;
  }
  if (const std::optional<TTextBlock> planned = ShowPlannedLinesOfACutMessage(dialog, request)) return *planned;
  TShownPrefix shown;
  {
    const TPangoLayoutPtr measure(gtk_widget_create_pango_layout(GTK_WIDGET(label), nullptr));
    // As much as the widest label the dialog may have could show.
    shown = ShownPrefixFor(measure.get(), message, limit.cx, limit.cy);
    // The label lays its text out again for every size it is asked, and a
    // word it has to break itself costs it the square of its length each
    // time: the label gets such words broken already, at its width, and
    // runs of blanks wider than a line (which it counts) broken too.
    const std::string broken = BreakOverlongWords(measure.get(), shown.Text, widest);
    if (broken != shown.Text) {
      gtk_widget_set_size_request(GTK_WIDGET(label), widest, -1);
      shown.Text = broken;
    }
  }
  SetLiteralMessage(dialog, shown.Text);
  const GtkRequisition whole = RequestedSize(dialog), text = RequestedSize(GTK_WIDGET(label));
  const int maxHeight = limit.cy - (whole.height - text.height);
  if (text.height <= maxHeight && !shown.Cut) return TTextBlock{shown.Text, 0, false, {}};
  // Too tall where the toolkit wraps it: the label takes all the width the
  // dialog may have before any of the text is cut.
  const int width = std::max(text.width, limit.cx - WidthBesideMessage(dialog));
  const TPangoLayoutPtr layout(gtk_widget_create_pango_layout(GTK_WIDGET(label), nullptr));
  const TTextBlock block = FitLayoutText(layout.get(), message, width, maxHeight);
  gtk_widget_set_size_request(GTK_WIDGET(label), width, -1);
  SetLiteralMessage(dialog, block.Text);
  return block;
}

// Every key reaches the prompt before the dialog's own handling, with
// whether part of the message or of the details is selected; the prompt
// may take it.
gboolean ReportKey(GtkWidget* dialog, GdkEventKey* event, gpointer events) {
  GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(dialog));
  const bool selected = gtk_label_get_selection_bounds(MessageLabel(dialog), nullptr, nullptr) ||
                        (focus && GTK_IS_TEXT_VIEW(focus) &&
                         gtk_text_buffer_get_has_selection(gtk_text_view_get_buffer(GTK_TEXT_VIEW(focus))));
  return static_cast<const TPromptEvents*>(events)->KeyPressed(KeyValToVirtualKey(event->keyval),
                                                               GdkStateToShiftState(event->state), selected);
}

void CollectLabels(GtkWidget* widget, gpointer labels) {
  if (GTK_IS_LABEL(widget))
    static_cast<std::vector<GtkLabel*>*>(labels)->push_back(GTK_LABEL(widget));
  else if (GTK_IS_CONTAINER(widget))
    gtk_container_forall(GTK_CONTAINER(widget), CollectLabels, labels);
}

// The theme's minimum button width and padding make twelve buttons wider
// than a small screen even with the shortest captions; a row that does not
// fit takes the least the captions need.
#if GTK_MAJOR_VERSION == 2
constexpr const char* CompactRowName = "dialogtest-compact-button-row";
constexpr const char* CompactRowStyle =
    "style \"dialogtest-compact-button-row\" {\n"
    "  GtkButtonBox::child-min-width = 0\n"
    "  GtkButtonBox::child-internal-pad-x = 4\n"
    "}\n"
    "widget \"*.dialogtest-compact-button-row\" style \"dialogtest-compact-button-row\"\n";

void MakeRowCompact(GtkWidget* row) {
  static const bool parsed = (gtk_rc_parse_string(CompactRowStyle), true);
  (void)parsed;
  gtk_widget_set_name(row, CompactRowName);
  gtk_widget_reset_rc_styles(row);
  gtk_box_set_spacing(GTK_BOX(row), 2);
}
#else
// GTK 3 sizes buttons from their style: the row's buttons get a narrower
// padding of their own.
void MakeRowCompact(GtkWidget* row) {
  static const TGObjectPtr<GtkCssProvider> compact = [] {
    TGObjectPtr<GtkCssProvider> provider(gtk_css_provider_new());
    gtk_css_provider_load_from_data(provider.get(), "button { min-width: 0; padding-left: 4px; padding-right: 4px; }",
                                    -1, nullptr);
    return provider;
  }();
  const TGListPtr buttons(gtk_container_get_children(GTK_CONTAINER(row)));
  for (GList* l = buttons.get(); l; l = l->next)
    gtk_style_context_add_provider(gtk_widget_get_style_context(GTK_WIDGET(l->data)), GTK_STYLE_PROVIDER(compact.get()),
                                   GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  gtk_box_set_spacing(GTK_BOX(row), 2);
}
#endif

std::vector<GtkWidget*> ButtonsOf(GtkWidget* row) {
  std::vector<GtkWidget*> buttons;
  const TGListPtr children(gtk_container_get_children(GTK_CONTAINER(row)));
  for (GList* l = children.get(); l; l = l->next)
    if (GTK_IS_BUTTON(l->data)) buttons.push_back(GTK_WIDGET(l->data));
  return buttons;
}

// The box that stacks the dialog's parts, the row of buttons last. GTK 3
// wraps the row in a box of its own, beside where a header bar's would go.
GtkWidget* DialogColumn(GtkWidget* row) {
  GtkWidget* parent = gtk_widget_get_parent(row);
#if GTK_MAJOR_VERSION >= 3
  while (parent &&
         !(GTK_IS_BOX(parent) && gtk_orientable_get_orientation(GTK_ORIENTABLE(parent)) == GTK_ORIENTATION_VERTICAL))
    parent = gtk_widget_get_parent(parent);
#endif
  return parent;
}

// A row of the toolkit's own kind, above the dialog's row: `buttons` in
// the order they show, left to right.
void AddRowAbove(GtkDialog* dialog, const std::vector<GtkWidget*>& buttons) {
  GtkWidget* row = ActionArea(dialog);
  G_GNUC_BEGIN_IGNORE_DEPRECATIONS
  GtkWidget* above = gtk_hbutton_box_new();
  G_GNUC_END_IGNORE_DEPRECATIONS
  gtk_button_box_set_layout(GTK_BUTTON_BOX(above), GTK_BUTTONBOX_END);
  gtk_box_set_spacing(GTK_BOX(above), gtk_box_get_spacing(GTK_BOX(row)));
  for (GtkWidget* button : buttons) {
    g_object_ref(button);
    gtk_container_remove(GTK_CONTAINER(row), button);
    gtk_box_pack_start(GTK_BOX(above), button, FALSE, TRUE, 0);
    g_object_unref(button);
  }
  gtk_box_pack_end(GTK_BOX(DialogColumn(row)), above, FALSE, TRUE, 0);
  gtk_widget_show(above);
}

// The measures of the dialog's row of buttons, all of them still in the
// toolkit's one row: GTK gives every button of the row the width of the
// widest (its theme's minimum and padding included), and the row does not
// wrap by itself. Measured with a one-line message before the check box
// and the title are added, so the row is what the dialog's width follows
// once it is too wide for the screen.
class TGtkRowMeasures : public TDialogMeasures {
 public:
  explicit TGtkRowMeasures(GtkDialog* dialog)
      : FDialog(dialog),
        FLayout(gtk_widget_create_pango_layout(GTK_WIDGET(MessageLabel(GTK_WIDGET(dialog))), nullptr)),
        FText(FLayout.get()) {}
  TSize TextExtent(std::string_view text) override { return FText.TextExtent(text); }
  int LineHeight() override { return FText.LineHeight(); }
  TSize ButtonSize(const TPromptButton& b) override {
    for (GtkWidget* button : ButtonsOf(ActionArea(FDialog)))
      if (ModalResultData(button) == b.Id) {
        const GtkRequisition size = RequestedSize(button);
        return {size.width + FBoxPadding, size.height};
      }
    return {};
  }
  TDialogFrame Frame() override {
    GtkWidget* row = ActionArea(FDialog);
    const std::vector<GtkWidget*> buttons = ButtonsOf(row);
    const int spacing = gtk_box_get_spacing(GTK_BOX(row));
    const int count = static_cast<int>(buttons.size());
    int widest = 0;
    for (GtkWidget* button : buttons) widest = std::max(widest, RequestedWidth(button));
    // What the box adds to each button, beyond the widest's own request.
    const int rowWidth = RequestedWidth(row);
    const int border = 2 * static_cast<int>(gtk_container_get_border_width(GTK_CONTAINER(row)));
    FBoxPadding = count ? std::max(0, (rowWidth - border - spacing * (count - 1)) / count - widest) : 0;
    return {.BesideRow = std::max(0, RequestedWidth(GTK_WIDGET(FDialog)) - rowWidth + border),
            .ButtonSpacing = spacing,
            .RowSpacing = spacing,
            .EqualButtons = true,
            .Order = TButtonOrder::FirstAtRight};
  }
  bool CompactButtons() override {
    MakeRowCompact(ActionArea(FDialog));
    return true;
  }
  // What the row adds to each button's own request.
  int BoxPadding() const { return FBoxPadding; }

 private:
  GtkDialog* FDialog;
  const TPangoLayoutPtr FLayout;
  TPangoTextMeasure FText;
  int FBoxPadding = 0;
};

// A caption the plan cuts keeps its text, for the accessibility bus and its
// accelerator: its labels show it ellipsized at the planned width.
void EllipsizeCaption(GtkWidget* button, int plannedWidth) {
  const int excess = RequestedWidth(button) - plannedWidth;
  if (excess <= 0) return;
  std::vector<GtkLabel*> labels;
  CollectLabels(button, &labels);
  for (GtkLabel* label : labels) {
    // Measured before it may ellipsize: GTK+ 2 then asks no more than the ellipsis.
    const int whole = RequestedWidth(GTK_WIDGET(label));
    gtk_label_set_ellipsize(label, PANGO_ELLIPSIZE_END);
    gtk_widget_set_size_request(GTK_WIDGET(label), std::max(1, whole - excess), -1);
  }
}

// The planned rows: the dialog's own row keeps the bottom one, the rows
// above are of the toolkit's own kind, each packed above the one below it.
void MapPlannedRows(GtkDialog* dialog, const TPromptRequest& request) {
  GtkWidget* row = ActionArea(dialog);
  if (ButtonsOf(row).empty()) return;
  SetLiteralMessage(GTK_WIDGET(dialog), "X");
  TGtkRowMeasures measures(dialog);
  const TDialogPlan plan = PlanButtons(request, Screen->WorkAreaRect(), measures);
  const std::vector<GtkWidget*> buttons = ButtonsOf(row);
  const auto buttonOf = [&](int i) -> GtkWidget* {
    for (GtkWidget* button : buttons)
      if (ModalResultData(button) == request.Buttons[static_cast<size_t>(i)].Id) return button;
    return nullptr;
  };
  for (size_t i = 0; i < plan.CutCaptions.size(); ++i)
    if (GtkWidget* button = plan.CutCaptions[i].empty() ? nullptr : buttonOf(static_cast<int>(i)))
      EllipsizeCaption(button, plan.ButtonSizes[i].cx - measures.BoxPadding());
  for (size_t r = plan.Rows.size(); r-- > 1;) {
    std::vector<GtkWidget*> above;
    for (int i : plan.Rows[r - 1])
      if (GtkWidget* button = buttonOf(i)) above.push_back(button);
    AddRowAbove(dialog, above);
  }
}

// The title bar shows the title: the dialog is at least as wide as the
// title in the toolkit's font and the title bar's buttons beside it, and a
// title wider than the dialog may be is cut to fit (GTK 3 under Wayland
// draws the bar itself and grows with its title past what a window may be).
void PromptCheckBoxToggled(GtkToggleButton* box, gpointer Data) {
  if (const auto& toggled = static_cast<const TPromptEvents*>(Data)->CheckBoxToggled)
    toggled(gtk_toggle_button_get_active(box) != FALSE);
}

// The toolkit's own check button, in the message area under the message.
void AddCheckBox(GtkWidget* dialog, const TPromptRequest& request, gpointer events) {
  if (!request.CheckBoxCaption) return;
  GtkWidget* box = gtk_check_button_new_with_mnemonic(CaptionToMnemonicLabel(*request.CheckBoxCaption).c_str());
  gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(box), request.CheckBoxChecked);
  gtk_box_pack_start(GTK_BOX(gtk_message_dialog_get_message_area(GTK_MESSAGE_DIALOG(dialog))), box, FALSE, FALSE, 0);
  ConnectSignal<&PromptCheckBoxToggled>(box, "toggled", events);
  gtk_widget_show(box);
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
// below the dialog as it was; the dialog then moves up as far as it must to
// stay in the work area.
void SizeDetailsView(GtkWidget* dialog, GtkWidget* scrolled, const TDetailsSizing& request) {
  GtkWidget* view = gtk_bin_get_child(GTK_BIN(scrolled));
  const TPangoLayoutPtr layout(gtk_widget_create_pango_layout(view, nullptr));
  TPangoTextMeasure measure(layout.get());
  GtkAllocation message, window;
  gtk_widget_get_allocation(GTK_WIDGET(MessageLabel(dialog)), &message);
  gtk_widget_get_allocation(dialog, &window);
  const int beside = window.width - message.width;
  const int width = std::max(message.width, std::min(ReadingMeasure(layout.get()), request.SizeLimit.cx - beside));
  const int lineHeight = measure.LineHeight();
  const int frame = 2 * Screen->ScaleDesign(4);
  const TRect workArea = Screen->WorkAreaRect();
  const int height = DetailsViewHeight(DetailsTextHeight(request.Details.str(), lineHeight, frame),
                                       3 * lineHeight + frame, window.height + Screen->ScaleDesign(6), workArea);
  gtk_widget_set_size_request(scrolled, width, height);
  int x = 0, y = 0;
  gtk_window_get_position(GTK_WINDOW(dialog), &x, &y);
  const TRect grown{x, y, x + std::max(window.width, width + beside), y + window.height + height};
  const TRect kept = KeepFramedInside(grown, workArea, ScaledWindowFrameAllowance());
  if (kept.Left != x || kept.Top != y) gtk_window_move(GTK_WINDOW(dialog), kept.Left, kept.Top);
}

void DetailsExpanded(GObject* expander, GParamSpec*, gpointer sizing) {
  if (!gtk_expander_get_expanded(GTK_EXPANDER(expander))) return;
  GtkWidget* scrolled = gtk_bin_get_child(GTK_BIN(expander));
  SizeDetailsView(gtk_widget_get_toplevel(GTK_WIDGET(expander)), scrolled, *static_cast<const TDetailsSizing*>(sizing));
}

// The toolkit's own expander in the message area under the message (and
// the check box), closed, holding the details in a read-only text view
// that scrolls.
void AddDetails(GtkWidget* dialog, const TPromptRequest& request) {
  if (request.Details.empty()) return;
  GtkWidget* expander = gtk_expander_new(DeleteAmpersands(rsDetailsCaption.Value()).c_str());
  GtkWidget* scrolled = gtk_scrolled_window_new(nullptr, nullptr);
  gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scrolled), GTK_POLICY_AUTOMATIC, GTK_POLICY_AUTOMATIC);
  gtk_scrolled_window_set_shadow_type(GTK_SCROLLED_WINDOW(scrolled), GTK_SHADOW_IN);
  GtkWidget* view = gtk_text_view_new();
  gtk_text_view_set_editable(GTK_TEXT_VIEW(view), FALSE);
  gtk_text_view_set_wrap_mode(GTK_TEXT_VIEW(view), GTK_WRAP_WORD_CHAR);
  gtk_text_view_set_left_margin(GTK_TEXT_VIEW(view), Screen->ScaleDesign(4));
  gtk_text_view_set_right_margin(GTK_TEXT_VIEW(view), Screen->ScaleDesign(4));
  gtk_text_buffer_set_text(gtk_text_view_get_buffer(GTK_TEXT_VIEW(view)), request.Details.data(),
                           static_cast<gint>(request.Details.size()));
  gtk_container_add(GTK_CONTAINER(scrolled), view);
  gtk_container_add(GTK_CONTAINER(expander), scrolled);
  auto* sizing = new TDetailsSizing{request.Details, request.SizeLimit};  // the expander frees it
  g_object_set_data_full(G_OBJECT(expander), DETAILS_SIZING_KEY, sizing,
                         [](gpointer p) { delete static_cast<TDetailsSizing*>(p); });
  gtk_box_pack_start(GTK_BOX(gtk_message_dialog_get_message_area(GTK_MESSAGE_DIALOG(dialog))), expander, TRUE, TRUE, 0);
  ConnectSignal<&DetailsExpanded>(expander, "notify::expanded", sizing);
  gtk_widget_show_all(expander);
}

void KeepTitleWhole(GtkWidget* dialog, const TPromptRequest& request) {
  const TPangoLayoutPtr layout(gtk_widget_create_pango_layout(dialog, nullptr));
  TPangoTextMeasure measure(layout.get());
  const TPlannedTitle title = PlanTitle(request, measure);
  gtk_window_set_title(GTK_WINDOW(dialog), title.Text.c_str());
  if (RequestedWidth(dialog) < title.Width) gtk_widget_set_size_request(dialog, title.Width, -1);
}

// ---- Steps of the prompt ----

// What the toolkit shows for a stock item: GTK+ 2 the item itself (label
// and icon); GTK 3, whose themes have no stock icons, the item's label in
// the user's language with its mnemonic ("_Yes").
std::string ToolkitLabel(const char* stockItem) {
#if GTK_MAJOR_VERSION == 2
  return stockItem;
#else
  GtkStockItem item;
  G_GNUC_BEGIN_IGNORE_DEPRECATIONS
  const bool known = gtk_stock_lookup(stockItem, &item);
  G_GNUC_END_IGNORE_DEPRECATIONS
  return known && item.label ? item.label : stockItem;
#endif
}

// GTK+ 2 shows a stock item's icon beside its label: a caption of the
// caller's or of a catalogue keeps the icon of its button.
void KeepStockIcon(GtkWidget* button, const TPromptButton& shown) {
#if GTK_MAJOR_VERSION == 2
  if (!ShowsStockItem[shown.Id] || shown.BuiltInCaption) return;
  gtk_button_set_image(GTK_BUTTON(button),
                       gtk_image_new_from_stock(FindStandardButton(shown.Id)->StockItem, GTK_ICON_SIZE_BUTTON));
#else
  (void)button;
  (void)shown;
#endif
}

gint ResponseID(int32_t AnID) { return ResponseOfButton(AnID); }

std::string TR(bool UseWidgetStr, const std::string& TranslatedStr, const std::string& WidgetStr) {
  return UseWidgetStr ? WidgetStr : TranslatedStr;
}

gboolean PromptUserButtonClicked(GtkWidget* Widget, gpointer Data) {
  static_cast<const TPromptEvents*>(Data)->ButtonClicked(ModalResultData(Widget));
  return FALSE;
}

// Escape and the close box reach here as a delete event. Whether the prompt
// closes, and with which answer, is the prompt's to say: the window itself
// never goes away on a close request.
gboolean PromptUserBoxClosed(GtkWidget*, GdkEvent*, gpointer Data) {
  static_cast<const TPromptEvents*>(Data)->CloseRequested();
  return TRUE;
}

void CollectPromptButtons(GtkWidget* widget, gpointer buttons) {
  if (GTK_IS_BUTTON(widget) && ModalResultData(widget))
    static_cast<std::vector<GtkWidget*>*>(buttons)->push_back(widget);
  else if (GTK_IS_CONTAINER(widget))
    gtk_container_forall(GTK_CONTAINER(widget), CollectPromptButtons, buttons);
}

// The button of a response, in whichever row it went: the toolkit's own
// look-up knows only the dialog's first row.
GtkWidget* ButtonForResponse(GtkDialog* dialog, gint response) {
  std::vector<GtkWidget*> buttons;
  CollectPromptButtons(GTK_WIDGET(dialog), &buttons);
  for (GtkWidget* button : buttons)
    if (gtk_dialog_get_response_for_widget(dialog, button) == response) return button;
  return nullptr;
}

// The dialog's response, with the button it names (a click's response as
// well): the delete event's is the close request, told already.
void PromptUserResponded(GtkDialog* Dialog, gint Response, gpointer Data) {
  if (Response == GTK_RESPONSE_DELETE_EVENT) return;
  GtkWidget* button = ButtonForResponse(Dialog, Response);
  static_cast<const TPromptEvents*>(Data)->Responded(button ? ModalResultData(button) : 0);
}

// The default button holds the focus, in whichever row it went: the
// toolkit's dialog looks for it in its own row only, and otherwise focuses
// the first button of the rows above.
void FocusDefault(GtkDialog* dialog, const TPromptRequest& request) {
  if (request.DefaultId == 0) return;
  if (GtkWidget* button = ButtonForResponse(dialog, ResponseID(request.DefaultId))) gtk_widget_grab_focus(button);
}

GtkMessageType MessageTypeOfDialog(int32_t DialogType) {
  const int32_t i = DialogType - idDialogWarning;
  return i >= 0 && i < static_cast<int32_t>(MessageTypes.size()) ? MessageTypes[i] : GTK_MESSAGE_INFO;
}

bool UseActiveWindowAsTransientParent(guint Major, guint Minor) {
  return Major == TransientParentMajor && Minor <= TransientParentMaxMinor;
}

bool IsKWinName(const std::string& WindowManagerName) {
  const TGCharPtr lower(g_ascii_strdown(WindowManagerName.c_str(), -1));
  return g_strcmp0(lower.get(), "kwin") == 0;
}

}  // namespace

// ---- The layer ----

TGtkWidgetSet::~TGtkWidgetSet() {
  if (FQueuedCallsSource) g_source_remove(FQueuedCallsSource);
  if (WidgetSet == this) WidgetSet = nullptr;
  if (FDesktopWidget) gtk_widget_destroy(FDesktopWidget);
}

void TGtkWidgetSet::AppInit() { WatchForDisplayLoss(); }

// Asking the window manager's name takes the X server several round trips,
// and a start-up that shows no prompt never needs the answer: it is asked
// the first time a prompt wants its parent.
TWidgetHandle TGtkWidgetSet::GetDesktopWidget() {
  if (!FDesktopWidgetChecked) {
    FDesktopWidgetChecked = true;
    if (IsKWinName(ReadWindowManagerName())) {
      FDesktopWidget = gtk_window_new(GTK_WINDOW_TOPLEVEL);
      gtk_window_set_default_size(GTK_WINDOW(FDesktopWidget), DesktopWidgetSize, DesktopWidgetSize);
    }
  }
  return reinterpret_cast<TWidgetHandle>(FDesktopWidget);
}

void TGtkWidgetSet::ReleaseCapture() {
  // Only the pointer grab: a gtk_grab belongs to a modal window and must stay.
  GdkDisplay* display = gdk_display_get_default();
  if (!display) return;
#if GTK_MAJOR_VERSION == 2
  if (gdk_display_pointer_is_grabbed(display)) gdk_display_pointer_ungrab(display, GDK_CURRENT_TIME);
#else
  // A compositor may offer no seat at all, and with it no pointer.
  GdkSeat* seat = gdk_display_get_default_seat(display);
  GdkDevice* pointer = seat ? gdk_seat_get_pointer(seat) : nullptr;
  if (pointer && gdk_display_device_is_grabbed(display, pointer)) gdk_seat_ungrab(seat);
#endif
}

TWidgetHandle TGtkWidgetSet::GetActiveWindow() {
  const TGListPtr toplevels(gtk_window_list_toplevels());
  GtkWidget* active = nullptr;
  for (GList* l = toplevels.get(); l && !active; l = l->next) {
    GtkWidget* w = GTK_WIDGET(l->data);
    if (w != FDesktopWidget && gtk_widget_get_visible(w) && gtk_window_is_active(GTK_WINDOW(w))) active = w;
  }
  return HandleOf(active);
}

bool TGtkWidgetSet::AppInitToolkit() {
  WatchForDisplayLossWhileOpening();
  KeepWindowScaleUsable();
  return gtk_init_check(nullptr, nullptr);
}

TDisplayKinds TGtkWidgetSet::DisplayKinds() {
  return GTK_MAJOR_VERSION == 2 ? TDisplayKinds::X11 : TDisplayKinds::X11OrWayland;
}

void TGtkWidgetSet::WakeMainLoop() { g_main_context_wakeup(nullptr); }

// At idle priority the bridge has sent the bus its answer first.
void TGtkWidgetSet::QueueAccessibleAction(std::function<void()> call) { CallFromGLibLoop(0, std::move(call)); }

std::unique_ptr<TWSTimer> TGtkWidgetSet::StartTimer(unsigned intervalMs, std::function<void()> tick) {
  return StartGLibTimer(intervalMs, std::move(tick));
}

void TGtkWidgetSet::ScheduleQueuedCalls() {
  if (FQueuedCallsSource) return;
  FQueuedCallsSource = g_idle_add_full(
      G_PRIORITY_HIGH,
      [](gpointer self) -> gboolean {
        auto* layer = static_cast<TGtkWidgetSet*>(self);
        layer->FQueuedCallsSource = 0;
        layer->RunQueuedCalls();
        return G_SOURCE_REMOVE;
      },
      this, nullptr);
}

const char* TGtkWidgetSet::AppDisplayName() { return gdk_get_display_arg_name(); }

void TGtkWidgetSet::AppHandleMessage() { gtk_main_iteration(); }

void TGtkWidgetSet::AppProcessMessages() {
  while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
}

void TGtkWidgetSet::AppShowErrorMessage(const TUtf8Text& title, const TUtf8Text& message) {
  const TOwned<GtkWidget> dialog(
      gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL, GTK_MESSAGE_ERROR, GTK_BUTTONS_OK, "%s", message.c_str()));
  gtk_window_set_title(GTK_WINDOW(dialog.get()), title.c_str());
  gtk_dialog_run(GTK_DIALOG(dialog.get()));
}

void TGtkWidgetSet::AppTerminate() { ReleaseKeptStyles(); }

// The display opens later, in Application->Initialize, so that bad usage is
// reported even where no display exists.
GOptionGroup* TGtkWidgetSet::ToolkitOptionGroup() {
#if GTK_MAJOR_VERSION == 3
  // The layer draws nothing with GL, and GDK's look at GLX while it opens an
  // X display crashed when the display went at that moment (Mesa's GLX does
  // not check that its replies came). GDK reads the setting once, as its
  // options are parsed; the user's own setting stays.
  g_setenv("GDK_GL", "disable", FALSE);
#endif
  return gtk_get_option_group(FALSE);
}

bool TGtkWidgetSet::GetThemeColor(TThemeColor color, TColor& rgb) {
  if (!ToolkitReady()) return false;
  if (FThemeWatch.Follow()) ThemeChanged();
  return GtkThemeColor(color, rgb);
}

PangoFontDescription* TGtkWidgetSet::NewDefaultFontDescription() { return GtkDefaultFontDescription(); }

int TGtkWidgetSet::ScreenPixelsPerInch() { return GtkPixelsPerInch(); }

bool TGtkWidgetSet::GetWorkArea(TRect& area) { return GtkWorkArea(area); }

const void* TGtkWidgetSet::ScreenOfSurface(cairo_surface_t* target) { return XScreenOfSurface(target); }

void TGtkWidgetSet::ClipboardSetText(const TUtf8Text& text) {
  gtk_clipboard_set_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD), text.data(), static_cast<gint>(text.size()));
}

std::unique_ptr<TWSWindowCapture> TGtkWidgetSet::StartWindowCapture(TWindowCapturedEvent captured) {
  return std::make_unique<TGtkWindowCapture>(std::move(captured));
}

// The label is the toolkit's already: a stock item, or a mnemonic label.
GtkWidget* TGtkWidgetSet::CreateButton(GtkDialog* Dialog, const std::string& ALabel, gint AResponse) {
  GtkWidget* button = gtk_dialog_add_button(Dialog, ALabel.c_str(), AResponse);
  gtk_button_set_use_underline(GTK_BUTTON(button), TRUE);
  return button;
}

// A caption's "&" marks its mnemonic; its underscores are characters.
std::string TGtkWidgetSet::ButtonLabel(const TPromptButton& Button) {
  const std::string caption = CaptionToMnemonicLabel(Button.Caption);
  if (!ShowsStockItem[Button.Id]) return caption;
  return TR(Button.BuiltInCaption, caption, ToolkitLabel(FindStandardButton(Button.Id)->StockItem));
}

// Pairs the buttons with their identifiers, in the order of the request,
// through their responses, which differ for every identifier: the order in
// which a toolkit lists the row's children (GTK+ 2 the reverse of their
// addition, GTK 3 their addition) does not matter.
void TGtkWidgetSet::TagButtons(GtkDialog* Dialog, const TPromptRequest& Request, TPromptEvents* Events) {
  const TGListPtr children(gtk_container_get_children(GTK_CONTAINER(ActionArea(Dialog))));
  std::vector<GtkWidget*> tagged;
  for (const TPromptButton& shown : Request.Buttons) {
    const int32_t id = shown.Id;
    if (!ShowsStockItem.Contains(id)) continue;
    GtkWidget* button = nullptr;
    for (GList* l = children.get(); l && !button; l = l->next)
      if (GTK_IS_BUTTON(l->data) && std::find(tagged.begin(), tagged.end(), l->data) == tagged.end() &&
          gtk_dialog_get_response_for_widget(Dialog, GTK_WIDGET(l->data)) == ResponseID(id))
        button = GTK_WIDGET(l->data);
    if (!button) continue;
    tagged.push_back(button);
    SetModalResultData(button, id);
    ConnectSignal<&PromptUserButtonClicked>(button, "clicked", Events);
    if (shown.Default) gtk_dialog_set_default_response(Dialog, ResponseID(id));
  }
  // What a close request falls back to, for those who look at the dialog.
  SetModalResultData(Dialog, Request.CloseFallback);
}

namespace {

// The dialog of one prompt, modal, until the prompt lets go of it.
class TGtkPrompt : public TWSPrompt {
 public:
  TGtkPrompt(GtkWidget* dialog, const TPromptEvents& events) : FDialog(dialog), FEvents(events) {}
  ~TGtkPrompt() override { g_signal_handlers_disconnect_by_data(FDialog.get(), &FEvents); }
  GtkWidget* Dialog() const { return FDialog.get(); }
  TPromptEvents* Events() { return &FEvents; }
  void SetButtonCaption(int32_t id, const TUtf8Text& caption) override {
    std::vector<GtkWidget*> buttons;
    CollectPromptButtons(FDialog.get(), &buttons);
    for (GtkWidget* button : buttons)
      if (ModalResultData(button) == id)
        gtk_button_set_label(GTK_BUTTON(button), CaptionToMnemonicLabel(caption).c_str());
  }
  TShownPrompt Shown() const override;

 private:
  const TOwned<GtkWidget> FDialog;
  TPromptEvents FEvents;
};

}  // namespace

// ---- The prompt as shown ----

TShownPrompt TGtkPrompt::Shown() const {
  std::vector<GtkWidget*> buttons;
  CollectPromptButtons(FDialog.get(), &buttons);
  std::vector<std::pair<GtkWidget*, int32_t>> identified;
  for (GtkWidget* button : buttons) identified.emplace_back(button, ModalResultData(button));
  TShownPrompt shown = ShownGtkPrompt(FDialog.get(), identified, MessageLabel(FDialog.get()));
  ReadUnderMessage(gtk_message_dialog_get_message_area(GTK_MESSAGE_DIALOG(FDialog.get())), shown);
  shown.MessageScrolls = MessageView(FDialog.get()) != nullptr;
  return shown;
}

std::unique_ptr<TWSPrompt> TGtkWidgetSet::ShowPrompt(const TPromptRequest& Request, const TPromptEvents& Events) {
#if GTK_MAJOR_VERSION >= 3
  // Without a single font GTK 3 sizes its labels from what the text engine
  // leaves unset, and the dialog comes out wider than any window can be:
  // the library's own dialog, which measures by the nominal size then,
  // stands in.
  if (!FontsAvailable(TPangoContextPtr(gdk_pango_context_get()).get())) return nullptr;
#endif
  GtkWidget* parent = GtkOf(GetDesktopWidget());
  auto prompt = std::make_unique<TGtkPrompt>(
      gtk_message_dialog_new(parent ? GTK_WINDOW(parent) : nullptr, GTK_DIALOG_MODAL,
                             MessageTypeOfDialog(Request.DialogType), GTK_BUTTONS_NONE, nullptr),
      Events);
  GtkWidget* dialog = prompt->Dialog();
  GtkDialog* box = GTK_DIALOG(dialog);
  gpointer events = prompt->Events();
  // Ctrl+C copies the message from anywhere in the dialog: the text is no
  // stop of its own on the way to the buttons.
  gtk_widget_set_can_focus(GTK_WIDGET(MessageLabel(dialog)), FALSE);
  ConnectSignal<&ReportKey>(dialog, "key-press-event", events);
  ConnectSignal<&PromptUserBoxClosed>(dialog, "delete-event", events);
  ConnectSignal<&PromptUserResponded>(dialog, "response", events);

  // GTK's dialog offers the twelve standard buttons only.
  for (auto b = Request.Buttons.rbegin(); b != Request.Buttons.rend(); ++b)
    if (ShowsStockItem.Contains(b->Id)) KeepStockIcon(CreateButton(box, ButtonLabel(*b), ResponseID(b->Id)), *b);
  TagButtons(box, Request, prompt->Events());
  MapPlannedRows(box, Request);
  AddCheckBox(dialog, Request, events);
  AddDetails(dialog, Request);
  // The message fits what the rows and the check box leave it.
  const TUtf8Text description = AlertDescription(Request.Message, KeepMessageOnScreen(dialog, Request));
  SetAccessibleDescription(dialog, description);
  if (MessageLabelDescribesAlert(description)) SetAccessibleDescribedBy(dialog, GTK_WIDGET(MessageLabel(dialog)));
  FocusDefault(box, Request);
  KeepTitleWhole(dialog, Request);
  ShowAllScrolledLines(dialog);

  AnnounceActivationFirst(GTK_WINDOW(dialog));
  if (UseActiveWindowAsTransientParent(gtk_major_version, gtk_minor_version))
    if (GtkWidget* active = GtkOf(GetActiveWindow()))
      gtk_window_set_transient_for(GTK_WINDOW(dialog), GTK_WINDOW(active));
  gtk_widget_show(dialog);
  return prompt;
}

// ---- Binding ----

std::unique_ptr<TWidgetSet> CreateWidgetSet() { return std::make_unique<TGtkWidgetSet>(); }
