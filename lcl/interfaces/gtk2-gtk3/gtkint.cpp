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

// The same of a view not yet made, for the plan.
int ScrollBarWidth() {
  GtkWidget* view = gtk_scrolled_window_new(nullptr, nullptr);
  g_object_ref_sink(view);
  gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(view), GTK_POLICY_NEVER, GTK_POLICY_ALWAYS);
#if GTK_MAJOR_VERSION >= 3
  gtk_scrolled_window_set_overlay_scrolling(GTK_SCROLLED_WINDOW(view), FALSE);
#endif
  const int width = ScrollBarWidth(GTK_SCROLLED_WINDOW(view));
  gtk_widget_destroy(view);
  g_object_unref(view);
  return width;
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

// What the dialog takes above and below its message: measured with the
// label taller than anything else, as the icon beside a short one is.
int HeightAroundMessage(GtkWidget* dialog) {
  constexpr int Taller = 30000;
  GtkWidget* label = GTK_WIDGET(MessageLabel(dialog));
  gint width = -1, height = -1;
  gtk_widget_get_size_request(label, &width, &height);
  gtk_widget_set_size_request(label, width, Taller);
  const int around = RequestedSize(dialog).height - Taller;
  gtk_widget_set_size_request(label, width, height);
  return std::max(0, around);
}

// The message's lines whole in its scrolled view, once the dialog is fitted.
void ShowAllScrolledLines(GtkWidget* dialog) {
  if (const auto* text = static_cast<const char*>(g_object_get_data(G_OBJECT(dialog), SCROLLED_TEXT_KEY))) {
    SetLiteralMessage(dialog, text);
    g_object_set_data(G_OBJECT(dialog), SCROLLED_TEXT_KEY, nullptr);
  }
}

// Without a single font GTK+ 2 sizes its labels from what the text engine
// leaves unset: the message is fitted by the nominal size of its font, in
// half the screen, and the toolkit lays out the rest.
#if GTK_MAJOR_VERSION == 2
bool ShowNominalMessage(GtkWidget* dialog, const TPromptRequest& request, TTextBlock& shown) {
  GtkLabel* label = MessageLabel(dialog);
  PangoContext* context = gtk_widget_get_pango_context(GTK_WIDGET(label));
  if (FontsAvailable(context)) return false;
  const int widest = std::min(request.SizeLimit.cx, ScreenSizeOf(dialog).cx / 2);
  shown = FitNominalText(request.Message, pango_context_get_font_description(context), Screen->PixelsPerInch(), widest,
                         Screen->WorkAreaRect().Height() / 2);
  SetLiteralMessage(dialog, shown.Text);
  gtk_widget_set_size_request(GTK_WIDGET(label), shown.Extent.cx, shown.Extent.cy);
  return true;
}
#endif

