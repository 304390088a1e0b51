// The prompt contract of the widgetset: what every layer's PromptUser does,
// whatever its toolkit. Declared with the widgetset, decided here.
#include <cstdint>

#include "lcl/dialogsupport/dialogvocabulary.h"
#include "lcl/dialogsupport/promptrequest.h"
#include "lcl/port/interfacebase.h"

// Routes every request for a prompt to whatever can show it. The free functions pass their
// arguments to the global WidgetSet, the vector forms by way of the pointer-and-count forms. A
// centred prompt is first offered to the layer's native prompt and goes to PromptDialogFunction
// only if the layer declines, while positioned prompts and error messages go straight to that
// function. The pointer starts null and must be installed before those fallbacks can show
// anything.
TPromptDialogFunction PromptDialogFunction = nullptr;

// With OK as both the only button and the escape result, there is nothing to tell apart in the
// answer, so it is dropped. While no prompt function is installed the message is not shown.
void TWidgetSet::AppShowErrorMessage(const TUtf8Text& title, const TUtf8Text& message) {
  const int32_t ok[] = {idButtonOK};
  if (PromptDialogFunction) PromptDialogFunction(title, message, idDialogError, ok, 1, 0, idButtonOK, true, 0, 0);
}

int32_t TWidgetSet::PromptUser(const TUtf8Text& DialogCaption, const TUtf8Text& DialogMessage, int32_t DialogType,
                               const int32_t* Buttons, int32_t ButtonCount, int32_t DefaultIndex,
                               int32_t EscapeResult) {
  int32_t answer = 0;
  // DefaultIndex counts positions in Buttons as passed, before identifiers without a caption are
  // left out. With an uncaptioned identifier at 0 and idButtonOK at 1, a DefaultIndex of 1 still
  // makes OK the default, although it is the first button shown.
  const TPromptRequest request =
      MakePromptRequest(DialogCaption, DialogMessage, DialogType, Buttons, ButtonCount, DefaultIndex, EscapeResult);
  // Blocks in the layer's event loop until the user answers. False means that no prompt appeared
  // and answer was not written, so falling through cannot ask the user twice.
  if (RunNativePrompt(*this, request, answer)) return answer;
  if (!PromptDialogFunction) return 0;
  // The prompt function takes the contract's plain arguments, not the request built above. True
  // asks for the default position, which leaves the two zeros without effect.
  return PromptDialogFunction(DialogCaption, DialogMessage, DialogType, Buttons, ButtonCount, DefaultIndex,
                              EscapeResult, true, 0, 0);
}

// The native route has no parameter for a position, so it is not tried here; false makes the
// prompt function use X and Y.
int32_t TWidgetSet::PromptUserAtXY(const TUtf8Text& DialogCaption, const TUtf8Text& DialogMessage, int32_t DialogType,
                                   const int32_t* Buttons, int32_t ButtonCount, int32_t DefaultIndex,
                                   int32_t EscapeResult, int32_t X, int32_t Y) {
  if (!PromptDialogFunction) return 0;
  return PromptDialogFunction(DialogCaption, DialogMessage, DialogType, Buttons, ButtonCount, DefaultIndex,
                              EscapeResult, false, X, Y);
}

// WidgetSet is used without a null check, here and in the other free functions, so it must be set
// before the first prompt.
int32_t PromptUser(const TUtf8Text& DialogMessage, int32_t DialogType, const int32_t* Buttons, int32_t ButtonCount,
                   int32_t DefaultIndex, int32_t EscapeResult) {
  return WidgetSet->PromptUser("", DialogMessage, DialogType, Buttons, ButtonCount, DefaultIndex, EscapeResult);
}

int32_t PromptUser(const TUtf8Text& DialogCaption, const TUtf8Text& DialogMessage, int32_t DialogType,
                   const int32_t* Buttons, int32_t ButtonCount, int32_t DefaultIndex, int32_t EscapeResult) {
  return WidgetSet->PromptUser(DialogCaption, DialogMessage, DialogType, Buttons, ButtonCount, DefaultIndex,
                               EscapeResult);
}

int32_t PromptUser(const TUtf8Text& DialogMessage, int32_t DialogType, const std::vector<int32_t>& Buttons,
                   int32_t DefaultIndex, int32_t EscapeResult) {
  // Only the vector's storage is lent, and the call returns after the prompt is answered, so a
  // temporary list is fine. An empty vector gives a count of 0, which makes a request without
  // buttons.
  return PromptUser(DialogMessage, DialogType, Buttons.data(), static_cast<int32_t>(Buttons.size()), DefaultIndex,
                    EscapeResult);
}

int32_t PromptUser(const TUtf8Text& DialogCaption, const TUtf8Text& DialogMessage, int32_t DialogType,
                   const std::vector<int32_t>& Buttons, int32_t DefaultIndex, int32_t EscapeResult) {
  return PromptUser(DialogCaption, DialogMessage, DialogType, Buttons.data(), static_cast<int32_t>(Buttons.size()),
                    DefaultIndex, EscapeResult);
}

int32_t PromptUserAtXY(const TUtf8Text& DialogMessage, int32_t DialogType, const int32_t* Buttons, int32_t ButtonCount,
                       int32_t DefaultIndex, int32_t EscapeResult, int32_t X, int32_t Y) {
  return WidgetSet->PromptUserAtXY("", DialogMessage, DialogType, Buttons, ButtonCount, DefaultIndex, EscapeResult, X,
                                   Y);
}

int32_t PromptUserAtXY(const TUtf8Text& DialogCaption, const TUtf8Text& DialogMessage, int32_t DialogType,
                       const int32_t* Buttons, int32_t ButtonCount, int32_t DefaultIndex, int32_t EscapeResult,
                       int32_t X, int32_t Y) {
  return WidgetSet->PromptUserAtXY(DialogCaption, DialogMessage, DialogType, Buttons, ButtonCount, DefaultIndex,
                                   EscapeResult, X, Y);
}

int32_t PromptUserAtXY(const TUtf8Text& DialogMessage, int32_t DialogType, const std::vector<int32_t>& Buttons,
                       int32_t DefaultIndex, int32_t EscapeResult, int32_t X, int32_t Y) {
  return PromptUserAtXY(DialogMessage, DialogType, Buttons.data(), static_cast<int32_t>(Buttons.size()), DefaultIndex,
                        EscapeResult, X, Y);
}

int32_t PromptUserAtXY(const TUtf8Text& DialogCaption, const TUtf8Text& DialogMessage, int32_t DialogType,
                       const std::vector<int32_t>& Buttons, int32_t DefaultIndex, int32_t EscapeResult, int32_t X,
                       int32_t Y) {
  return PromptUserAtXY(DialogCaption, DialogMessage, DialogType, Buttons.data(), static_cast<int32_t>(Buttons.size()),
                        DefaultIndex, EscapeResult, X, Y);
}
