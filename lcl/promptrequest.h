// A prompt as the library decides it, before any toolkit sees it: the title,
// the message, the buttons in the order offered with their captions and the
// default, and what a close request answers. A toolkit layer only shows a
// request (TWidgetSet::ShowPrompt) and reports what the user did; every rule
// of the prompt is stated here, once, for the native dialogs and the
// library's own prompt form alike.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "lcl/lcltype.h"
#include "lcl/utf8text.h"

struct TPromptButton {
  int32_t Id = 0;     // idButtonOK..idButtonShield
  TUtf8Text Caption;  // the current caption, "&" marking its accelerator
  // The caption still holds its built-in text (no catalogue replaced it),
  // so a toolkit that has a label of its own for this button, translated
  // and with its icon, may show that instead.
  bool BuiltInCaption = false;
  bool Default = false;
};

struct TPromptRequest {
  TUtf8Text Title;    // the caption, else the dialog type's title
  TUtf8Text Message;  // the whole message: what Ctrl+C copies
  int32_t DialogType = 0;
  std::vector<TPromptButton> Buttons;  // in the order offered, left to right
  int32_t DefaultId = 0;               // 0: no default button
  // Escape and the close box answer EscapeResult when it is not 0, else
  // the fallback: whichever of Cancel and the default button comes later,
  // else nothing, and the request is refused while a button can answer.
  int32_t EscapeResult = 0;
  int32_t CloseFallback = 0;
  // The largest the dialog may be, and the most its button row may take
  // before it wraps into another row.
  TSize SizeLimit;
  int RowWidthLimit = 0;
  // The dialog is at least as wide as its title, measured in the toolkit's
  // font, and this much more for the title bar's buttons; never wider than
  // SizeLimit for it.
  int TitleBarReserve = 0;

  int32_t CloseAnswer() const { return EscapeResult ? EscapeResult : CloseFallback; }
  bool CloseAllowed() const { return CloseAnswer() != 0 || Buttons.empty(); }
  // The position of the default button in Buttons; -1 without one.
  int DefaultIndex() const;
};

// The request for the prompt contract's arguments: identifiers without a
// caption (outside idButtonOK..idButtonShield) add no button, a DefaultIndex
// outside the list (or on such an identifier) names no default.
TPromptRequest MakePromptRequest(const TUtf8Text& DialogCaption, const TUtf8Text& DialogMessage,
                                 int32_t DialogType, const int32_t* Buttons, int32_t ButtonCount,
                                 int32_t DefaultIndex, int32_t EscapeResult);

// What the user did in a shown prompt. The layer calls these from its event
// handling; none of them is called once the shown prompt is freed.
struct TPromptEvents {
  std::function<void(int32_t id)> ButtonClicked;
  // Escape or the window's close box: the prompt decides whether it closes.
  std::function<void()> CloseRequested;
  // The copy shortcut while nothing in the message is selected.
  std::function<void()> CopyRequested;
};

class TWidgetSet;

// Shows a request through a toolkit layer's native prompt and waits in the
// layer's event loop for its answer: the identifier of the pressed button,
// or the close answer. False when the layer has no native prompt to show
// it with.
bool RunNativePrompt(TWidgetSet& layer, const TPromptRequest& request, int32_t& answer);
