// The message-dialog vocabulary: captions, images and look-ups.
#include "lcl/dialogs.h"

TResourceString rsMtWarning("rsMtWarning", "Warning");
TResourceString rsMtError("rsMtError", "Error");
TResourceString rsMtInformation("rsMtInformation", "Information");
TResourceString rsMtConfirmation("rsMtConfirmation", "Confirmation");

TResourceString rsMbYes("rsMbYes", "&Yes");
TResourceString rsMbNo("rsMbNo", "&No");
TResourceString rsMbOK("rsMbOK", "&OK");
TResourceString rsMbCancel("rsMbCancel", "Cancel");
TResourceString rsMbAbort("rsMbAbort", "Abort");
TResourceString rsMbRetry("rsMbRetry", "&Retry");
TResourceString rsMbIgnore("rsMbIgnore", "&Ignore");
TResourceString rsMbAll("rsMbAll", "&All");
TResourceString rsMbNoToAll("rsMbNoToAll", "No to all");
TResourceString rsMbYesToAll("rsMbYesToAll", "Yes to &All");
TResourceString rsMbHelp("rsMbHelp", "&Help");
TResourceString rsMbClose("rsMbClose", "&Close");
TResourceString rsMbOpen("rsMbOpen", "&Open");
TResourceString rsMbSave("rsMbSave", "&Save");
TResourceString rsMbUnlock("rsMbUnlock", "&Unlock");

namespace {

constexpr const char* kUnknownButtonCaption = "?";

// Button identifier 1..15 to its caption; pointers, so that a look-up reads
// the current value at call time.
const TIdTable<const TResourceString*, idButtonOK, idButtonShield> ButtonCaptions = {{
    &rsMbOK, &rsMbCancel, &rsMbHelp, &rsMbYes, &rsMbNo, &rsMbClose, &rsMbAbort, &rsMbRetry, &rsMbIgnore, &rsMbAll,
    &rsMbYesToAll, &rsMbNoToAll, &rsMbOpen, &rsMbSave, &rsMbUnlock}};

// Indexed by TMsgDlgType.
struct TDialogTypeInfo {
  const TResourceString* caption;  // null: no caption of its own
  const char* imageName;           // empty: no image
};

const std::array<TDialogTypeInfo, MsgDlgTypeCount> DialogTypeInfo = {{
    {&rsMtWarning, "dialog_warning"},
    {&rsMtError, "dialog_error"},
    {&rsMtInformation, "dialog_information"},
    {&rsMtConfirmation, "dialog_confirmation"},
    {nullptr, ""},
}};

const TDialogTypeInfo* FindDialogType(TMsgDlgType t) {
  const auto i = static_cast<size_t>(t);
  return i < DialogTypeInfo.size() ? &DialogTypeInfo[i] : nullptr;
}

}  // namespace

std::string GetButtonCaption(int32_t idButton) {
  if (!ButtonCaptions.Contains(idButton)) return kUnknownButtonCaption;
  return ButtonCaptions[idButton]->Value();
}

std::string GetKindCaption(TBitBtnKind Kind) {
  const auto i = static_cast<size_t>(Kind);
  if (i >= BitBtnImages.size()) return "";
  std::string caption = GetButtonCaption(BitBtnImages[i]);
  return caption == kUnknownButtonCaption ? "" : caption;
}

const char* GetButtonStockIcon(int32_t idButton) {
  return BitBtnStockIcons.Contains(idButton) ? BitBtnStockIcons[idButton] : nullptr;
}

std::unique_ptr<TBitmap> GetDefaultButtonIcon(int32_t idButton) {
  if (!BitBtnResNames.Contains(idButton)) return nullptr;
  auto bitmap = std::make_unique<TBitmap>();
  bitmap->LoadFromResourceName(BitBtnResNames[idButton]);
  return bitmap;
}

std::unique_ptr<TBitmap> GetLCLDefaultBtnGlyph(TBitBtnKind Kind) {
  const auto i = static_cast<size_t>(Kind);
  if (i >= BitBtnImages.size()) return nullptr;
  return GetDefaultButtonIcon(BitBtnImages[i]);
}

std::string GetDialogCaption(int32_t idDialog) {
  for (size_t t = 0; t < DialogIds.size(); ++t)
    if (DialogIds[t] == idDialog) return GetMsgDlgTypeCaption(static_cast<TMsgDlgType>(t));
  return "";
}

std::string GetMsgDlgTypeCaption(TMsgDlgType DlgType) {
  const TDialogTypeInfo* info = FindDialogType(DlgType);
  return info && info->caption ? info->caption->Value() : "";
}

std::string GetMsgDlgTypeImageName(TMsgDlgType DlgType) {
  const TDialogTypeInfo* info = FindDialogType(DlgType);
  return info ? info->imageName : "";
}
