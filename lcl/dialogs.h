// The message-dialog vocabulary shared by every dialog path: dialog types,
// standard buttons and their kinds, the numeric identifiers the toolkit layer
// uses for them, their captions and images.
#pragma once
#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>

#include "lcl/graphics.h"
#include "lcl/lcltype.h"
#include "lcl/resstrings.h"

// ---- Dialog types and buttons ----

enum TMsgDlgType : int32_t { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
constexpr int MsgDlgTypeCount = 5;

enum TMsgDlgBtn : int32_t {
  mbYes,
  mbNo,
  mbOK,
  mbCancel,
  mbAbort,
  mbRetry,
  mbIgnore,
  mbAll,
  mbNoToAll,
  mbYesToAll,
  mbHelp,
  mbClose
};
constexpr int MsgDlgBtnCount = 12;

// A set of buttons: bit n stands for the button of value n; bits 12..31 stay 0.
using TMsgDlgButtons = uint32_t;
constexpr TMsgDlgButtons NoMsgDlgButtons = 0;
constexpr TMsgDlgButtons AllMsgDlgButtons = 0xFFF;

constexpr TMsgDlgButtons MsgDlgButtonBit(TMsgDlgBtn b) { return TMsgDlgButtons{1} << b; }
constexpr bool HasButton(TMsgDlgButtons set, TMsgDlgBtn b) { return (set & MsgDlgButtonBit(b)) != 0; }
constexpr TMsgDlgButtons WithButton(TMsgDlgButtons set, TMsgDlgBtn b) { return set | MsgDlgButtonBit(b); }
constexpr TMsgDlgButtons WithoutButton(TMsgDlgButtons set, TMsgDlgBtn b) { return set & ~MsgDlgButtonBit(b); }
constexpr TMsgDlgButtons MsgDlgButtons(std::initializer_list<TMsgDlgBtn> buttons) {
  TMsgDlgButtons set = NoMsgDlgButtons;
  for (TMsgDlgBtn b : buttons) set = WithButton(set, b);
  return set;
}

// The buttons a dialog shows for a request: bits that stand for no button
// are dropped, and a set without any button but Help gets OK, so that the
// row is never empty.
TMsgDlgButtons NormalizedMsgDlgButtons(TMsgDlgButtons Buttons);

// The kind of a standard button: its caption, modal result and image.
enum TBitBtnKind : int32_t {
  bkCustom,
  bkOK,
  bkCancel,
  bkHelp,
  bkYes,
  bkNo,
  bkClose,
  bkAbort,
  bkRetry,
  bkIgnore,
  bkAll,
  bkNoToAll,
  bkYesToAll
};
constexpr int BitBtnKindCount = 13;

// ---- Identifiers of the toolkit layer ----

constexpr int32_t idButtonBase = 0;
constexpr int32_t idButtonOK = 1;
constexpr int32_t idButtonCancel = 2;
constexpr int32_t idButtonHelp = 3;
constexpr int32_t idButtonYes = 4;
constexpr int32_t idButtonNo = 5;
constexpr int32_t idButtonClose = 6;
constexpr int32_t idButtonAbort = 7;
constexpr int32_t idButtonRetry = 8;
constexpr int32_t idButtonIgnore = 9;
constexpr int32_t idButtonAll = 10;
constexpr int32_t idButtonYesToAll = 11;
constexpr int32_t idButtonNoToAll = 12;
constexpr int32_t idButtonOpen = 13;
constexpr int32_t idButtonSave = 14;
constexpr int32_t idButtonShield = 15;

constexpr int32_t idDialogBase = 255;
constexpr int32_t idDialogWarning = 256;
constexpr int32_t idDialogError = 257;
constexpr int32_t idDialogInfo = 258;
constexpr int32_t idDialogConfirm = 259;
constexpr int32_t idDialogShield = 260;

// A constant table indexed by the identifiers Low..High. Reading outside
// that range throws std::out_of_range instead of reading past the table.
template <typename T, int32_t Low, int32_t High>
struct TIdTable {
  std::array<T, High - Low + 1> Items;

