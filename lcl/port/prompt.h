// What a toolkit layer is handed to show a prompt, and how it reports what
// the user did: plain data, decided by the library (lcl/dialogsupport/
// promptrequest.h makes it). Nothing here decides anything.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "lcl/support/lcltype.h"
#include "lcl/text/utf8text.h"

struct TPromptButton {
  int32_t Id = 0;     // idButtonOK..idButtonShield
  TUtf8Text Caption;  // the current caption, "&" marking its accelerator
  // The caption still holds its built-in text (no catalogue replaced it),
  // so a toolkit that has a label of its own for this button, translated
  // and with its icon, may show that instead.
  bool BuiltInCaption = false;
  bool Default = false;
};

// The answer of a prompt whose countdown ran out without a button to answer.
constexpr int32_t PromptTimedOut = -1;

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
  // A countdown of this many seconds, shown in the caption of the button
  // CountdownId, answers TimeoutAnswer when it runs out (PromptTimedOut
  // for none); any key in the dialog stops it. 0: no countdown.
  int TimeoutSeconds = 0;
  int32_t TimeoutAnswer = 0;
  int32_t CountdownId = 0;
  // A check box under the message with this caption ("&" marking its
  // accelerator), ticked when CheckBoxChecked; none: no check box.
  std::optional<TUtf8Text> CheckBoxCaption;
  bool CheckBoxChecked = false;
  // A second, longer text under the message, shown literally by a control
  // that shows and hides it (hidden as the prompt opens; the shown dialog
  // grows within the work area and the text scrolls in it); empty: none.
  TUtf8Text Details;

  int32_t CloseAnswer() const { return EscapeResult ? EscapeResult : CloseFallback; }
  bool CloseAllowed() const { return CloseAnswer() != 0 || Buttons.empty(); }
  // The position of the default button in Buttons; -1 without one.
  int DefaultIndex() const {
    for (size_t i = 0; i < Buttons.size(); ++i)
      if (Buttons[i].Default) return static_cast<int>(i);
    return -1;
  }
};

// A prompt as the toolkit shows it, read back from its widgets: what a
// description of the dialog reports instead of what was asked for.
struct TShownPromptButton {
  int32_t Id = 0;
  TUtf8Text Caption;      // as shown, without the accelerator's mark
  TUtf8Text Accelerator;  // the underlined character; empty for none
  bool Default = false;   // the toolkit marks it as the default
  bool Focused = false;   // it holds the keyboard focus
};

struct TShownPrompt {
  std::vector<TShownPromptButton> Buttons;  // in reading order: by row, then left to right
  // Escape reaches the prompt as a close request, as the close box does;
  // else the toolkit answers it with EscapeButton itself (0: nothing).
  bool EscapeIsCloseRequest = true;
  int32_t EscapeButton = 0;
  TUtf8Text Title;        // the window's title as the toolkit gives it
  TSize Size;             // the window's, in pixels
  TUtf8Text MessageText;  // the message as the toolkit got it to show
  int MessageLines = 0;   // as the toolkit laid it out
  // The check box as shown (its caption without the accelerator's mark)
  // and whether it is ticked; no caption: there is none.
  std::optional<TUtf8Text> CheckBoxCaption;
  bool CheckBoxChecked = false;
  // Whether the prompt has the details control, and whether it shows the
  // details now.
  bool HasDetails = false;
  bool DetailsExpanded = false;
  // In a scrolled view of the toolkit's.
  bool MessageScrolls = false;
};

// What the user did in a shown prompt, as the toolkit tells it. The layer
// calls these from its event handling; none of them is called once the
// shown prompt is freed. What each means for the answer is the core's.
struct TPromptEvents {
  std::function<void(int32_t id)> ButtonClicked;
  // The toolkit's dialog gave an answer that came without a click (a
  // program or an assistive tool asked for it): the button that answer
  // names, 0 for none.
  std::function<void(int32_t id)> Responded;
  // Escape or the window's close box: the prompt decides whether it closes.
  std::function<void()> CloseRequested;
  // A key pressed in the dialog, before the dialog handles it, and whether
  // part of the message is selected then. True: the prompt took the key,
  // and the toolkit does nothing more with it.
  std::function<bool(uint16_t key, TShiftState shift, bool textSelected)> KeyPressed;
  // The check box was ticked (true) or unticked.
  std::function<void(bool checked)> CheckBoxToggled;
};
