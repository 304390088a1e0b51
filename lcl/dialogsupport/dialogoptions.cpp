/*
 * Supplies the texts a dialog shows, logs or copies, and turns a caller's options into ones it can
 * follow. DialogOptionsProblem names the first fault it finds and changes nothing, while
 * EffectiveOptions silently drops unusable choices from a copy. Both judge against the set of
 * buttons the dialog shows, so that set must be settled first.
 */
#include "lcl/dialogsupport/dialogoptions.h"

#include "lcl/dialogsupport/countdown.h"
#include "lcl/text/accelerators.h"

namespace {

std::string NameOf(TMsgDlgBtn button) { return StandardButton(button).Name; }

std::string ShownProblem(TMsgDlgButtons shown, const std::optional<TMsgDlgBtn>& button, const char* what) {
  if (!button || HasButton(shown, *button)) return "";
  return std::string(what) + " button \"" + NameOf(*button) + "\" is not one of the dialog's buttons";
}

}  // namespace

TUtf8Text OptionCaption(const TMsgDlgOptions& options, TMsgDlgBtn button) {
  // Labels is indexed by the enum's value; at() throws for a value past the array.
  const std::optional<TUtf8Text>& own = options.Labels.at(static_cast<size_t>(button));
  return own ? *own : StandardButton(button).Caption->Value();
}

std::string DialogOptionsProblem(TMsgDlgButtons shown, const TMsgDlgOptions& options) {
  for (size_t b = 0; b < options.Labels.size(); ++b) {
    const std::optional<TUtf8Text>& own = options.Labels[b];
    // A caption of accelerator marks alone would show nothing.
    if (own && DeleteAmpersands(*own).empty())
      return "the label of \"" + NameOf(static_cast<TMsgDlgBtn>(b)) + "\" is empty";
  }
  if (options.CheckBoxCaption && DeleteAmpersands(*options.CheckBoxCaption).empty())
    return "the check box's caption is empty";
  // An unset button passes these checks, and the first fault found is the one reported.
  if (std::string p = ShownProblem(shown, options.DefaultButton, "the default"); !p.empty()) return p;
  if (std::string p = ShownProblem(shown, options.EscapeButton, "the escape"); !p.empty()) return p;
  if (std::string p = ShownProblem(shown, options.TimeoutButton, "the timeout"); !p.empty()) return p;
  if (options.EscapeButton == mbHelp) return "the escape button cannot be \"Help\": Help gives no answer";
  if (options.TimeoutButton == mbHelp) return "the timeout button cannot be \"Help\": Help gives no answer";
  // Zero passes, as it means no timeout at all; -1 and MaxTimeoutSeconds + 1 are refused.
  if (options.TimeoutSeconds < 0 || options.TimeoutSeconds > MaxTimeoutSeconds)
    return "the timeout of " + std::to_string(options.TimeoutSeconds) + " seconds is not between 1 and " +
           std::to_string(MaxTimeoutSeconds);
  return "";
}

TMsgDlgOptions EffectiveOptions(TMsgDlgButtons shown, const TMsgDlgOptions& options) {
  // The copy shares the caller's CheckBoxChecked, so a state reported through it still reaches the
  // caller.
  TMsgDlgOptions o = options;
  const auto answers = [shown](const std::optional<TMsgDlgBtn>& b) {
    return b && HasButton(shown, *b) && *b != mbHelp;
  };
  // Help may stay the default, which needs no answer of its own, so this test does not use
  // `answers`.
  if (o.DefaultButton && !HasButton(shown, *o.DefaultButton)) o.DefaultButton.reset();
  if (!answers(o.EscapeButton)) o.EscapeButton.reset();
  if (!answers(o.TimeoutButton)) o.TimeoutButton.reset();
  if (o.TimeoutSeconds < 0 || o.TimeoutSeconds > MaxTimeoutSeconds) o.TimeoutSeconds = 0;
  if (o.CheckBoxCaption && DeleteAmpersands(*o.CheckBoxCaption).empty()) o.CheckBoxCaption.reset();
  if (!HasDetails(o)) o.Details.reset();
  return o;
}

TUtf8Text ModalResultDisplayName(TModalResult mr) {
  // The first button in the table with this result gives the name; mrTimedOut, which no button
  // gives, comes out as "-1".
  for (const TStandardButton& b : StandardButtons)
    if (b.ModalResult == mr) return DeleteAmpersands(b.Caption->Value());
  return std::to_string(mr);
}

TResourceString rsDetailsCaption("rsDetailsCaption", "Details");

TUtf8Text MessageWithDetails(const TUtf8Text& message, const TUtf8Text& details) {
  if (details.empty()) return message;
  return TUtf8Text(message.str() + "\n\n" + details.str());
}