  static constexpr bool Contains(int32_t id) { return id >= Low && id <= High; }
  constexpr const T& operator[](int32_t id) const { return Items.at(static_cast<size_t>(id - Low)); }
  static constexpr size_t size() { return High - Low + 1; }
};

// ---- Captions ----

extern TResourceString rsMtWarning;
extern TResourceString rsMtError;
extern TResourceString rsMtInformation;
extern TResourceString rsMtConfirmation;

extern TResourceString rsMbYes;
extern TResourceString rsMbNo;
extern TResourceString rsMbOK;
extern TResourceString rsMbCancel;
extern TResourceString rsMbAbort;
extern TResourceString rsMbRetry;
extern TResourceString rsMbIgnore;
extern TResourceString rsMbAll;
extern TResourceString rsMbNoToAll;
extern TResourceString rsMbYesToAll;
extern TResourceString rsMbHelp;
extern TResourceString rsMbClose;
extern TResourceString rsMbOpen;
extern TResourceString rsMbSave;
extern TResourceString rsMbUnlock;

// ---- Tables ----

// Kind to button identifier (idButtonBase for bkCustom). NoToAll and
// YesToAll cross over: their identifiers are 12 and 11.
inline constexpr std::array<int32_t, BitBtnKindCount> BitBtnImages = {
    idButtonBase,  idButtonOK,    idButtonCancel, idButtonHelp, idButtonYes,     idButtonNo,      idButtonClose,
    idButtonAbort, idButtonRetry, idButtonIgnore, idButtonAll,  idButtonNoToAll, idButtonYesToAll};

// Kind to modal result; Help has none, so it never ends a modal loop.
inline constexpr std::array<TModalResult, BitBtnKindCount> BitBtnModalResults = {
    mrNone, mrOK, mrCancel, mrNone, mrYes, mrNo, mrClose, mrAbort, mrRetry, mrIgnore, mrAll, mrNoToAll, mrYesToAll};

// Button identifier 1..12 to the name of its embedded image.
inline constexpr TIdTable<const char*, idButtonOK, idButtonNoToAll> BitBtnResNames = {{
    "btn_ok", "btn_cancel", "btn_help", "btn_yes", "btn_no", "btn_close", "btn_abort", "btn_retry", "btn_ignore",
    "btn_all", "btn_all", "btn_no"}};

// Button identifier 1..15 to the toolkit theme's stock icon name.
inline constexpr TIdTable<const char*, idButtonOK, idButtonShield> BitBtnStockIcons = {{
    "gtk-ok", "gtk-cancel", "gtk-help", "gtk-yes", "gtk-no", "gtk-close", "gtk-stop", "gtk-refresh", "gtk-delete",
    "gtk-apply", "gtk-yes", "gtk-no", "gtk-open", "gtk-save", "gtk-dialog-authentication"}};

// Dialog type to dialog identifier.
inline constexpr std::array<int32_t, MsgDlgTypeCount> DialogIds = {idDialogWarning, idDialogError, idDialogInfo,
                                                                    idDialogConfirm, idDialogBase};

// ---- Look-ups ----

// Current caption of a button identifier; "?" for identifiers outside 1..15.
std::string GetButtonCaption(int32_t idButton);
// Caption of a kind: as GetButtonCaption, but empty where that gives "?".
std::string GetKindCaption(TBitBtnKind Kind);
// The stock icon name of a button identifier, or null when it has none.
const char* GetButtonStockIcon(int32_t idButton);

// A new bitmap with the embedded image of a button identifier 1..12, owned by
// the caller; null for any other identifier.
std::unique_ptr<TBitmap> GetDefaultButtonIcon(int32_t idButton);
std::unique_ptr<TBitmap> GetLCLDefaultBtnGlyph(TBitBtnKind Kind);

// Current caption of a dialog identifier; empty for idDialogBase, idDialogShield
// and unknown identifiers.
std::string GetDialogCaption(int32_t idDialog);
// Embedded image name of a dialog identifier; empty where it has none.
std::string GetDialogImageName(int32_t idDialog);
// Current caption of a dialog type; empty for mtCustom.
std::string GetMsgDlgTypeCaption(TMsgDlgType DlgType);
// Embedded image name of a dialog type; empty for mtCustom.
std::string GetMsgDlgTypeImageName(TMsgDlgType DlgType);

// ---- The standard message dialog ----

// Button to button identifier; the order of the rows is the order in which
// buttons are offered to the prompt.
inline constexpr std::array<int32_t, MsgDlgBtnCount> ButtonIds = {
    idButtonYes,   idButtonNo,  idButtonOK,      idButtonCancel,   idButtonAbort, idButtonRetry,
    idButtonIgnore, idButtonAll, idButtonNoToAll, idButtonYesToAll, idButtonHelp,  idButtonClose};

// Identifier a prompt answers to the modal result MessageDlg returns; Help
// has no result of its own.
inline constexpr TIdTable<TModalResult, idButtonOK, idButtonNoToAll> DialogResults = {{
    mrOK, mrCancel, mrNone, mrYes, mrNo, mrClose, mrAbort, mrRetry, mrIgnore, mrAll, mrYesToAll, mrNoToAll}};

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
// As the caption-less MessageDlg, at the screen position X, Y.
TModalResult MessageDlgPos(const std::string& aMsg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int32_t HelpCtx,
                           int32_t X, int32_t Y);
TModalResult MessageDlgPosHelp(const std::string& aMsg, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
                               int32_t HelpCtx, int32_t X, int32_t Y, const std::string& HelpFileName);
