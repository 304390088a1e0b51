#include "lcl/dialogsupport/promptdialog.h"

#include <algorithm>
#include <memory>

#include "lcl/components/clipboard.h"
#include "lcl/components/screen.h"
#include "lcl/controls/extctrls.h"
#include "lcl/controls/stdctrls.h"
#include "lcl/customdrawncontrols.h"
#include "lcl/dialogsupport/alertdescription.h"
#include "lcl/dialogsupport/countdown.h"
#include "lcl/dialogsupport/dialoglayout.h"
#include "lcl/dialogsupport/dialogoptions.h"
#include "lcl/dialogsupport/dialogvocabulary.h"
#include "lcl/graphics/canvas.h"
#include "lcl/support/debuglog.h"

namespace {

// Layout of the form, in pixels at 96 dpi.
struct TPromptMetrics {
  int Margin = 12;
  int IconSize = 32;
  int IconGap = 12;     // between icon and message
  int ButtonsGap = 16;  // between message and button row
  int ButtonGap = 6;    // between two buttons
  int ButtonHeight = 25;
  int MinButtonWidth = 75;
  int ButtonTextPadding = 16;
  int MinWidth = 200;
};
constexpr TPromptMetrics Metrics;

int S(int designLength) { return Screen->ScaleDesign(designLength); }

TDialogMetrics LayoutMetrics() {
  return {.Margin = S(Metrics.Margin),
          .IconGap = S(Metrics.IconGap),
          .ButtonsGap = S(Metrics.ButtonsGap),
          .ButtonGap = S(Metrics.ButtonGap),
          .MinWidth = S(Metrics.MinWidth),
          .TitleBarReserve = S(TitleBarReserve),
          .RowsAtRight = true};
}

// Buttons end the modal loop with these results (above every named modal
// result, so Help ends the loop too); the position in the list follows.
constexpr TModalResult FirstButtonResult = 100;
// The countdown ran out without a button to answer; below the buttons'
// results, above every named one.
constexpr TModalResult TimedOutResult = FirstButtonResult - 1;

// A label caption marks its accelerator with "&"; doubling every "&" makes
// the message appear exactly as written (underscores are literal already).
std::string LiteralLabelCaption(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == '&') out += c;
    out += c;
  }
  return out;
}

}  // namespace

TPromptDialog::TPromptDialog(TComponent* AOwner, const TPromptRequest& Request) : TForm(AOwner, 0), FRequest(Request) {
  SetCaption(FRequest.Title);
  CreateControls();
  PrepareCountdown();
  DescribeForAccessibility();
  LayOut();
  OnShortCut = [this](TObject*, uint16_t Key, TShiftState Shift, bool& Handled) {
    // Any key means someone is there to answer.
    if (FCountdown) {
      FCountdown->Stop();
      FCountdown.reset();
    }
    if (IsCopyShortcut(Key, Shift)) {
      CopyToClipboard(MessageWithDetails(FRequest.Message, FRequest.Details));
      Handled = true;
    } else if (Key == VK_ESCAPE) {
      Handled = true;
      Close();
    }
  };
}

void TPromptDialog::CreateControls() {
  const std::string imageName = GetDialogImageName(FRequest.DialogType);
  if (!imageName.empty()) {
    FIcon = new TImage(this);
    FIcon->SetParent(this);
    FIcon->LoadPictureFromResourceName(imageName);
  }
  FMessage = new TLabel(this);
  FMessage->SetParent(this);
  FMessage->SetCaption(LiteralLabelCaption(FRequest.Message));
  for (size_t i = 0; i < FRequest.Buttons.size(); ++i) {
    auto* button = new TButton(this);
    button->SetParent(this);
    button->SetCaption(FRequest.Buttons[i].Caption);
    button->SetModalResult(FirstButtonResult + static_cast<TModalResult>(i));
    FButtons.push_back(button);
  }
  if (FRequest.CheckBoxCaption) {  // after the buttons: Tab goes on to it
    FCheckBox = TCDControl::Create<TCDCheckBox>(this);
    FCheckBox->SetParent(this);
    FCheckBox->SetCaption(DeleteAmpersands(*FRequest.CheckBoxCaption));
    FCheckBox->SetChecked(FRequest.CheckBoxChecked);
  }
  if (!FRequest.Details.empty()) {  // then the details' toggle, and the text it shows and hides
    FDetailsToggle = TCDControl::Create<TCDExpander>(this);
    FDetailsToggle->SetParent(this);
    FDetailsToggle->SetCaption(DeleteAmpersands(rsDetailsCaption.Value()));
    FDetailsText = TCDControl::Create<TCDTextView>(this);
    FDetailsText->Hide();
    FDetailsText->SetParent(this);
    FDetailsText->SetCaption(FRequest.Details);
    // Laid out again where it is, kept inside the work area as it grows.
    FDetailsToggle->OnChange = [this](TObject*) {
      LayOut();
      const TRect kept = KeepFramedInside({Left(), Top(), Left() + Width(), Top() + Height()}, Screen->WorkAreaRect(),
                                          ScaledWindowFrameAllowance());
      if (kept.Left != Left() || kept.Top != Top()) SetBounds(kept.Left, kept.Top, Width(), Height());
    };
  }
  const int def = FRequest.DefaultIndex();
  if (def >= 0) {
    TButton* button = FButtons.at(static_cast<size_t>(def));
    button->SetDefault(true);
    button->SetTabOrder(0);  // focus starts on it, so Enter presses it
  }
}

