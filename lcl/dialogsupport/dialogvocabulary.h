// The message-dialog vocabulary shared by every dialog path: dialog types,
// standard buttons and their kinds, the numeric identifiers the toolkit layer
// uses for them, their captions and images. Every fact about a standard
// button or a dialog type is stated once, in StandardButtons and
// DialogTypes; the other tables are read from them.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <stdexcept>

#include "lcl/support/lcltype.h"
#include "lcl/text/resstrings.h"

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
// The answer of a dialog that ended without one of its buttons' results.
extern TResourceString rsMrNone;

// ---- The vocabulary ----

// Everything known of one standard button.
struct TStandardButton {
  TMsgDlgBtn Button;
  TBitBtnKind Kind;
  int32_t Id;                      // the toolkit layer's identifier
  TModalResult ModalResult;        // Help has none, so it never ends a modal loop
  const TResourceString* Caption;  // read at call time: translations replace it
  const char* ImageName;           // the embedded glyph
  const char* StockItem;           // the toolkit theme's stock icon
  int CustomDialogPosition;        // place in the custom-drawn dialog's row
  const char* Name;                // in the command line (any case) and the stored design
};

// One row per button, in TMsgDlgBtn order, which is also the order in which
// buttons are offered to the prompt. NoToAll and YesToAll cross over: their
// identifiers are 12 and 11.
inline constexpr std::array<TStandardButton, MsgDlgBtnCount> StandardButtons = {{
    {mbYes, bkYes, idButtonYes, mrYes, &rsMbYes, "btn_yes", "gtk-yes", 1, "Yes"},
    {mbNo, bkNo, idButtonNo, mrNo, &rsMbNo, "btn_no", "gtk-no", 3, "No"},
    {mbOK, bkOK, idButtonOK, mrOK, &rsMbOK, "btn_ok", "gtk-ok", 6, "OK"},
    {mbCancel, bkCancel, idButtonCancel, mrCancel, &rsMbCancel, "btn_cancel", "gtk-cancel", 9, "Cancel"},
    {mbAbort, bkAbort, idButtonAbort, mrAbort, &rsMbAbort, "btn_abort", "gtk-stop", 10, "Abort"},
    {mbRetry, bkRetry, idButtonRetry, mrRetry, &rsMbRetry, "btn_retry", "gtk-refresh", 7, "Retry"},
    {mbIgnore, bkIgnore, idButtonIgnore, mrIgnore, &rsMbIgnore, "btn_ignore", "gtk-delete", 8, "Ignore"},
    {mbAll, bkAll, idButtonAll, mrAll, &rsMbAll, "btn_all", "gtk-apply", 5, "All"},
    {mbNoToAll, bkNoToAll, idButtonNoToAll, mrNoToAll, &rsMbNoToAll, "btn_no", "gtk-no", 4, "NoToAll"},
    {mbYesToAll, bkYesToAll, idButtonYesToAll, mrYesToAll, &rsMbYesToAll, "btn_all", "gtk-yes", 2, "YesToAll"},
    {mbHelp, bkHelp, idButtonHelp, mrNone, &rsMbHelp, "btn_help", "gtk-help", 0, "Help"},
    {mbClose, bkClose, idButtonClose, mrClose, &rsMbClose, "btn_close", "gtk-close", 11, "Close"},
}};

// Identifiers the toolkit layer knows besides the standard buttons'.
struct TOtherButtonId {
  int32_t Id;
  const TResourceString* Caption;
  const char* StockItem;
};
inline constexpr std::array<TOtherButtonId, 3> OtherButtonIds = {{
    {idButtonOpen, &rsMbOpen, "gtk-open"},
    {idButtonSave, &rsMbSave, "gtk-save"},
    {idButtonShield, &rsMbUnlock, "gtk-dialog-authentication"},
}};

// Everything known of one dialog type.
struct TDialogTypeInfo {
  TMsgDlgType Type;
  int32_t Id;                      // the toolkit layer's identifier
  const TResourceString* Caption;  // null: no caption of its own
  const char* ImageName;           // empty: no icon
  const char* Name;                // in the command line (any case) and the stored design
};

// One row per type, in TMsgDlgType order.
inline constexpr std::array<TDialogTypeInfo, MsgDlgTypeCount> DialogTypes = {{
    {mtWarning, idDialogWarning, &rsMtWarning, "dialog_warning", "Warning"},
    {mtError, idDialogError, &rsMtError, "dialog_error", "Error"},
    {mtInformation, idDialogInfo, &rsMtInformation, "dialog_information", "Information"},
    {mtConfirmation, idDialogConfirm, &rsMtConfirmation, "dialog_confirmation", "Confirmation"},
    {mtCustom, idDialogBase, nullptr, "", "Custom"},
}};

