#include "lcl/dialogsupport/promptrequest.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

#include "lcl/components/clipboard.h"
#include "lcl/components/screen.h"
#include "lcl/dialogsupport/countdown.h"
#include "lcl/dialogsupport/dialoglayout.h"
#include "lcl/dialogsupport/dialogoptions.h"
#include "lcl/dialogsupport/dialogvocabulary.h"
#include "lcl/port/interfacebase.h"
#include "lcl/support/debuglog.h"
#include "lcl/support/scopeguard.h"

namespace {

const TPromptOnScreen* PromptOnScreen = nullptr;

// The buttons a prompt can show: those with a caption.
bool IsPromptButton(int32_t id) { return GetButtonCaptionString(id) != nullptr; }

// Escape answer 0 asks the prompt to choose: whichever of the Cancel and the
// default button comes later in the request, else nothing.
int32_t CloseFallbackOf(const int32_t* Buttons, int32_t ButtonCount, int32_t DefaultId) {
  int32_t fallback = 0;
  for (int32_t i = 0; i < ButtonCount; ++i)
    if (IsPromptButton(Buttons[i]) && (Buttons[i] == idButtonCancel || Buttons[i] == DefaultId)) fallback = Buttons[i];
  return fallback;
}

TPromptButton PromptButtonOf(int32_t id, int32_t DefaultId) {
  const TResourceString& caption = *GetButtonCaptionString(id);
  return {.Id = id,
          .Caption = caption.Value(),
          .BuiltInCaption = caption.Value() == caption.Default(),
          .Default = id == DefaultId};
}

}  // namespace

TPromptRequest MakePromptRequest(const TUtf8Text& DialogCaption, const TUtf8Text& DialogMessage, int32_t DialogType,
                                 const int32_t* Buttons, int32_t ButtonCount, int32_t DefaultIndex,
                                 int32_t EscapeResult) {
  if (!Buttons || ButtonCount < 0) ButtonCount = 0;
  TPromptRequest r;
  r.Title = DialogCaption.empty() ? GetDialogCaption(DialogType) : DialogCaption;
  r.Message = DialogMessage;
  r.DialogType = DialogType;
  const int32_t defaultId = DefaultIndex >= 0 && DefaultIndex < ButtonCount ? Buttons[DefaultIndex] : 0;
  r.DefaultId = IsPromptButton(defaultId) ? defaultId : 0;
  for (int32_t i = 0; i < ButtonCount; ++i)
    if (IsPromptButton(Buttons[i])) r.Buttons.push_back(PromptButtonOf(Buttons[i], r.DefaultId));
  r.EscapeResult = EscapeResult;
  r.CloseFallback = CloseFallbackOf(Buttons, ButtonCount, r.DefaultId);
  const TRect workArea = Screen->WorkAreaRect();
  r.SizeLimit = DialogSizeLimit(workArea);
  r.RowWidthLimit = workArea.Width();
  r.TitleBarReserve = Screen->ScaleDesign(TitleBarReserve);
  return r;
}

const TPromptOnScreen* NativePromptOnScreen() { return PromptOnScreen; }

bool MessageCut(const TUtf8Text& shown, const TUtf8Text& whole) {
  static constexpr std::string_view ellipsis = "\u2026";
  const std::string_view s = shown.str(), w = whole.str();
  return s.ends_with(ellipsis) && !w.ends_with(ellipsis);
}

namespace {

// The button that shows the seconds left, if the request counts down.
template <class Request>
auto CountdownButton(Request& request) -> decltype(&request.Buttons.front()) {
  if (request.TimeoutSeconds <= 0) return nullptr;
  for (auto& b : request.Buttons)
    if (b.Id == request.CountdownId) return &b;
  return nullptr;
}

// The request as it is first shown: the countdown's button with the seconds.
TPromptRequest ShownAtStart(const TPromptRequest& request) {
  TPromptRequest shown = request;
  if (TPromptButton* b = CountdownButton(shown)) {
    b->Caption = CountdownCaption(b->Caption, shown.TimeoutSeconds);
    b->BuiltInCaption = false;
  }
  return shown;
}

}  // namespace