TPromptDialog::~TPromptDialog() = default;

// The seconds show in the button's caption from the start, so that the
// layout leaves them room.
void TPromptDialog::PrepareCountdown() {
  if (FRequest.TimeoutSeconds <= 0) return;
  for (size_t i = 0; i < FButtons.size(); ++i)
    if (FRequest.Buttons[i].Id == FRequest.CountdownId) FCountdownButton = FButtons[i];
  if (!FCountdownButton) return;
  TButton* button = FCountdownButton;
  const TModalResult timedOut = ResultOfAnswer(FRequest.TimeoutAnswer);
  FCountdown = std::make_unique<TCountdown>(
      FRequest.TimeoutSeconds, button->Caption(), [button](const TUtf8Text& caption) { button->SetCaption(caption); },
      [this, timedOut] { SetModalResult(timedOut); });
  button->SetCaption(CountdownCaption(button->Caption(), FRequest.TimeoutSeconds));
}

TModalResult TPromptDialog::ResultOfAnswer(int32_t id) const {
  for (size_t i = 0; i < FRequest.Buttons.size(); ++i)
    if (FRequest.Buttons[i].Id == id) return FirstButtonResult + static_cast<TModalResult>(i);
  return TimedOutResult;
}

TButton* TPromptDialog::CountingButton() const { return FCountdown ? FCountdownButton : nullptr; }

// A screen reader announces the form as the toolkits' message dialogs are
// announced: an alert named by its title and described by its message (set
// once it is laid out), with the message as its label too and the icon
// named by the dialog type.
void TPromptDialog::DescribeForAccessibility() {
  SetAccessibleRole(TAccessibleRole::Alert);
  const TUtf8Text type = GetDialogCaption(FRequest.DialogType);
  if (FIcon) {
    FIcon->SetAccessibleRole(TAccessibleRole::Icon);
    FIcon->SetAccessibleName(type);
  }
}

void TPromptDialog::LayOut() {
  TImageCanvas measure(1, 1);
  TDialogParts parts;
  parts.Metrics = LayoutMetrics();
  if (FIcon) parts.Icon = {S(Metrics.IconSize), S(Metrics.IconSize)};
  parts.WorkArea = Screen->WorkAreaRect();
  // A caption wider than a row may take is cut with an ellipsis.
  const int maxText = std::max(1, MaxButtonWidth(parts.Metrics, parts.WorkArea) - S(Metrics.ButtonTextPadding));
  for (TButton* b : FButtons) {
    measure.Font.Assign(b->Font());
    const std::string caption = DeleteAmpersands(b->Caption());
    int text = measure.TextWidth(caption);
    if (text > maxText) {
      const TTextBlock block = measure.FitText(caption, maxText, measure.TextHeight(caption));
      b->SetCaption(LiteralLabelCaption(block.Text));
      text = std::min(block.Extent.cx, maxText);
    }
    parts.Buttons.push_back(
        {std::max(S(Metrics.MinButtonWidth), text + S(Metrics.ButtonTextPadding)), S(Metrics.ButtonHeight)});
  }
  if (!Caption().empty()) {
    // The window manager's title font is out of reach; the theme's stands in.
    measure.Font.Assign(Font());
    parts.TitleWidth = measure.TextWidth(Caption());
  }
  std::vector<TSize> under;
  for (TCDControl* part : UnderMessage()) {
    int width = 0, height = 0;
    part->LCLWSCalculatePreferredSize(width, height, false, true);
    under.push_back({width + S(Metrics.ButtonTextPadding), std::max(height, S(Metrics.ButtonHeight))});
  }
  parts.UnderMessage = StackedSize(under, parts.Metrics.IconGap);
  measure.Font.Assign(FMessage->Font());
  parts.ReadingMeasure = measure.ReadingMeasure();
  parts.FitMessage = [&](const TMessageRoom& room) {
    const TTextBlock block = measure.FitText(FRequest.Message, room.MaxWidth, room.MaxHeight, room.Measure);
    FMessage->SetCaption(LiteralLabelCaption(block.Text));
    DescribeAlertByMessageLabel(*this, *FMessage, AlertDescription(FRequest.Message, block));
    FMessage->AdjustSize();
    // Never beyond the room, whatever the label asks for (without a font
    // to measure by, it asks for any size).
    return TFittedMessage{{std::min(FMessage->Width(), room.MaxWidth), std::min(FMessage->Height(), room.MaxHeight)},
                          block.Cut};
  };
  TDialogLayout layout = LayOutDialog(parts);
  if (FIcon) FIcon->SetBoundsRect(layout.Icon);
  FMessage->SetBoundsRect(layout.Message);
  const std::vector<TRect> placed = StackedBounds(layout.UnderMessage, under, parts.Metrics.IconGap);
  for (size_t i = 0; i < placed.size(); ++i) UnderMessage()[i]->SetBoundsRect(placed[i]);
  if (FDetailsText) PlaceDetails(layout, parts);
  for (size_t i = 0; i < FButtons.size(); ++i) FButtons[i]->SetBoundsRect(layout.Buttons[i]);
  SetBounds(Left(), Top(), layout.ClientSize.cx, layout.ClientSize.cy);
}

