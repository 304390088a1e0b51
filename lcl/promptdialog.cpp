#include "lcl/promptdialog.h"

#include "lcl/screen.h"

#include <algorithm>
#include <memory>

#include "lcl/canvas.h"
#include "lcl/debuglog.h"
#include "lcl/dialogvocabulary.h"
#include "lcl/extctrls.h"
#include "lcl/stdctrls.h"
#include "lcl/utf8text.h"

namespace {

// Layout of the form, in pixels.
struct TPromptMetrics {
  int Margin = 12;
  int IconSize = 32;
  int IconGap = 12;        // between icon and message
  int ButtonsGap = 16;     // between message and button row
  int ButtonGap = 6;       // between two buttons
  int ButtonHeight = 25;
  int MinButtonWidth = 75;
  int ButtonTextPadding = 16;
  int MinWidth = 200;
};
constexpr TPromptMetrics Metrics;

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

TPromptDialog::TPromptDialog(TComponent* AOwner, const std::string& DialogCaption,
                             const std::string& DialogMessage, int32_t DialogType, const int32_t* Buttons,
                             int32_t ButtonCount, int32_t DefaultIndex, int32_t EscapeResult)
    : TForm(AOwner, 0),
      FIds(ShownIdentifiers(Buttons, ButtonCount)),
      FCloseAnswer(ChooseCloseAnswer(Buttons, ButtonCount, DefaultIndex, EscapeResult)) {
  SetCaption(ValidUtf8(DialogCaption.empty() ? GetDialogCaption(DialogType) : DialogCaption));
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

void TPromptDialog::CreateControls(const std::string& DialogMessage, int32_t DialogType, int32_t DefaultIndex) {
  const std::string imageName = GetDialogImageName(DialogType);
  if (!imageName.empty()) {
    FIcon = new TImage(this);
    FIcon->SetParent(this);
    FIcon->LoadPictureFromResourceName(imageName);
  }
  FMessage = new TLabel(this);
  FMessage->SetParent(this);
  FMessageText = ValidUtf8(DialogMessage);
  FMessage->SetCaption(LiteralLabelCaption(FMessageText));
  for (size_t i = 0; i < FIds.size(); ++i) {
    auto* button = new TButton(this);
    button->SetParent(this);
    button->SetCaption(ValidUtf8(GetButtonCaption(FIds[i])));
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
  const int contentLeft = Metrics.Margin + (FIcon ? Metrics.IconSize + Metrics.IconGap : 0);
  if (FIcon) FIcon->SetBounds(Metrics.Margin, Metrics.Margin, Metrics.IconSize, Metrics.IconSize);
  // As much of the message as fits three quarters of the work area, wrapped
  // at a readable line length: a long message neither widens nor lengthens
  // the window past the screen.
  const TRect workArea = Screen->WorkAreaRect();
  TImageCanvas measure(1, 1);
  measure.Font.Assign(FMessage->Font());
  const int maxWidth = workArea.Width() * 3 / 4 - contentLeft - Metrics.Margin;
  const int maxHeight = workArea.Height() * 3 / 4 - 2 * Metrics.Margin - Metrics.ButtonsGap - Metrics.ButtonHeight;
  const TTextBlock block = measure.FitText(FMessageText, std::max(1, maxWidth), std::max(1, maxHeight),
                                           measure.ReadingMeasure());
  FMessage->SetCaption(LiteralLabelCaption(block.Text));
  FMessage->AdjustSize();
  // Never beyond that box, whatever the label asks for (without a font to
  // measure by, it asks for any size).
  FMessage->SetBounds(contentLeft, Metrics.Margin, std::min(FMessage->Width(), std::max(1, maxWidth)),
                      std::min(FMessage->Height(), std::max(1, maxHeight)));
  const int contentHeight = std::max(FIcon ? Metrics.IconSize : 0, FMessage->Height());

  std::vector<int> widths;
  int rowWidth = 0;
  for (TButton* b : FButtons) {
    measure.Font.Assign(b->Font());
    widths.push_back(std::max(Metrics.MinButtonWidth,
                              measure.TextWidth(DeleteAmpersands(b->Caption())) + Metrics.ButtonTextPadding));
    rowWidth += widths.back() + (rowWidth > 0 ? Metrics.ButtonGap : 0);
  }
  const int width = std::max({Metrics.MinWidth, contentLeft + FMessage->Width() + Metrics.Margin,
                              rowWidth + 2 * Metrics.Margin});
  const int buttonsTop = Metrics.Margin + contentHeight + Metrics.ButtonsGap;
  // The row keeps the request's order and sits at the right.
  int x = width - Metrics.Margin - rowWidth;
  for (size_t i = 0; i < FButtons.size(); ++i) {
    FButtons[i]->SetBounds(x, buttonsTop, widths[i], Metrics.ButtonHeight);
    x += widths[i] + Metrics.ButtonGap;
  }
  SetBounds(Left(), Top(), width, buttonsTop + Metrics.ButtonHeight + Metrics.Margin);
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

int32_t ShowPromptDialog(const std::string& DialogCaption, const std::string& DialogMessage, int32_t DialogType,
                         const int32_t* Buttons, int32_t ButtonCount, int32_t DefaultIndex, int32_t EscapeResult,
                         bool UseDefaultPos, int32_t X, int32_t Y) {
  // Owned here, not by the application: the form lives for this call only.
  auto dialog = std::make_unique<TPromptDialog>(nullptr, DialogCaption, DialogMessage, DialogType, Buttons,
                                                ButtonCount, DefaultIndex, EscapeResult);
  return dialog->Execute(UseDefaultPos, X, Y);
}
