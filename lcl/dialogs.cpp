// The standard message dialog and the default button images.
#include "lcl/dialogs.h"

#include <vector>

#include "lcl/dialogsupport/promptdialog.h"
#include "lcl/dialogsupport/promptrequest.h"
#include "lcl/graphics/graphics.h"
#include "lcl/port/interfacebase.h"
#include "lcl/support/debuglog.h"

// The table is asked before it is indexed, so an identifier without an entry gives null and no
// bitmap is made.
std::unique_ptr<TBitmap> GetDefaultButtonIcon(int32_t idButton) {
  if (!BitBtnResNames.Contains(idButton)) return nullptr;
  auto bitmap = std::make_unique<TBitmap>();
  bitmap->LoadFromResourceName(BitBtnResNames[idButton]);
  return bitmap;
}

std::unique_ptr<TBitmap> GetLCLDefaultBtnGlyph(TBitBtnKind Kind) {
  // The kind is used as an index into BitBtnImages. A negative value would turn into a huge
  // size_t, so the single upper bound check covers both ends.
  const auto i = static_cast<size_t>(Kind);
  if (i >= BitBtnImages.size()) return nullptr;
  return GetDefaultButtonIcon(BitBtnImages[i]);
}

// ---- The standard message dialog ----

TMsgDlgButtons NormalizedMsgDlgButtons(TMsgDlgButtons Buttons) {
  Buttons &= AllMsgDlgButtons;  // bits beyond the twelve buttons name nothing
  // Comes after the mask, so a set made only of unknown bits is empty by now and gets OK as well.
  // Help alone becomes OK and Help. A second pass changes nothing, which lets RequestWithOptions
  // normalize a set that GetPromptUserButtons normalizes again.
  if (Buttons == NoMsgDlgButtons || Buttons == MsgDlgButtonBit(mbHelp)) Buttons = WithButton(Buttons, mbOK);
  return Buttons;
}