// The message's widget: the planned lines in the dialog's own label, which
// does not wrap. A wrapping label shapes all it is given again for every
// size it is asked (for a long word the square of its length each time),
// and the lines that show are the plan's to say.
// A message taller than the dialog may be scrolls in a view of the
// toolkit's, as large as planned: the dialog is measured again and again
// while it is fitted to the screen, and the label with it, so until it is
// shown the label holds the lines of its view alone, then all of them
// (ShowAllScrolledLines).
GtkWidget* ShowMessageLines(GtkWidget* dialog, const TDialogPlan& plan) {
  GtkLabel* label = MessageLabel(dialog);
  gtk_label_set_line_wrap(label, FALSE);
  if (!plan.Scrolls) {
    SetLiteralMessage(dialog, JoinedLines(plan.Lines));
    return GTK_WIDGET(label);
  }
  GtkScrolledWindow* view = ScrollMessageLabel(dialog);
  gtk_widget_set_size_request(GTK_WIDGET(label), -1, -1);
  gtk_widget_set_size_request(GTK_WIDGET(view), plan.MessageSize.cx, plan.ViewHeight);
  const TPangoLayoutPtr layout(gtk_widget_create_pango_layout(GTK_WIDGET(label), nullptr));
  TPangoTextMeasure measure(layout.get());
  const size_t inView = static_cast<size_t>(std::max(1, plan.ViewHeight / std::max(1, measure.LineHeight()))) + 1;
  SetLiteralMessage(dialog, JoinedLines({plan.Lines.begin(), plan.Lines.begin() + std::min(inView, plan.Lines.size())}));
  g_object_set_data_full(G_OBJECT(dialog), SCROLLED_TEXT_KEY, g_strdup(JoinedLines(plan.Lines).c_str()), g_free);
  return GTK_WIDGET(view);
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
  // The sizes the buttons had are kept until they are asked to size again:
  // the plan measures them compact at once.
  for (GList* l = buttons.get(); l; l = l->next) {
    gtk_style_context_add_provider(gtk_widget_get_style_context(GTK_WIDGET(l->data)), GTK_STYLE_PROVIDER(compact.get()),
                                   GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    gtk_widget_queue_resize(GTK_WIDGET(l->data));
  }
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

// The check button under the message, when the prompt has one.
GtkWidget* CheckBoxOf(GtkWidget* dialog) {
  const TGListPtr children(
      gtk_container_get_children(GTK_CONTAINER(gtk_message_dialog_get_message_area(GTK_MESSAGE_DIALOG(dialog)))));
  for (GList* l = children.get(); l; l = l->next)
    if (GTK_IS_CHECK_BUTTON(l->data)) return GTK_WIDGET(l->data);
  return nullptr;
}

// The measures of the dialog, taken of the dialog itself with a one-line
// message in a label that does not wrap and its buttons still in the
// toolkit's one row: GTK gives every button of the row the width of the
// widest (its theme's minimum and padding included), and the row does not
// wrap by itself. The check box is measured apart, the rest without it.
class TGtkDialogMeasures : public TDialogMeasures {
 public:
  explicit TGtkDialogMeasures(GtkDialog* dialog)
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
    GtkWidget* dialog = GTK_WIDGET(FDialog);
    GtkWidget* row = ActionArea(FDialog);
    GtkWidget* checkBox = CheckBoxOf(dialog);
    if (checkBox) gtk_widget_hide(checkBox);
    const std::vector<GtkWidget*> buttons = ButtonsOf(row);
    const int spacing = gtk_box_get_spacing(GTK_BOX(row));
    const int count = static_cast<int>(buttons.size());
    int widest = 0, tallest = 0;
    for (GtkWidget* button : buttons) {
      const GtkRequisition size = RequestedSize(button);
      widest = std::max(widest, size.width);
      tallest = std::max(tallest, size.height);
    }
    // What the box adds to each button, beyond the widest's own request.
    const int rowWidth = RequestedWidth(row);
    const int border = 2 * static_cast<int>(gtk_container_get_border_width(GTK_CONTAINER(row)));
    FBoxPadding = count ? std::max(0, (rowWidth - border - spacing * (count - 1)) / count - widest) : 0;
    const int around = HeightAroundMessage(dialog) - tallest;
    TDialogFrame frame{.BesideMessage = WidthBesideMessage(dialog),
                       .AroundContent = around,
                       .BesideRow = std::max(0, RequestedWidth(dialog) - rowWidth + border),
                       .ButtonSpacing = spacing,
                       .RowSpacing = spacing,
                       .ReadingMeasure = ReadingMeasure(FLayout.get()),
                       .EqualButtons = true,
                       .ContentMinHeight = RequestedSize(dialog).height - around - tallest,
                       .Order = TButtonOrder::FirstAtRight,
                       .ScrollBarWidth = ScrollBarWidth()};
    if (checkBox) {
      gtk_widget_show(checkBox);
      GtkWidget* area = gtk_message_dialog_get_message_area(GTK_MESSAGE_DIALOG(dialog));
      frame.CheckBox = {RequestedWidth(checkBox), RequestedSize(checkBox).height + gtk_box_get_spacing(GTK_BOX(area))};
    }
    return frame;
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
void MapPlannedRows(GtkDialog* dialog, const TPromptRequest& request, const TDialogPlan& plan, int boxPadding) {
  GtkWidget* row = ActionArea(dialog);
  const std::vector<GtkWidget*> buttons = ButtonsOf(row);
  const auto buttonOf = [&](int i) -> GtkWidget* {
    for (GtkWidget* button : buttons)
      if (ModalResultData(button) == request.Buttons[static_cast<size_t>(i)].Id) return button;
    return nullptr;
  };
  for (size_t i = 0; i < plan.CutCaptions.size(); ++i)
    if (GtkWidget* button = plan.CutCaptions[i].empty() ? nullptr : buttonOf(static_cast<int>(i)))
      EllipsizeCaption(button, plan.ButtonSizes[i].cx - boxPadding);
  for (size_t r = plan.Rows.size(); r-- > 1;) {
    std::vector<GtkWidget*> above;
    for (int i : plan.Rows[r - 1])
      if (GtkWidget* button = buttonOf(i)) above.push_back(button);
    AddRowAbove(dialog, above);
  }
}

// The dialog as planned: the message as the lines that show, the rows, the
// title as it fits, the size and the place inside the work area. Answers
// the plan.
TDialogPlan MapPlan(GtkDialog* dialog, const TPromptRequest& request) {
  GtkWidget* window = GTK_WIDGET(dialog);
  gtk_label_set_line_wrap(MessageLabel(window), FALSE);
  SetLiteralMessage(window, "X");
  TGtkDialogMeasures measures(dialog);
  const TDialogPlan plan = MakeDialogPlan(request, Screen->WorkAreaRect(), measures);
  MapPlannedRows(dialog, request, plan, measures.BoxPadding());
  ShowMessageLines(window, plan);
  gtk_window_set_title(GTK_WINDOW(dialog), plan.Title.c_str());
  // The planned size (the title's width), or what the rows as GTK lays
  // them out ask beyond it (the rows above are boxes of their own, spaced
  // by the dialog's column).
  GtkRequisition asked{0, 0};
#if GTK_MAJOR_VERSION == 2
  gtk_widget_size_request(window, &asked);
#else
  // The least: a cut caption's natural width is its whole text's.
  gtk_widget_get_preferred_size(window, &asked, nullptr);
#endif
  const TRect bounds = DialogBounds(
      {std::max(plan.Bounds.Width(), asked.width), std::max(plan.Bounds.Height(), asked.height)}, Screen->WorkAreaRect());
  // GTK's message dialog is not resizable: its size is what it asks for.
  gtk_widget_set_size_request(window, bounds.Width(), bounds.Height());
  gtk_window_set_position(GTK_WINDOW(dialog), GTK_WIN_POS_NONE);
  gtk_window_move(GTK_WINDOW(dialog), bounds.Left, bounds.Top);
  return plan;
}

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
// stay in the work area. Answers the grown dialog's place.
TRect SizeDetailsView(GtkWidget* dialog, GtkWidget* scrolled, const TDetailsSizing& request) {
  GtkWidget* view = gtk_bin_get_child(GTK_BIN(scrolled));
  const TPangoLayoutPtr layout(gtk_widget_create_pango_layout(view, nullptr));
  TPangoTextMeasure measure(layout.get());
  GtkAllocation message, window;
  gtk_widget_get_allocation(GTK_WIDGET(MessageLabel(dialog)), &message);
  gtk_widget_get_allocation(dialog, &window);
  const int lineHeight = measure.LineHeight();
  const int frame = 2 * Screen->ScaleDesign(4);
  int x = 0, y = 0;
  gtk_window_get_position(GTK_WINDOW(dialog), &x, &y);
  const TDetailsView planned = PlanDetailsView(
      {DetailsTextHeight(request.Details.str(), lineHeight, frame), lineHeight, frame, ReadingMeasure(layout.get())},
      message.width, {x, y}, {window.width, window.height}, Screen->ScaleDesign(6), request.SizeLimit.cx,
      Screen->WorkAreaRect());
  gtk_widget_set_size_request(scrolled, planned.Size.cx, planned.Size.cy);
  const TRect kept = planned.Grown;
  if (kept.Left != x || kept.Top != y) gtk_window_move(GTK_WINDOW(dialog), kept.Left, kept.Top);
  return kept;
}

constexpr char PLANNED_SIZE_KEY[] = "dialogtest-planned-size";

// The dialog holds its planned size as its size request, which GTK+ 2 takes
// as all it asks for: the details' view grows it to the grown dialog's size
// while it shows, and the planned size comes back when it closes.
void DetailsExpanded(GObject* expander, GParamSpec*, gpointer sizing) {
  GtkWidget* dialog = gtk_widget_get_toplevel(GTK_WIDGET(expander));
  auto* planned = static_cast<GtkRequisition*>(g_object_get_data(G_OBJECT(dialog), PLANNED_SIZE_KEY));
  if (!planned) {
    planned = g_new0(GtkRequisition, 1);
    gtk_widget_get_size_request(dialog, &planned->width, &planned->height);
    g_object_set_data_full(G_OBJECT(dialog), PLANNED_SIZE_KEY, planned, g_free);
  }
  if (!gtk_expander_get_expanded(GTK_EXPANDER(expander))) {
    gtk_widget_set_size_request(dialog, planned->width, planned->height);
    return;
  }
  const TRect grown =
      SizeDetailsView(dialog, gtk_bin_get_child(GTK_BIN(expander)), *static_cast<const TDetailsSizing*>(sizing));
  if (planned->width > 0 || planned->height > 0)
    gtk_widget_set_size_request(dialog, std::max(planned->width, grown.Width()),
                                std::max(planned->height, grown.Height() + Screen->ScaleDesign(6)));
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

// Maps the plan and answers what a screen reader is told of the message.
TUtf8Text DescribeMappedPlan(GtkDialog* dialog, const TPromptRequest& request) {
#if GTK_MAJOR_VERSION == 2
  TTextBlock nominal;
  if (ShowNominalMessage(GTK_WIDGET(dialog), request, nominal)) {
    TGtkDialogMeasures measures(dialog);
    MapPlannedRows(dialog, request, PlanButtons(request, Screen->WorkAreaRect(), measures), measures.BoxPadding());
    gtk_window_set_title(GTK_WINDOW(dialog), request.Title.c_str());
    return AlertDescription(request.Message, nominal);
  }
#endif
  const TDialogPlan plan = MapPlan(dialog, request);
  return AlertDescription(request.Message, plan.Lines, plan.Cut);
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
  AddCheckBox(dialog, Request, events);
  AddDetails(dialog, Request);
  const TUtf8Text description = DescribeMappedPlan(box, Request);
  SetAccessibleDescription(dialog, description);
  if (MessageLabelDescribesAlert(description)) SetAccessibleDescribedBy(dialog, GTK_WIDGET(MessageLabel(dialog)));
  FocusDefault(box, Request);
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