constexpr const TStandardButton& StandardButton(TMsgDlgBtn b) { return StandardButtons.at(static_cast<size_t>(b)); }
// The standard button of a kind; bkCustom names none and throws.
constexpr const TStandardButton& StandardButtonOfKind(TBitBtnKind k) {
  for (const TStandardButton& b : StandardButtons)
    if (b.Kind == k) return b;
  throw std::out_of_range("no standard button of that kind");
}
// The standard button of an identifier, or null.
constexpr const TStandardButton* FindStandardButton(int32_t id) {
  for (const TStandardButton& b : StandardButtons)
    if (b.Id == id) return &b;
  return nullptr;
}

// ---- Tables read from the vocabulary ----

namespace vocabulary_detail {

template <typename T, size_t N, typename F>
constexpr std::array<T, N> Each(F value) {
  std::array<T, N> out{};
  for (size_t i = 0; i < N; ++i) out[i] = value(i);
  return out;
}

template <typename T, int32_t Low, int32_t High, typename F>
constexpr TIdTable<T, Low, High> ById(F value) {
  return TIdTable<T, Low, High>{
      Each<T, High - Low + 1>([&](size_t i) { return value(Low + static_cast<int32_t>(i)); })};
}

}  // namespace vocabulary_detail

// Kind to button identifier (idButtonBase for bkCustom).
inline constexpr std::array<int32_t, BitBtnKindCount> BitBtnImages = vocabulary_detail::Each<int32_t, BitBtnKindCount>(
    [](size_t k) { return k == bkCustom ? idButtonBase : StandardButtonOfKind(static_cast<TBitBtnKind>(k)).Id; });

// Kind to modal result (mrNone for bkCustom).
inline constexpr std::array<TModalResult, BitBtnKindCount> BitBtnModalResults =
    vocabulary_detail::Each<TModalResult, BitBtnKindCount>([](size_t k) {
      return k == bkCustom ? mrNone : StandardButtonOfKind(static_cast<TBitBtnKind>(k)).ModalResult;
    });

// Button identifier 1..12 to the name of its embedded image.
inline constexpr TIdTable<const char*, idButtonOK, idButtonNoToAll> BitBtnResNames =
    vocabulary_detail::ById<const char*, idButtonOK, idButtonNoToAll>(
        [](int32_t id) { return FindStandardButton(id)->ImageName; });

// Button to button identifier, in the order buttons are offered to the prompt.
inline constexpr std::array<int32_t, MsgDlgBtnCount> ButtonIds =
    vocabulary_detail::Each<int32_t, MsgDlgBtnCount>([](size_t b) { return StandardButtons[b].Id; });

// Identifier a prompt answers to the modal result MessageDlg returns; Help
// has no result of its own.
inline constexpr TIdTable<TModalResult, idButtonOK, idButtonNoToAll> DialogResults =
    vocabulary_detail::ById<TModalResult, idButtonOK, idButtonNoToAll>(
        [](int32_t id) { return FindStandardButton(id)->ModalResult; });

// Dialog type to dialog identifier.
inline constexpr std::array<int32_t, MsgDlgTypeCount> DialogIds =
    vocabulary_detail::Each<int32_t, MsgDlgTypeCount>([](size_t t) { return DialogTypes[t].Id; });

// ---- Look-ups ----

// The caption of a button identifier 1..15; null for any other.
const TResourceString* GetButtonCaptionString(int32_t idButton);
// The name of a modal result, such as "mrNo": "mr" and the name of the
// standard button that gives it, "mrNone" for none; empty for results no
// standard button gives.
std::string GetModalResultName(TModalResult mr);
// The same in the user's language, as a listener hears it: the current
// caption of that button without its accelerator mark ("Yes"), rsMrNone
// for none; empty for results no standard button gives.
TUtf8Text GetModalResultCaption(TModalResult mr);

// Current caption of a button identifier; "?" for identifiers outside 1..15.
TUtf8Text GetButtonCaption(int32_t idButton);
// Caption of a kind: as GetButtonCaption, but empty where that gives "?".
TUtf8Text GetKindCaption(TBitBtnKind Kind);
// The stock icon name of a button identifier, or null when it has none.
const char* GetButtonStockIcon(int32_t idButton);

// Current caption of a dialog identifier; empty for idDialogBase, idDialogShield
// and unknown identifiers.
TUtf8Text GetDialogCaption(int32_t idDialog);
// Embedded image name of a dialog identifier; empty where it has none.
std::string GetDialogImageName(int32_t idDialog);
// Current caption of a dialog type; empty for mtCustom.
TUtf8Text GetMsgDlgTypeCaption(TMsgDlgType DlgType);
// Embedded image name of a dialog type; empty for mtCustom.
std::string GetMsgDlgTypeImageName(TMsgDlgType DlgType);