std::vector<TCDControl*> TPromptDialog::UnderMessage() const {
  std::vector<TCDControl*> parts;
  if (FCheckBox) parts.push_back(FCheckBox);
  if (FDetailsToggle) parts.push_back(FDetailsToggle);
  return parts;
}

// Shown, the details push the buttons down and the form grows within the
// work area, as the custom dialog does.
void TPromptDialog::PlaceDetails(TDialogLayout& layout, const TDialogParts& parts) {
  if (!FDetailsToggle->GetChecked()) {
    FDetailsText->Hide();
    return;
  }
  const int width = DetailsViewWidth(layout, parts);
  FDetailsText->SetBounds(layout.Message.Left, 0, width, FDetailsText->Height());
  const int height =
      DetailsViewHeight(FDetailsText->TextHeightUpTo(parts.WorkArea.Height()), FDetailsText->HeightOfLines(3),
                        layout.ClientSize.cy + parts.Metrics.IconGap, parts.WorkArea);
  FDetailsText->SetBoundsRect(PlaceDetailsView(layout, parts, {width, height}));
  FDetailsText->Show();
}

bool TPromptDialog::CloseQuery() {
  if (!TForm::CloseQuery()) return false;
  if (!FRequest.CloseAllowed()) {
    DebugLn("Do not close !!!");
    return false;
  }
  return true;
}

int32_t TPromptDialog::AnswerOf(TModalResult result) const {
  if (result == TimedOutResult) return PromptTimedOut;
  const TModalResult i = result - FirstButtonResult;
  return i >= 0 && i < static_cast<TModalResult>(FRequest.Buttons.size()) ? FRequest.Buttons[i].Id : CloseAnswer();
}

int32_t TPromptDialog::Execute(bool UseDefaultPos, int32_t X, int32_t Y) {
  if (UseDefaultPos) {
    SetPosition(poScreenCenter);
  } else {
    SetPosition(poDesigned);
    SetBounds(X, Y, Width(), Height());
  }
  if (FCountdown) FCountdown->Start();
  const TModalResult result = ShowModal();
  FCountdown.reset();
  return AnswerOf(result);
}

int32_t ShowPromptDialog(const TUtf8Text& DialogCaption, const TUtf8Text& DialogMessage, int32_t DialogType,
                         const int32_t* Buttons, int32_t ButtonCount, int32_t DefaultIndex, int32_t EscapeResult,
                         bool UseDefaultPos, int32_t X, int32_t Y) {
  // Owned here, not by the application: the form lives for this call only.
  auto dialog = std::make_unique<TPromptDialog>(
      nullptr,
      MakePromptRequest(DialogCaption, DialogMessage, DialogType, Buttons, ButtonCount, DefaultIndex, EscapeResult));
  return dialog->Execute(UseDefaultPos, X, Y);
}

int32_t ShowPromptRequest(const TPromptRequest& Request, bool* checked) {
  auto dialog = std::make_unique<TPromptDialog>(nullptr, Request);
  const int32_t answer = dialog->Execute(true, 0, 0);
  if (checked && dialog->CheckBox()) *checked = dialog->CheckBox()->GetChecked();
  return answer;
}
