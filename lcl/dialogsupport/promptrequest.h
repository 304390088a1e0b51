// A prompt as the library decides it, before any toolkit sees it: the title,
// the message, the buttons in the order offered with their captions and the
// default, and what a close request answers. A toolkit layer only shows a
// request (TWidgetSet::ShowPrompt) and reports what the user did; every rule
// of the prompt is stated here, once, for the native dialogs and the
// library's own prompt form alike.
#pragma once
#include <cstdint>
#include <vector>

#include "lcl/port/prompt.h"

// The request for the prompt contract's arguments: identifiers without a
// caption (outside idButtonOK..idButtonShield) add no button, a DefaultIndex
// outside the list (or on such an identifier) names no default.
TPromptRequest MakePromptRequest(const TUtf8Text& DialogCaption, const TUtf8Text& DialogMessage, int32_t DialogType,
                                 const int32_t* Buttons, int32_t ButtonCount, int32_t DefaultIndex,
                                 int32_t EscapeResult);

class TWidgetSet;
class TWSPrompt;

// The native prompt on the screen now, with the request it shows, for
// those who describe what is shown; null while there is none.
struct TPromptOnScreen {
  const TPromptRequest& Request;
  const TWSPrompt& Prompt;
};
const TPromptOnScreen* NativePromptOnScreen();

// Whether a message as shown is cut: the whole did not fit, and the shown
// part ends with the ellipsis the fitting puts there.
bool MessageCut(const TUtf8Text& shown, const TUtf8Text& whole);

// A button of a shown prompt and where it is in its window.
struct TPlacedPromptButton {
  TPoint Place;
  TShownPromptButton Button;
};
// The buttons in the order they are read: by row, then left to right.
std::vector<TShownPromptButton> InReadingOrder(std::vector<TPlacedPromptButton> placed);

// Shows a request through a toolkit layer's native prompt and waits in the
// layer's event loop for its answer: the identifier of the pressed button,
// or the close answer, and the check box's state then (when checked is
// not null). False when the layer has no native prompt to show it with.
bool RunNativePrompt(TWidgetSet& layer, const TPromptRequest& request, int32_t& answer, bool* checked = nullptr);
