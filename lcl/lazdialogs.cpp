#include "lcl/lazdialogs.h"

#include <algorithm>

#include "lcl/components/application.h"
#include "lcl/components/clipboard.h"
#include "lcl/components/screen.h"
#include "lcl/controls/extctrls.h"
#include "lcl/customdrawncontrols.h"
#include "lcl/dialogs.h"
#include "lcl/dialogsupport/alertdescription.h"
#include "lcl/dialogsupport/countdown.h"
#include "lcl/dialogsupport/dialoglayout.h"
#include "lcl/dialogsupport/dialogplan.h"
#include "lcl/port/interfacebase.h"
#include "lcl/support/scopeguard.h"
#include "lcl/text/accelerators.h"

TLazMessageDialog* LazMessageDialog = nullptr;

namespace {

// Layout metrics of the dialog, in pixels at 96 dpi; S() gives them on this
// screen.
struct TLazDialogMetrics {
  static constexpr int ImageSize = 48;
  static constexpr int CustomImageWidth = 8;  // mtCustom hides the image but keeps a narrow column
  static constexpr int LabelGapOnCreate = 10;
  static constexpr int LabelGap = 8;
  static constexpr int ButtonTopGap = 10;
  static constexpr int ButtonMinWidth = 75;
  static constexpr int ButtonMinHeight = 25;
  static constexpr int ButtonTextSpace = 8;  // above and below the caption or glyph: bevel and air
  static constexpr int LabelMinHeight = 20;
  static constexpr int ButtonTextPadding = 16;
  static constexpr int ButtonGap = 8;
  static constexpr int Margin = 10;
};
using M = TLazDialogMetrics;

int S(int designLength) { return Screen->ScaleDesign(designLength); }

// The standard buttons in the fixed order in which requested ones are created.
constexpr std::array<const TStandardButton*, MsgDlgBtnCount> LazButtonOrder = [] {
  std::array<const TStandardButton*, MsgDlgBtnCount> order{};
  for (const TStandardButton& b : StandardButtons) order.at(static_cast<size_t>(b.CustomDialogPosition)) = &b;
  return order;
}();

void ApplyDialogType(TLazMessageDialog& dlg, TMsgDlgType DlgType) {
  if (DlgType == mtCustom) {
    dlg.SetCaption(Application->ApplicationName());
    dlg.Image1->SetWidth(S(M::CustomImageWidth));
    dlg.Image1->Hide();
    return;
  }
  dlg.SetCaption(GetMsgDlgTypeCaption(DlgType));
  dlg.Image1->LoadPictureFromResourceName(GetMsgDlgTypeImageName(DlgType));
  const int dpi = Screen->DesignTargetResolution();
  if (dpi != DESIGN_PIXELS_PER_INCH)
    TCDDrawer::ScaleRasterImage(dlg.Image1->Picture(), DESIGN_PIXELS_PER_INCH, static_cast<uint16_t>(dpi));
}

void CreateButtons(TLazMessageDialog& dlg, TMsgDlgButtons Buttons, const TMsgDlgOptions& Options) {
  dlg.NumButtons = 0;
  for (const TStandardButton* entry : LazButtonOrder) {
    if (!HasButton(Buttons, entry->Button)) continue;
    TCDButton* button = TCDControl::Create<TCDButton>(&dlg);
    dlg.BtnList[dlg.NumButtons] = button;
    button->SetParent(&dlg);
    button->SetKind(entry->Kind);
    if (const std::optional<TUtf8Text>& own = Options.Labels.at(static_cast<size_t>(entry->Button)))
      button->SetCaption(DeleteAmpersands(*own));  // no accelerators here, as for the standard captions
    if (Options.DefaultButton == entry->Button) dlg.SetActiveControl(button);
    button->ScaleGlyph(DESIGN_PIXELS_PER_INCH, Screen->DesignTargetResolution());
    dlg.NumButtons++;
  }
}

// The dialog's own measures of a button: its caption and glyph with the
// designed padding, at least the designed minimum, in the static text's
// font (the buttons take theirs from the dialog too).
class TLazButtonMeasures : public TDialogMeasures {
 public:
  explicit TLazButtonMeasures(TLazMessageDialog& dlg) : FDlg(dlg), FCanvas(dlg.Label1->Canvas()) {}
  TSize TextExtent(std::string_view text) override { return FCanvas.TextExtent(TUtf8Text(std::string(text))); }
  int LineHeight() override { return FCanvas.TextHeight("Ag"); }
  // The button is the one of BtnList at the index the identifier carries.
  TSize ButtonSize(const TPromptButton& b) override {
    TCDButton& button = *FDlg.BtnList[b.Id];
    const TSize text = TextExtent(b.Caption.str());
    return {std::max(S(M::ButtonMinWidth), text.cx + button.Glyph().Width() + S(M::ButtonTextPadding)),
            std::max(S(M::ButtonMinHeight), std::max(text.cy, button.Glyph().Height()) + S(M::ButtonTextSpace))};
  }
  TDialogFrame Frame() override { return {.ButtonSpacing = S(M::ButtonGap), .RowSpacing = S(M::ButtonGap)}; }