namespace {

// Default button priority; a set holding none of these defaults to its
// highest member (Close before Help).
constexpr std::array<TMsgDlgBtn, 10> DefaultButtonPriority = {mbYes,    mbOK, mbYesToAll, mbAll,   mbRetry,
                                                              mbCancel, mbNo, mbNoToAll,  mbAbort, mbIgnore};

// Picks by priority, not by the order in which the buttons are shown: for Cancel and No it returns
// mbCancel, because that comes earlier in DefaultButtonPriority.
TMsgDlgBtn ModalDefaultButton(TMsgDlgButtons Buttons) {
  for (TMsgDlgBtn b : DefaultButtonPriority)
    if (HasButton(Buttons, b)) return b;
  for (int b = mbClose; b >= mbYes; --b)
    if (HasButton(Buttons, static_cast<TMsgDlgBtn>(b))) return static_cast<TMsgDlgBtn>(b);
  return mbOK;  // only reached for an empty set, which callers never pass
}

// Turns the set into the identifiers the prompt takes, in enum order from mbYes to mbClose, and
// fills the three reference parameters on the way. DefaultIndex is a position in the returned
// list, not the value of a button. It stays 0 when DefButton is not in the set, since the loop
// then finds no match.
std::vector<int32_t> GetPromptUserButtons(TMsgDlgButtons Buttons, int32_t& CancelValue, int32_t& DefaultIndex,
                                          int32_t& ButtonCount, bool UseDefButton, TMsgDlgBtn DefButton) {
  Buttons = NormalizedMsgDlgButtons(Buttons);
  // Escape and the close control always answer Cancel, shown or not.
  CancelValue = idButtonCancel;
  const TMsgDlgBtn defaultButton = UseDefButton ? DefButton : ModalDefaultButton(Buttons);
  DefaultIndex = 0;
  ButtonCount = 0;
  std::vector<int32_t> list;
  for (int b = mbYes; b <= mbClose; ++b) {
    if (!HasButton(Buttons, static_cast<TMsgDlgBtn>(b))) continue;
    // Read before the push, when the list's size is the position this button is about to take.
    // With Yes and No shown and No as DefButton, Yes is pushed first and the index becomes 1.
    if (b == defaultButton) DefaultIndex = static_cast<int32_t>(list.size());
    list.push_back(ButtonIds[b]);
    ++ButtonCount;
  }
  return list;
}

// The button arguments of one prompt call. The prompts receive Buttons as a bare pointer with
// ButtonCount, so this object has to live until the call returns.
struct TPromptArguments {
  std::vector<int32_t> Buttons;
  int32_t CancelValue = 0;
  int32_t DefaultIndex = 0;
  int32_t ButtonCount = 0;
};

TPromptArguments MakePromptArguments(TMsgDlgButtons Buttons, bool UseDefButton = false, TMsgDlgBtn DefButton = mbOK) {
  TPromptArguments r;
  r.Buttons = GetPromptUserButtons(Buttons, r.CancelValue, r.DefaultIndex, r.ButtonCount, UseDefButton, DefButton);
  return r;
}

int32_t DialogIdOf(TMsgDlgType DlgType) {
  const auto i = static_cast<size_t>(DlgType);
  // A type beyond the table falls back to the base identifier instead of reading past the end.
  return i < DialogIds.size() ? DialogIds[i] : idDialogBase;
}

// A null caption goes through the caption-less prompt.
TModalResult Ask(const std::string* aCaption, const std::string& aMsg, TMsgDlgType DlgType, const TPromptArguments& r) {
  const int32_t dialogId = DialogIdOf(DlgType);
  const int32_t answer =
      aCaption ? PromptUser(*aCaption, aMsg, dialogId, r.Buttons.data(), r.ButtonCount, r.DefaultIndex, r.CancelValue)
               : PromptUser(aMsg, dialogId, r.Buttons.data(), r.ButtonCount, r.DefaultIndex, r.CancelValue);
  return PromptAnswerToModalResult(answer);
}

// The request's captions are the caller's where the options give one; the
// toolkit then shows that caption instead of its own label.
void ApplyLabels(TPromptRequest& request, const TMsgDlgOptions& Options) {
  for (TPromptButton& b : request.Buttons) {
    const TStandardButton* standard = FindStandardButton(b.Id);
    // The null test has to come first, because the label is looked up through standard->Button. A
    // button without a standard entry or without a label of the caller's keeps the caption the
    // request was made with.
    if (!standard || !Options.Labels.at(static_cast<size_t>(standard->Button))) continue;
    b.Caption = *Options.Labels.at(static_cast<size_t>(standard->Button));
    b.BuiltInCaption = false;
  }
}

TPromptRequest RequestWithOptions(const std::string& aCaption, const std::string& aMsg, TMsgDlgType DlgType,
                                  TMsgDlgButtons Buttons, const TMsgDlgOptions& Asked) {
  // The options are resolved against the normalized set, the one that will really be shown, so an
  // OK button added there counts. MakePromptArguments below can take the raw set, as it normalizes
  // for itself.
  const TMsgDlgOptions Options = EffectiveOptions(NormalizedMsgDlgButtons(Buttons), Asked);
  // The mbOK given to value_or is only a filler: without a DefaultButton the flag before it is
  // false and the computed default is used.
  TPromptArguments r =
      MakePromptArguments(Buttons, Options.DefaultButton.has_value(), Options.DefaultButton.value_or(mbOK));
  // Replaces the idButtonCancel that GetPromptUserButtons has set, and must come before
  // MakePromptRequest, which takes the value over.
  if (Options.EscapeButton) r.CancelValue = StandardButton(*Options.EscapeButton).Id;
  TPromptRequest request = MakePromptRequest(aCaption, aMsg, DialogIdOf(DlgType), r.Buttons.data(), r.ButtonCount,
                                             r.DefaultIndex, r.CancelValue);
  ApplyLabels(request, Options);
  if (Options.TimeoutSeconds > 0) {
    request.TimeoutSeconds = Options.TimeoutSeconds;
    // Without a TimeoutButton the answer is 0 and the seconds are counted on the default button.
    // With one, the same button gives the answer and shows the count.
    request.TimeoutAnswer = Options.TimeoutButton ? StandardButton(*Options.TimeoutButton).Id : 0;
    request.CountdownId = Options.TimeoutButton ? request.TimeoutAnswer : request.DefaultId;
  }
  request.CheckBoxCaption = Options.CheckBoxCaption;
  request.CheckBoxChecked = InitiallyChecked(Options);
  request.Details = Options.Details.value_or(TUtf8Text());
  return request;
}

}  // namespace

