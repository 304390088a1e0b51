#include "lcl/promptdialog.h"

#include "lcl/screen.h"

#include <algorithm>
#include <memory>

#include "lcl/canvas.h"
#include "lcl/debuglog.h"
#include "lcl/dialoglayout.h"
#include "lcl/dialogvocabulary.h"
#include "lcl/extctrls.h"
#include "lcl/stdctrls.h"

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
  int TitleBarReserve = 64;  // the title bar's buttons and padding beside the title
};
constexpr TPromptMetrics Metrics;

int S(int designLength) { return Screen->ScaleDesign(designLength); }

TDialogMetrics LayoutMetrics() {
  return {.Margin = S(Metrics.Margin),
          .IconGap = S(Metrics.IconGap),
          .ButtonsGap = S(Metrics.ButtonsGap),
          .ButtonGap = S(Metrics.ButtonGap),
          .MinWidth = S(Metrics.MinWidth),
          .TitleBarReserve = S(Metrics.TitleBarReserve),
          .RowsAtRight = true};
}

// Buttons end the modal loop with these results (above every named modal
// result, so Help ends the loop too); the position in the list follows.
constexpr TModalResult FirstButtonResult = 100;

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

// Identifiers that have a caption, in order.
std::vector<int32_t> ShownIdentifiers(const int32_t* Buttons, int32_t ButtonCount) {
  std::vector<int32_t> ids;
  for (int32_t i = 0; Buttons && i < ButtonCount; ++i)
    if (Buttons[i] >= idButtonOK && Buttons[i] <= idButtonShield) ids.push_back(Buttons[i]);
  return ids;
}

// Escape answer 0 asks the prompt to choose: whichever of the Cancel and the
// default button comes later in the request, else nothing.
int32_t ChooseCloseAnswer(const int32_t* Buttons, int32_t ButtonCount, int32_t DefaultIndex, int32_t EscapeResult) {
  if (EscapeResult != 0) return EscapeResult;
  int32_t answer = 0;
  for (int32_t i = 0; Buttons && i < ButtonCount; ++i)
    if (Buttons[i] == idButtonCancel || i == DefaultIndex) answer = Buttons[i];
  return answer;
}

}  // namespace

TPromptDialog::TPromptDialog(TComponent* AOwner, const TUtf8Text& DialogCaption,
                             const TUtf8Text& DialogMessage, int32_t DialogType, const int32_t* Buttons,
                             int32_t ButtonCount, int32_t DefaultIndex, int32_t EscapeResult)
    : TForm(AOwner, 0),
      FIds(ShownIdentifiers(Buttons, ButtonCount)),
      FCloseAnswer(ChooseCloseAnswer(Buttons, ButtonCount, DefaultIndex, EscapeResult)) {
  SetCaption(DialogCaption.empty() ? GetDialogCaption(DialogType) : DialogCaption);
  // The default index counts positions in the request; find its button.
  int32_t defaultButton = -1;
  if (Buttons && DefaultIndex >= 0 && DefaultIndex < ButtonCount) {
    const auto shownBefore = ShownIdentifiers(Buttons, DefaultIndex).size();
    if (ShownIdentifiers(Buttons + DefaultIndex, 1).size() == 1) defaultButton = static_cast<int32_t>(shownBefore);
  }
  CreateControls(DialogMessage, DialogType, defaultButton);
  LayOut();
  OnShortCut = [this](TObject*, uint16_t Key, TShiftState, bool& Handled) {
    if (Key != VK_ESCAPE) return;
    Handled = true;
    Close();
  };
}

void TPromptDialog::CreateControls(const TUtf8Text& DialogMessage, int32_t DialogType, int32_t DefaultIndex) {
  const std::string imageName = GetDialogImageName(DialogType);
  if (!imageName.empty()) {
    FIcon = new TImage(this);
    FIcon->SetParent(this);
    FIcon->LoadPictureFromResourceName(imageName);
  }
  FMessage = new TLabel(this);
  FMessage->SetParent(this);
  FMessageText = DialogMessage;
  FMessage->SetCaption(LiteralLabelCaption(FMessageText));
  for (size_t i = 0; i < FIds.size(); ++i) {
    auto* button = new TButton(this);
    button->SetParent(this);
    button->SetCaption(GetButtonCaption(FIds[i]));
    button->SetModalResult(FirstButtonResult + static_cast<TModalResult>(i));
    FButtons.push_back(button);
  }
  if (DefaultIndex >= 0) {
    TButton* def = FButtons.at(DefaultIndex);
    def->SetDefault(true);
    def->SetTabOrder(0);  // focus starts on it, so Enter presses it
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
    parts.Buttons.push_back({std::max(S(Metrics.MinButtonWidth), text + S(Metrics.ButtonTextPadding)),
                             S(Metrics.ButtonHeight)});
  }
  if (!Caption().empty()) {
    // The window manager's title font is out of reach; the theme's stands in.
    measure.Font.Assign(Font());
    parts.TitleWidth = measure.TextWidth(Caption());
  }
  measure.Font.Assign(FMessage->Font());
  parts.ReadingMeasure = measure.ReadingMeasure();
  parts.FitMessage = [&](const TMessageRoom& room) {
    const TTextBlock block = measure.FitText(FMessageText, room.MaxWidth, room.MaxHeight, room.Measure);
    FMessage->SetCaption(LiteralLabelCaption(block.Text));
    FMessage->AdjustSize();
    // Never beyond the room, whatever the label asks for (without a font
    // to measure by, it asks for any size).
    return TFittedMessage{{std::min(FMessage->Width(), room.MaxWidth), std::min(FMessage->Height(), room.MaxHeight)},
                          block.Cut};
  };
  const TDialogLayout layout = LayOutDialog(parts);
  if (FIcon) FIcon->SetBoundsRect(layout.Icon);
  FMessage->SetBoundsRect(layout.Message);
  for (size_t i = 0; i < FButtons.size(); ++i) FButtons[i]->SetBoundsRect(layout.Buttons[i]);
  SetBounds(Left(), Top(), layout.ClientSize.cx, layout.ClientSize.cy);
}

bool TPromptDialog::CloseQuery() {
  if (!TForm::CloseQuery()) return false;
  // A close request without an answer is refused while a button can give one.
  if (FCloseAnswer == 0 && !FButtons.empty()) {
    DebugLn("Do not close !!!");
    return false;
  }
  return true;
}

int32_t TPromptDialog::AnswerOf(TModalResult result) const {
  const TModalResult i = result - FirstButtonResult;
  return i >= 0 && i < static_cast<TModalResult>(FIds.size()) ? FIds[i] : FCloseAnswer;
}

int32_t TPromptDialog::Execute(bool UseDefaultPos, int32_t X, int32_t Y) {
  if (UseDefaultPos) {
    SetPosition(poScreenCenter);
  } else {
    SetPosition(poDesigned);
    SetBounds(X, Y, Width(), Height());
  }
  return AnswerOf(ShowModal());
}

int32_t ShowPromptDialog(const TUtf8Text& DialogCaption, const TUtf8Text& DialogMessage, int32_t DialogType,
                         const int32_t* Buttons, int32_t ButtonCount, int32_t DefaultIndex, int32_t EscapeResult,
                         bool UseDefaultPos, int32_t X, int32_t Y) {
  // Owned here, not by the application: the form lives for this call only.
  auto dialog = std::make_unique<TPromptDialog>(nullptr, DialogCaption, DialogMessage, DialogType, Buttons,
                                                ButtonCount, DefaultIndex, EscapeResult);
  return dialog->Execute(UseDefaultPos, X, Y);
}
