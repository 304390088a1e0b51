/*
 * Supplies the toolkit-independent half of the widget set: the queue of deferred calls and the
 * routing of prompts. QueueAsyncCall fills the queue, and RunQueuedCalls empties it, either from
 * HandleMessage after an event or from a layer that scheduled it. A prompt goes from the free
 * functions through the global WidgetSet to its member functions, which try the native dialog or
 * go straight to PromptDialogFunction. Both globals must be bound by start-up first; a missing
 * prompt function is tolerated, a missing WidgetSet is not.
 */
#include "lcl/interfacebase.h"

#include <sysexits.h>

#include <cstdlib>

#include "lcl/accelerators.h"
#include "lcl/dialogvocabulary.h"
#include "lcl/exceptionhandling.h"

// Bound by the library's start-up to the layer the program is linked with.
TWidgetSet* WidgetSet = nullptr;
// Null outside the library's lifetime, which is why each use below tests it before calling.
TPromptDialogFunction PromptDialogFunction = nullptr;

// Leaves the output colour unwritten, so a caller must check the result before reading it.
bool TWidgetSet::GetThemeColor(TThemeColor, TColor&) { return false; }

void TWidgetSet::AppShowErrorMessage(const TUtf8Text& title, const TUtf8Text& message) {
  // The default is given as a position in this array (0), but the escape answer as a button
  // identifier, so dismissing the form counts as OK. The answer itself is dropped.
  const int32_t ok[] = {idButtonOK};
  if (PromptDialogFunction) PromptDialogFunction(title, message, idDialogError, ok, 1, 0, idButtonOK, true, 0, 0);
}

void TWidgetSet::HandleMessage() {
  AppHandleMessage();
  RunQueuedCalls();
}

void TWidgetSet::QueueAsyncCall(std::function<void()> call) {
  FQueuedCalls.push_back(std::move(call));
  // Only the call that makes the queue non-empty asks for a run: three calls queued in a row give
  // sizes 1, 2 and 3 and one request. The push comes first, so the new call is already in place
  // when the layer is asked.
  if (FQueuedCalls.size() == 1) ScheduleQueuedCalls();
}

// Calls queued while these run wait for the next time. A call that fails
// reaches the application's handler, and the others still run.
void TWidgetSet::RunQueuedCalls() {
  // Swapping leaves the member empty before anything runs. A call may then queue another without
  // disturbing this loop's iterators, and that one finds size 1 again and schedules a fresh run.
  std::vector<std::function<void()>> calls;
  calls.swap(FQueuedCalls);
  for (auto& call : calls) GuardedCall(call);
}

void TWidgetSet::ConnectionLost(const std::string& what) {
  if (OnConnectionLost) OnConnectionLost(what);
  // Reached when no handler is installed or when it returns. _Exit runs no static destructors or
  // atexit handlers, so nothing there can touch the lost display.
  std::_Exit(EX_IOERR);
}

std::unique_ptr<TWSPrompt> TWidgetSet::ShowPrompt(const TPromptRequest&, const TPromptEvents&) { return nullptr; }

int32_t TWidgetSet::PromptUser(const TUtf8Text& DialogCaption, const TUtf8Text& DialogMessage,
                               int32_t DialogType, const int32_t* Buttons, int32_t ButtonCount,
                               int32_t DefaultIndex, int32_t EscapeResult) {
  int32_t answer = 0;
  const TPromptRequest request =
      MakePromptRequest(DialogCaption, DialogMessage, DialogType, Buttons, ButtonCount, DefaultIndex, EscapeResult);
  // True means the native prompt has been dealt with and its answer filled in; otherwise the same
  // arguments go to the library's form. With neither available the result is 0.
  if (RunNativePrompt(*this, request, answer)) return answer;
  if (!PromptDialogFunction) return 0;
  return PromptDialogFunction(DialogCaption, DialogMessage, DialogType, Buttons, ButtonCount, DefaultIndex,
                              EscapeResult, true, 0, 0);
}