TModalResult MessageDlg(const std::string& aCaption, const std::string& aMsg, TMsgDlgType DlgType,
                        TMsgDlgButtons Buttons, const TMsgDlgOptions& Options) {
  const TPromptRequest request = RequestWithOptions(aCaption, aMsg, DlgType, Buttons, Options);
  int32_t answer = 0;
  bool checked = request.CheckBoxChecked;
  // The toolkit's own prompt is tried first, and the dialog built here runs only when that returns
  // false. Both get the same request and write to the same two variables, so the code after this
  // does not care which one ran. WidgetSet must be set by now.
  if (!RunNativePrompt(*WidgetSet, request, answer, &checked)) answer = ShowPromptRequest(request, &checked);
  if (request.CheckBoxCaption) ReportChecked(Options, checked);
  // The timeout is tested before the table lookup, so that callers can tell it from a button or a
  // dismissal.
  return answer == PromptTimedOut ? mrTimedOut : PromptAnswerToModalResult(answer);
}

// All the message dialogs here end in this mapping; only a timed-out answer is taken out before
// it.
TModalResult PromptAnswerToModalResult(int32_t answer) {
  return DialogResults.Contains(answer) ? DialogResults[answer] : mrUnanswered;
}

TModalResult MessageDlg(const std::string& aMsg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int32_t) {
  return Ask(nullptr, aMsg, DlgType, MakePromptArguments(Buttons));
}

TModalResult MessageDlg(const std::string& aCaption, const std::string& aMsg, TMsgDlgType DlgType,
                        TMsgDlgButtons Buttons, int32_t) {
  return Ask(&aCaption, aMsg, DlgType, MakePromptArguments(Buttons));
}

TModalResult MessageDlg(const std::string& aCaption, const std::string& aMsg, TMsgDlgType DlgType,
                        TMsgDlgButtons Buttons, int32_t, TMsgDlgBtn DefaultButton) {
  return Ask(&aCaption, aMsg, DlgType, MakePromptArguments(Buttons, true, DefaultButton));
}

TModalResult MessageDlg(const std::string& aCaption, const std::string& aMsg, TMsgDlgType DlgType,
                        TMsgDlgButtons Buttons, const std::string&) {
  // The 0 selects the overload with an integer help context. Passing the string on would call this
  // same function again without end.
  return MessageDlg(aCaption, aMsg, DlgType, Buttons, 0);
}

TModalResult MessageDlgPos(const std::string& aMsg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int32_t, int32_t X,
                           int32_t Y) {
  // Kept in a named variable because the call below points into its button list.
  const TPromptArguments r = MakePromptArguments(Buttons);
  return PromptAnswerToModalResult(
      PromptUserAtXY(aMsg, DialogIdOf(DlgType), r.Buttons.data(), r.ButtonCount, r.DefaultIndex, r.CancelValue, X, Y));
}

TModalResult MessageDlgPosHelp(const std::string& aMsg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int32_t HelpCtx,
                               int32_t X, int32_t Y, const std::string&) {
  DebugLn("MessageDlgPosHelp ****** NOT YET FULLY IMPLEMENTED ********");
  return MessageDlgPos(aMsg, DlgType, Buttons, HelpCtx, X, Y);
}
