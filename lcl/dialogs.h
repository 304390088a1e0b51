// The standard message dialog: MessageDlg turns a dialog type and a set of
// buttons into a prompt of the toolkit layer (PromptUser) and its answer
// back into a modal result. The vocabulary it speaks is in
// lcl/dialogsupport/dialogvocabulary.h.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "lcl/dialogsupport/dialogoptions.h"
#include "lcl/dialogsupport/dialogvocabulary.h"

class TBitmap;

// The buttons a dialog shows for a request: bits that stand for no button
// are dropped, and a set without any button but Help gets OK, so that the
// row is never empty.
TMsgDlgButtons NormalizedMsgDlgButtons(TMsgDlgButtons Buttons);

// A new bitmap with the embedded image of a button identifier 1..12, owned by
// the caller; null for any other identifier.
std::unique_ptr<TBitmap> GetDefaultButtonIcon(int32_t idButton);
std::unique_ptr<TBitmap> GetLCLDefaultBtnGlyph(TBitBtnKind Kind);

// ---- The standard message dialog ----

// What MessageDlg returns when the prompt answers something that names no
// button (0 from a toolkit layer without any prompt, or a stray value): the
// same as dismissing the dialog, so callers take the cautious branch.
constexpr TModalResult mrUnanswered = mrCancel;

// The modal result of a prompt's answer.
TModalResult PromptAnswerToModalResult(int32_t answer);

// Asks the user through the active toolkit layer's prompt. The buttons are
// offered in ButtonIds order; an empty set (or one holding only Help) gets
// an OK button. Escape and the window's close control answer mrCancel.
// HelpCtx and HelpKeyword are accepted and ignored.
TModalResult MessageDlg(const std::string& aMsg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int32_t HelpCtx);
TModalResult MessageDlg(const std::string& aCaption, const std::string& aMsg, TMsgDlgType DlgType,
                        TMsgDlgButtons Buttons, int32_t HelpCtx);
// DefaultButton replaces the computed default; outside the set, the first button is the default.
TModalResult MessageDlg(const std::string& aCaption, const std::string& aMsg, TMsgDlgType DlgType,
                        TMsgDlgButtons Buttons, int32_t HelpCtx, TMsgDlgBtn DefaultButton);
TModalResult MessageDlg(const std::string& aCaption, const std::string& aMsg, TMsgDlgType DlgType,
                        TMsgDlgButtons Buttons, const std::string& HelpKeyword);
// With the caller's captions, default and escape button (an empty caption
// leaves the type's own); the options' default and escape must be shown
// buttons (DialogOptionsProblem), else the fixed rules apply to them.
TModalResult MessageDlg(const std::string& aCaption, const std::string& aMsg, TMsgDlgType DlgType,
                        TMsgDlgButtons Buttons, const TMsgDlgOptions& Options);
// As the caption-less MessageDlg, at the screen position X, Y.
TModalResult MessageDlgPos(const std::string& aMsg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int32_t HelpCtx,
                           int32_t X, int32_t Y);
TModalResult MessageDlgPosHelp(const std::string& aMsg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int32_t HelpCtx,
                               int32_t X, int32_t Y, const std::string& HelpFileName);