namespace {

// The answer a shown prompt is given, by the rules of the prompt whatever
// the toolkit reports: the first answer holds; a close request answers
// the close answer or is refused; an answer that came without a click
// answers as the button it names, and one naming none is a close request.
class TPromptAnswer {
 public:
  explicit TPromptAnswer(const TPromptRequest& request) : FRequest(request) {}
  const std::optional<int32_t>& Given() const { return FGiven; }
  void Give(int32_t id) {
    if (!FGiven) FGiven = id;
  }
  void Close() {
    if (FGiven) return;
    if (FRequest.CloseAllowed())
      FGiven = FRequest.CloseAnswer();
    else
      DebugLn("Do not close !!!");
  }
  void Respond(int32_t id) {
    if (IsShownButton(id))
      Give(id);
    else
      Close();
  }

 private:
  bool IsShownButton(int32_t id) const {
    for (const TPromptButton& b : FRequest.Buttons)
      if (id != 0 && b.Id == id) return true;
    return false;
  }
  const TPromptRequest& FRequest;
  std::optional<int32_t> FGiven;
};

// Ctrl+C copies the whole message, then the details, unless part of either
// is selected: then the toolkit copies the selection as usual.
bool TakeCopyShortcut(const TPromptRequest& request, uint16_t key, TShiftState shift, bool textSelected) {
  if (!IsCopyShortcut(key, shift) || textSelected) return false;
  CopyToClipboard(MessageWithDetails(request.Message, request.Details));
  return true;
}

std::unique_ptr<TCountdown> CountdownOf(const TPromptRequest& asked, std::unique_ptr<TWSPrompt>& shown,
                                        TPromptAnswer& answer) {
  if (asked.TimeoutSeconds <= 0) return nullptr;
  const TPromptButton* plain = CountdownButton(asked);
  const int32_t id = asked.CountdownId;
  return std::make_unique<TCountdown>(
      asked.TimeoutSeconds, plain ? plain->Caption : TUtf8Text(),
      [&shown, id](const TUtf8Text& caption) {
        if (shown) shown->SetButtonCaption(id, caption);
      },
      [&answer, &asked] { answer.Give(asked.TimeoutAnswer ? asked.TimeoutAnswer : PromptTimedOut); });
}

}  // namespace

std::vector<TShownPromptButton> InReadingOrder(std::vector<TPlacedPromptButton> placed) {
  std::stable_sort(placed.begin(), placed.end(), [](const TPlacedPromptButton& a, const TPlacedPromptButton& b) {
    return std::pair(a.Place.Y, a.Place.X) < std::pair(b.Place.Y, b.Place.X);
  });
  std::vector<TShownPromptButton> buttons;
  buttons.reserve(placed.size());
  for (TPlacedPromptButton& p : placed) buttons.push_back(std::move(p.Button));
  return buttons;
}

bool RunNativePrompt(TWidgetSet& layer, const TPromptRequest& asked, int32_t& answer, bool* checked) {
  layer.ReleaseCapture();
  const TPromptRequest request = ShownAtStart(asked);
  TPromptAnswer given(request);
  std::unique_ptr<TWSPrompt> shown;
  std::unique_ptr<TCountdown> countdown = CountdownOf(asked, shown, given);
  TPromptEvents events;
  events.KeyPressed = [&countdown, &request](uint16_t key, TShiftState shift, bool textSelected) {
    if (countdown) countdown->Stop();
    return TakeCopyShortcut(request, key, shift, textSelected);
  };
  events.ButtonClicked = [&given](int32_t id) { given.Give(id); };
  events.Responded = [&given](int32_t id) { given.Respond(id); };
  events.CloseRequested = [&given] { given.Close(); };
  bool ticked = request.CheckBoxChecked;
  events.CheckBoxToggled = [&ticked](bool on) { ticked = on; };
  shown = layer.ShowPrompt(request, events);
  if (!shown) return false;
  const TPromptOnScreen onScreen{request, *shown};
  const TPromptOnScreen* outer = std::exchange(PromptOnScreen, &onScreen);
  const TScopeGuard gone([outer] { PromptOnScreen = outer; });
  if (countdown) countdown->Start();
  while (!given.Given()) layer.HandleMessage();
  countdown.reset();
  answer = *given.Given();
  if (checked) *checked = ticked;
  return true;
}