 private:
  TLazMessageDialog& FDlg;
  TCanvas& FCanvas;
};

// Each button as wide and high as its caption and glyph need, at least
// the designed minimum, at most what a row may take: a longer caption (a
// catalogue may hold any) is cut with an ellipsis, as on every dialog.
std::vector<TSize> ButtonSizes(TLazMessageDialog& dlg, int maxWidth) {
  std::vector<TPromptButton> buttons;
  for (int i = 0; i < dlg.NumButtons; ++i) buttons.push_back({.Id = i, .Caption = dlg.BtnList[i]->Caption()});
  TLazButtonMeasures measures(dlg);
  const TSizedButtons sized = SizeButtons(buttons, maxWidth, measures);
  for (int i = 0; i < dlg.NumButtons; ++i) {
    TCDButton* button = dlg.BtnList[i];
    const auto at = static_cast<size_t>(i);
    button->Constraints().SetMinHeight(S(M::ButtonMinHeight));
    button->Constraints().SetMinWidth(std::min(S(M::ButtonMinWidth), sized.Sizes[at].cx));
    if (!sized.CutCaptions[at].empty()) button->SetDisplayText(sized.CutCaptions[at]);
    button->SetWidth(sized.Sizes[at].cx);
    button->SetHeight(sized.Sizes[at].cy);
  }
  return sized.Sizes;
}

TDialogMetrics DialogMetrics() {
  return {.Margin = S(M::Margin),
          .IconGap = S(M::LabelGap),
          .ButtonsGap = S(M::ButtonTopGap),
          .ButtonGap = S(M::ButtonGap),
          .RowEndGap = S(M::ButtonGap),
          .MessageMinHeight = S(M::LabelMinHeight),
          .TitleBarReserve = S(TitleBarReserve)};
}

// The title as the title bar shows it. The window manager's font is out of
// reach; the theme's font (the message's) stands in, and the title bar's
// reserve covers a bolder one. Measured in a font already loaded, so the
// first dialog opens as fast as before.
int TitleWidth(TLazMessageDialog& dlg) {
  return dlg.Caption().empty() ? 0 : dlg.Label1->Canvas().TextWidth(dlg.Caption());
}

// The box and its caption whole, as the drawer asks for them.
TSize CheckBoxSize(TCDCheckBox& box) {
  int width = 0, height = 0;
  box.LCLWSCalculatePreferredSize(width, height, false, true);
  return {width + S(M::ButtonGap), std::max(height, S(M::LabelMinHeight))};
}

// A check box under the message, ticked as asked; it reports its state
// when the dialog answers.
void CreateCheckBox(TLazMessageDialog& dlg, const TMsgDlgOptions& Options) {
  if (!Options.CheckBoxCaption) return;
  dlg.CheckBox = TCDControl::Create<TCDCheckBox>(&dlg);
  dlg.CheckBox->SetParent(&dlg);
  dlg.CheckBox->SetCaption(DeleteAmpersands(*Options.CheckBoxCaption));  // no accelerators here, as for the buttons
  dlg.CheckBox->SetChecked(InitiallyChecked(Options));
}

// The toggle's arrow and caption whole, as the drawer asks for them.
TSize ExpanderSize(TCDExpander& toggle) {
  int width = 0, height = 0;
  toggle.LCLWSCalculatePreferredSize(width, height, false, true);
  return {width + S(M::ButtonGap), std::max(height, S(M::LabelMinHeight))};
}

// What goes under the message, one above the other: the check box, then
// the details' toggle.
std::vector<TControl*> UnderMessage(TLazMessageDialog& dlg) {
  std::vector<TControl*> parts;
  if (dlg.CheckBox) parts.push_back(dlg.CheckBox);
  if (dlg.DetailsToggle) parts.push_back(dlg.DetailsToggle);
  return parts;
}

std::vector<TSize> UnderMessageSizes(TLazMessageDialog& dlg) {
  std::vector<TSize> sizes;
  if (dlg.CheckBox) sizes.push_back(CheckBoxSize(*dlg.CheckBox));
  if (dlg.DetailsToggle) sizes.push_back(ExpanderSize(*dlg.DetailsToggle));
  return sizes;
}

void PlaceUnderMessage(TLazMessageDialog& dlg, const TRect& block) {
  const std::vector<TControl*> parts = UnderMessage(dlg);
  const std::vector<TRect> bounds = StackedBounds(block, UnderMessageSizes(dlg), S(M::LabelGap));
  for (size_t i = 0; i < parts.size(); ++i) parts[i]->SetBoundsRect(bounds[i]);
}

// The details, shown, push the buttons down and widen the dialog to a
// readable width where the work area has room; the dialog grows up to the
// work area's height and the text scrolls in what it gets.
void PlaceDetails(TLazMessageDialog& dlg, TDialogLayout& layout, const TDialogParts& parts) {
  TCDTextView& view = *dlg.DetailsText;
  if (!dlg.DetailsToggle->GetChecked()) {
    view.Hide();
    return;
  }
  const int width = DetailsViewWidth(layout, parts);
  view.SetBounds(layout.Message.Left, 0, width, view.Height());  // broken into lines at that width
  const int height = DetailsViewHeight(view.TextHeightUpTo(parts.WorkArea.Height()), view.HeightOfLines(3),
                                       layout.ClientSize.cy + parts.Metrics.IconGap, parts.WorkArea);
  view.SetBoundsRect(PlaceDetailsView(layout, parts, {width, height}));
  view.Show();
}

// A toggle for the details under the message and the check box, and the
// text it shows and hides, hidden as the dialog opens.
void CreateDetails(TLazMessageDialog& dlg, const TMsgDlgOptions& Options) {
  if (!HasDetails(Options)) return;
  dlg.DetailsToggle = TCDControl::Create<TCDExpander>(&dlg);
  dlg.DetailsToggle->SetParent(&dlg);
  dlg.DetailsToggle->SetCaption(DeleteAmpersands(rsDetailsCaption.Value()));
  dlg.DetailsText = TCDControl::Create<TCDTextView>(&dlg);
  dlg.DetailsText->Hide();
  dlg.DetailsText->SetParent(&dlg);
  dlg.DetailsText->SetCaption(*Options.Details);
}

// A message the room cannot show whole scrolls in it: the label shows the
// first lines at once, a scroll bar of our own at its right follows it,
// and each follows the other.
void ScrollLongMessage(TLazMessageDialog& dlg, TRect room) {
  TCDStaticText& label = *dlg.Label1;
  std::shared_ptr<TTextMeasure> measure = label.Canvas().NewTextMeasure();
  const int barWidth = S(label.Drawer()->GetMeasures(TCDSCROLLBAR_BUTTON_WIDTH));
  const int beside = barWidth + S(M::ButtonGap) / 2;
  // The bar goes beside the lines as they were laid out, as far as the
  // dialog may still grow; the lines make room for the rest of it.
  const int grow = std::clamp(DialogSizeLimit(Screen->WorkAreaRect()).cx - dlg.Width(), 0, beside);
  dlg.SetWidth(dlg.Width() + grow);
  room.Right += grow;
  const int lineHeight = std::max(1, measure->LineHeight());
  const int visible = std::max(1, room.Height() / lineHeight);
  // A screen of lines now, the rest once they are scrolled to.
  const size_t first = static_cast<size_t>(visible) + 2;
  TScrolledMessage scrolled =
      ScrollMessage(label.Caption().str(), *measure, {room.Width(), room.Height()}, beside, first);
  label.SetBounds(room.Left, room.Top, room.Width() - barWidth, scrolled.View.cy);
  if (scrolled.Text.Cut && scrolled.Text.Lines.size() == first) {
    scrolled.Text.Lines.pop_back();  // cut by the count, not by the text
    size_t bytes = 0;
    for (const std::string& line : scrolled.Text.Lines) bytes += line.size() + 1;
    const size_t estimate = label.Caption().size() * scrolled.Text.Lines.size() / std::max<size_t>(1, bytes);
    label.SetScrolledLines(std::move(scrolled.Text.Lines), visible,
                           static_cast<int>(std::min(estimate, ScrolledLineLimit)),
                           [text = label.Caption().str(), measure, size = TSize{room.Width(), room.Height()}, beside] {
                             return ScrollMessage(text, *measure, size, beside).Text.Lines;
                           });
  } else {
    label.SetScrolledLines(std::move(scrolled.Text.Lines), visible);
  }
  delete dlg.ScrollBar;  // laid out again, as the details show or hide: one bar
  TCDScrollBar* bar = dlg.ScrollBar = TCDControl::Create<TCDScrollBar>(&dlg);
  bar->SetParent(&dlg);
  bar->SetBounds(room.Right - barWidth, room.Top, barWidth, scrolled.View.cy);
  bar->SetRange(label.LineCount(), visible);
  // The range follows the lines as they are broken.
  label.OnScroll = [&label, bar](TObject*) {
    bar->SetRange(label.LineCount(), label.VisibleLines());
    bar->SetPosition(label.TopLine());
  };
  bar->OnChange = [&label, bar](TObject*) { label.ScrollTo(bar->Position()); };
}

// The message is broken into lines that fit the room the layout leaves it
// (a message that must wrap wraps at a readable line length); Label1 keeps
// the whole message as its caption.
// Answers what of the message shows.
TTextBlock LayOut(TLazMessageDialog& dlg) {
  TCDStaticText& label = *dlg.Label1;
  TTextBlock shown;
  TDialogParts parts;
  parts.Metrics = DialogMetrics();
  parts.Icon = {dlg.Image1->Width(), dlg.Image1->Height()};
  parts.WorkArea = Screen->WorkAreaRect();
  parts.Buttons = ButtonSizes(dlg, MaxButtonWidth(parts.Metrics, parts.WorkArea));
  parts.ReadingMeasure = label.Canvas().ReadingMeasure();
  parts.TitleWidth = TitleWidth(dlg);
  parts.UnderMessage = StackedSize(UnderMessageSizes(dlg), S(M::LabelGap));
  parts.FitMessage = [&label, &shown](const TMessageRoom& room) {
    shown = label.Canvas().FitText(label.Caption(), room.MaxWidth, room.MaxHeight, room.Measure);
    label.SetDisplayText(shown.Text);
    return TFittedMessage{shown.Extent, shown.Cut};
  };
  TDialogLayout layout = LayOutDialog(parts);
  dlg.Image1->SetBoundsRect(layout.Icon);
  label.SetBoundsRect(layout.Message);
  PlaceUnderMessage(dlg, layout.UnderMessage);
  if (dlg.DetailsText) PlaceDetails(dlg, layout, parts);
  for (int i = 0; i < dlg.NumButtons; ++i) {
    dlg.BtnList[i]->SetBoundsRect(layout.Buttons.at(static_cast<size_t>(i)));
    dlg.BtnList[i]->Show();
  }
  dlg.SetWidth(layout.ClientSize.cx);
  dlg.SetHeight(layout.ClientSize.cy);
  if (shown.Cut) {
    ScrollLongMessage(dlg, layout.Message);
    shown.Cut = false;  // all of it is there to be read
  }
  return shown;
}

// Over the main window where it shows, else in the middle of the work
// area, and wholly inside the work area, by the rule of every dialog.
void PlaceDialog(TLazMessageDialog& dlg) {
  std::optional<TRect> over;
  TForm* main = Application ? Application->MainForm() : nullptr;
  TRect shown;
  if (main && main != &dlg && WidgetSet->WSForm().GetShownBounds(main->Window(), shown)) over = shown;
  const TRect placed = DialogBounds({dlg.Width(), dlg.Height()}, Screen->WorkAreaRect(), over);
  dlg.SetPosition(poDesigned);
  dlg.SetBounds(placed.Left, placed.Top, placed.Width(), placed.Height());
}

// Ctrl+C copies the whole message, also the part a long one had to leave
// out, then the details.
void CopyMessageOnCtrlC(TLazMessageDialog& dlg, uint16_t Key, TShiftState Shift, bool& Handled) {
  if (!IsCopyShortcut(Key, Shift)) return;
  CopyToClipboard(
      MessageWithDetails(dlg.Label1->Caption(), dlg.DetailsText ? dlg.DetailsText->Caption() : TUtf8Text()));
  Handled = true;
}

// What a screen reader announces: an alert named by its caption (the window
// title) and described by its message, the message as a label too and a
// shown icon named by the dialog type.
void DescribeForAccessibility(TLazMessageDialog& dlg, TMsgDlgType DlgType) {
  dlg.SetAccessibleRole(TAccessibleRole::Alert);
  dlg.Image1->SetAccessibleRole(TAccessibleRole::Icon);
  if (DlgType != mtCustom) dlg.Image1->SetAccessibleName(GetMsgDlgTypeCaption(DlgType));
}

// Escape and the close box answer the escape button's result; without one
// Escape does nothing and the close box cancels, as a form's does.
void AnswerEscapeWith(TLazMessageDialog& dlg, const TMsgDlgOptions& Options) {
  if (!Options.EscapeButton) return;
  const TModalResult answer = StandardButton(*Options.EscapeButton).ModalResult;
  dlg.OnClose = [&dlg, answer](TObject*, TCloseAction& Action) {
    if (!(dlg.FormState() & fsModal)) return;
    Action = caNone;
    dlg.SetModalResult(answer);
  };
}

// The button that shows the seconds left: the timeout's, else the one the
// focus starts on.
TCDButton* CountdownButton(TLazMessageDialog& dlg, const TMsgDlgOptions& Options) {
  const std::optional<TMsgDlgBtn> wanted = Options.TimeoutButton ? Options.TimeoutButton : Options.DefaultButton;
  for (int i = 0; i < dlg.NumButtons; ++i)
    if (wanted && StandardButtonOfKind(dlg.BtnList[i]->Kind()).Button == *wanted) return dlg.BtnList[i];
  return dlg.NumButtons > 0 ? dlg.BtnList[0] : nullptr;
}

// Counts down in a button's caption (shown from the start, so that the
// layout leaves it room) and answers when the time runs out.
std::unique_ptr<TCountdown> StartCountdown(TLazMessageDialog& dlg, const TMsgDlgOptions& Options) {
  TCDButton* button = CountdownButton(dlg, Options);
  if (Options.TimeoutSeconds <= 0 || !button) return nullptr;
  const TModalResult answer = Options.TimeoutButton ? StandardButton(*Options.TimeoutButton).ModalResult : mrTimedOut;
  auto countdown = std::make_unique<TCountdown>(
      Options.TimeoutSeconds, button->Caption(),
      [button, alive = dlg.Liveness()](const TUtf8Text& caption) {
        if (alive) button->SetCaption(caption);
      },
      [&dlg, answer, alive = dlg.Liveness()] {
        if (alive) dlg.SetModalResult(answer);
      });
  button->SetCaption(CountdownCaption(button->Caption(), Options.TimeoutSeconds));
  return countdown;
}

bool IsEscape(uint16_t Key, TShiftState Shift) { return Key == VK_ESCAPE && Shift == TShiftState{}; }

// The button Return answers while the check box has the focus: the
// default one, else the one the focus starts on.
TCDButton* ReturnButton(TLazMessageDialog& dlg, const TMsgDlgOptions& Options) {
  for (int i = 0; i < dlg.NumButtons; ++i)
    if (Options.DefaultButton && StandardButtonOfKind(dlg.BtnList[i]->Kind()).Button == *Options.DefaultButton)
      return dlg.BtnList[i];
  return dlg.NumButtons > 0 ? dlg.BtnList[0] : nullptr;
}

// Return on the check box or the scrolled message answers as on the
// default button: only Space toggles the box.
void AnswerReturnOnCheckBox(TLazMessageDialog& dlg, const TMsgDlgOptions& Options, uint16_t Key, TShiftState Shift,
                            bool& Handled) {
  const bool notAButton = (dlg.CheckBox && dlg.CheckBox->Focused()) || dlg.Label1->Focused();
  if (Handled || Key != VK_RETURN || Shift != TShiftState{} || !notAButton) return;
  if (TCDButton* button = ReturnButton(dlg, Options)) {
    Handled = true;
    button->Click();
  }
}

// The toggle shows or hides the details, whichever input switched it: the
// dialog is laid out again where it is, moved only as far as keeps it
// inside the work area.
void FollowDetailsToggle(TLazMessageDialog& dlg) {
  if (!dlg.DetailsToggle) return;
  dlg.DetailsToggle->OnChange = [&dlg](TObject*) {
    LayOut(dlg);
    const TRect kept = KeepFramedInside({dlg.Left(), dlg.Top(), dlg.Left() + dlg.Width(), dlg.Top() + dlg.Height()},
                                        Screen->WorkAreaRect(), ScaledWindowFrameAllowance());
    if (kept.Left != dlg.Left() || kept.Top != dlg.Top()) dlg.SetBounds(kept.Left, kept.Top, dlg.Width(), dlg.Height());
  };
}

}  // namespace

