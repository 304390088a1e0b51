// What a caller may ask of a message dialog beyond its type, buttons and
// message: its own button captions, the default button and the answer of
// Escape and the close box. Both dialog paths (the custom-drawn dialog and
// the standard one) read the same options through the rules stated here.
#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "lcl/dialogsupport/dialogvocabulary.h"
#include "lcl/text/resstrings.h"
#include "lcl/text/utf8text.h"

struct TMsgDlgOptions {
  // A caption per button ("&" marks its accelerator); none: the standard one.
  std::array<std::optional<TUtf8Text>, MsgDlgBtnCount> Labels{};
  // Return answers it and it has the focus; none: the path's own rule.
  std::optional<TMsgDlgBtn> DefaultButton;
  // Escape and the close box answer it; none: the path's own rule.
  std::optional<TMsgDlgBtn> EscapeButton;
  // The dialog answers by itself after this many seconds (0: never), with
  // TimeoutButton's result, or mrTimedOut without one; the seconds left
  // show in the caption of that button, else of the one the focus starts
  // on. Any key stops the countdown.
  int TimeoutSeconds = 0;
  std::optional<TMsgDlgBtn> TimeoutButton;
  // A check box under the message with this caption ("&" marks its
  // accelerator); none: no check box.
  std::optional<TUtf8Text> CheckBoxCaption;
  // Ticked or not: as the dialog opens it, then as the user left it when
  // the dialog answered. Shared by the copies of the options, so that the
  // caller reads it back; null: unticked, and nobody reads it back.
  std::shared_ptr<bool> CheckBoxChecked;
  std::optional<TUtf8Text> Details;
};

// A second, longer text under the message that the "Details" control shows
// and hides (hidden as the dialog opens), shown literally; none or empty:
// no details and no control.
inline bool HasDetails(const TMsgDlgOptions& options) { return options.Details && !options.Details->empty(); }

// The caption of the control that shows and hides the details.
extern TResourceString rsDetailsCaption;  // "Details"

// What Ctrl+C copies of a dialog: the whole message, then its details (when
// it has any) after an empty line.
TUtf8Text MessageWithDetails(const TUtf8Text& message, const TUtf8Text& details);

// The check box's state as the dialog opens.
inline bool InitiallyChecked(const TMsgDlgOptions& options) {
  return options.CheckBoxChecked && *options.CheckBoxChecked;
}
// Leaves the check box's final state where the caller reads it.
inline void ReportChecked(const TMsgDlgOptions& options, bool checked) {
  if (options.CheckBoxChecked) *options.CheckBoxChecked = checked;
}

// What a dialog answers when its time ran out without a button to answer:
// no button gives it.
constexpr TModalResult mrTimedOut = -1;

// The caption a button shows under the options: the caller's, else the
// standard caption in the user's language.
TUtf8Text OptionCaption(const TMsgDlgOptions& options, TMsgDlgBtn button);

// What is wrong with the options for the buttons a dialog shows (already
// normalized, see NormalizedMsgDlgButtons): a default, escape or timeout
// button that is not shown, an escape or timeout on Help (which gives no
// answer), an empty caption (a check box's too), a timeout outside 1..MaxTimeoutSeconds. Empty when nothing is; the
// text names the bad value.
std::string DialogOptionsProblem(TMsgDlgButtons shown, const TMsgDlgOptions& options);

// The options as a dialog showing those buttons follows them: a default,
// escape or timeout button it does not show (or Help, which gives no
// answer, for Escape and the timeout) is dropped, and that path's own rule
// applies instead; a timeout outside 1..MaxTimeoutSeconds is none.
TMsgDlgOptions EffectiveOptions(TMsgDlgButtons shown, const TMsgDlgOptions& options);

// The name of an answer in the user's language, as a log reads it: the
// caption of the standard button that gives it (Help for none), without
// accelerator marks; the number itself for a result no button gives.
TUtf8Text ModalResultDisplayName(TModalResult mr);