int32_t TWidgetSet::PromptUserAtXY(const TUtf8Text& DialogCaption, const TUtf8Text& DialogMessage,
                                   int32_t DialogType, const int32_t* Buttons, int32_t ButtonCount,
                                   int32_t DefaultIndex, int32_t EscapeResult, int32_t X, int32_t Y) {
  // The native dialog is not tried, as the request built for it above carries no position. Passing
  // false for UseDefaultPos makes X and Y count, so 0, 0 is a real corner here and only filler in
  // PromptUser.
  if (!PromptDialogFunction) return 0;
  return PromptDialogFunction(DialogCaption, DialogMessage, DialogType, Buttons, ButtonCount, DefaultIndex,
                              EscapeResult, false, X, Y);
}

std::string TWidgetSet::Ampersands2Underscore(const std::string& s) { return ReplaceAccelerators(s, "_"); }

int32_t PromptUser(const TUtf8Text& DialogMessage, int32_t DialogType, const int32_t* Buttons,
                   int32_t ButtonCount, int32_t DefaultIndex, int32_t EscapeResult) {
  // An empty caption is passed on as it is; the member function decides nothing about it.
  return WidgetSet->PromptUser("", DialogMessage, DialogType, Buttons, ButtonCount, DefaultIndex, EscapeResult);
}

int32_t PromptUser(const TUtf8Text& DialogCaption, const TUtf8Text& DialogMessage, int32_t DialogType,
                   const int32_t* Buttons, int32_t ButtonCount, int32_t DefaultIndex, int32_t EscapeResult) {
  return WidgetSet->PromptUser(DialogCaption, DialogMessage, DialogType, Buttons, ButtonCount, DefaultIndex,
                               EscapeResult);
}

int32_t PromptUser(const TUtf8Text& DialogMessage, int32_t DialogType, const std::vector<int32_t>& Buttons,
                   int32_t DefaultIndex, int32_t EscapeResult) {
  // The array is borrowed from the vector for the duration of the call. Overload resolution picks
  // the pointer version, so this does not call itself.
  return PromptUser(DialogMessage, DialogType, Buttons.data(), static_cast<int32_t>(Buttons.size()), DefaultIndex,
                    EscapeResult);
}

int32_t PromptUser(const TUtf8Text& DialogCaption, const TUtf8Text& DialogMessage, int32_t DialogType,
                   const std::vector<int32_t>& Buttons, int32_t DefaultIndex, int32_t EscapeResult) {
  return PromptUser(DialogCaption, DialogMessage, DialogType, Buttons.data(), static_cast<int32_t>(Buttons.size()),
                    DefaultIndex, EscapeResult);
}

int32_t PromptUserAtXY(const TUtf8Text& DialogMessage, int32_t DialogType, const int32_t* Buttons,
                       int32_t ButtonCount, int32_t DefaultIndex, int32_t EscapeResult, int32_t X, int32_t Y) {
  return WidgetSet->PromptUserAtXY("", DialogMessage, DialogType, Buttons, ButtonCount, DefaultIndex, EscapeResult,
                                   X, Y);
}

int32_t PromptUserAtXY(const TUtf8Text& DialogCaption, const TUtf8Text& DialogMessage, int32_t DialogType,
                       const int32_t* Buttons, int32_t ButtonCount, int32_t DefaultIndex, int32_t EscapeResult,
                       int32_t X, int32_t Y) {
  return WidgetSet->PromptUserAtXY(DialogCaption, DialogMessage, DialogType, Buttons, ButtonCount, DefaultIndex,
                                   EscapeResult, X, Y);
}

int32_t PromptUserAtXY(const TUtf8Text& DialogMessage, int32_t DialogType, const std::vector<int32_t>& Buttons,
                       int32_t DefaultIndex, int32_t EscapeResult, int32_t X, int32_t Y) {
  return PromptUserAtXY(DialogMessage, DialogType, Buttons.data(), static_cast<int32_t>(Buttons.size()),
                        DefaultIndex, EscapeResult, X, Y);
}

int32_t PromptUserAtXY(const TUtf8Text& DialogCaption, const TUtf8Text& DialogMessage, int32_t DialogType,
                       const std::vector<int32_t>& Buttons, int32_t DefaultIndex, int32_t EscapeResult, int32_t X,
                       int32_t Y) {
  return PromptUserAtXY(DialogCaption, DialogMessage, DialogType, Buttons.data(),
                        static_cast<int32_t>(Buttons.size()), DefaultIndex, EscapeResult, X, Y);
}