TLazMessageDialog::TLazMessageDialog(TComponent* TheOwner, int) : TForm(TheOwner, 0) {
  SetFormStyle(fsStayOnTop);
  SetBorderStyle(bsDialog);
  SetPosition(poMainFormCenter);
  Image1 = new TImage(this);  // owned by the dialog
  Image1->SetBounds(S(M::Margin), S(M::Margin), S(M::ImageSize), S(M::ImageSize));
  Label1 = TCDControl::Create<TCDStaticText>(this);
  Label1->SetTop(Image1->Top());
  Label1->SetLeft(Image1->Left() + Image1->Width() + S(M::LabelGapOnCreate));
  Label1->SetCaption("Label1");
  SetWidth(Image1->Width() + Label1->Width() + S(20));
  SetHeight(Image1->Height() + S(20));
}

int32_t LazMessageDlg(const std::string& aCaption, const std::string& aMsg, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
                      int32_t /*HelpCtx*/) {
  return LazMessageDlg(aCaption, aMsg, DlgType, Buttons, TMsgDlgOptions{});
}

int32_t LazMessageDlg(const std::string& aCaption, const std::string& aMsg, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
                      const TMsgDlgOptions& Asked) {
  const TMsgDlgOptions Options = EffectiveOptions(NormalizedMsgDlgButtons(Buttons), Asked);
  LazMessageDialog = new TLazMessageDialog(Application, 0);  // owned by the application
  TLazMessageDialog& dlg = *LazMessageDialog;
  // On every path, a failed build included: the dialog goes once the event
  // loop regains control, unless a handler has freed it already.
  const TScopeGuard release([&dlg, alive = dlg.Liveness()] {
    if (LazMessageDialog == &dlg) LazMessageDialog = nullptr;
    if (!alive) return;
    dlg.Hide();
    dlg.Release();
  });
  const bool escapeAnswers = Options.EscapeButton.has_value();
  std::unique_ptr<TCountdown> countdown;
  // The handler reads this call's countdown: it goes with the call.
  const TScopeGuard forgetKeys([&dlg, alive = dlg.Liveness()] {
    if (alive) dlg.OnShortCut = nullptr;
  });
  dlg.OnShortCut = [&dlg, &countdown, &Options, escapeAnswers](TObject*, uint16_t Key, TShiftState Shift,
                                                               bool& Handled) {
    if (countdown) countdown->Stop();
    CopyMessageOnCtrlC(dlg, Key, Shift, Handled);
    AnswerReturnOnCheckBox(dlg, Options, Key, Shift, Handled);
    if (Handled || !escapeAnswers || !IsEscape(Key, Shift)) return;
    Handled = true;
    dlg.Close();
  };
  AnswerEscapeWith(dlg, Options);
  dlg.Label1->SetCaption(aMsg);
  dlg.Label1->SetParent(&dlg);
  ApplyDialogType(dlg, DlgType);
  DescribeForAccessibility(dlg, DlgType);
  dlg.Image1->SetParent(&dlg);
  if (!aCaption.empty()) dlg.SetCaption(aCaption);

  CreateButtons(dlg, NormalizedMsgDlgButtons(Buttons), Options);
  CreateCheckBox(dlg, Options);  // after the buttons: the focus starts on them, Tab goes on to it
  CreateDetails(dlg, Options);   // then the details' toggle and text
  FollowDetailsToggle(dlg);
  countdown = StartCountdown(dlg, Options);
  const TUtf8Text description = AlertDescription(aMsg, LayOut(dlg));
  // A message that scrolls takes the focus by Tab; the dialog opens on a button.
  if (!Options.DefaultButton && dlg.NumButtons > 0 && dlg.Label1->Scrolls()) dlg.SetActiveControl(dlg.BtnList[0]);
  PlaceDialog(dlg);
  DescribeAlertByMessageLabel(dlg, *dlg.Label1, description);
  if (countdown) countdown->Start();

  const TLiveness alive = dlg.Liveness();
  const int32_t answer = dlg.ShowModal();
  if (alive && dlg.CheckBox) ReportChecked(Options, dlg.CheckBox->GetChecked());
  return answer;
}

int32_t LazMessageDlg(const std::string& aMsg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int32_t HelpCtx) {
  return LazMessageDlg("", aMsg, DlgType, Buttons, HelpCtx);
}
