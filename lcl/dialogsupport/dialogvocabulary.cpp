// The message-dialog vocabulary: captions and look-ups.
#include "lcl/dialogsupport/dialogvocabulary.h"

#include "lcl/text/accelerators.h"

// Defines the caption strings that the header's tables point to, and answers look-ups by scanning
// those tables. Button identifiers are sought among the standard buttons first, then among the
// toolkit's extra ones. Dialog look-ups find a row by type or identifier, and shared helpers turn
// a missing row into empty text. Captions are read with Value() on each call, so the tables hold
// pointers and not copies of the text.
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
TResourceString rsMrNone("rsMrNone", "None");

namespace {

constexpr const char* kUnknownButtonCaption = "?";

// Indexes directly, so it relies on the rows standing in TMsgDlgType order. A negative type
// becomes a huge size_t and fails the same bound check.
const TDialogTypeInfo* FindDialogType(TMsgDlgType t) {
  const auto i = static_cast<size_t>(t);
  return i < DialogTypes.size() ? &DialogTypes[i] : nullptr;
}

// Searches, because identifiers don't follow row order: 255 (mtCustom) is the last row, and 260
// (idDialogShield) has none.
const TDialogTypeInfo* FindDialogId(int32_t idDialog) {
  for (const TDialogTypeInfo& t : DialogTypes)
    if (t.Id == idDialog) return &t;
  return nullptr;
}

// Empty in two cases: no row was found, or the row has a null Caption, as mtCustom does.
TUtf8Text CaptionOf(const TDialogTypeInfo* info) {
  return info && info->Caption ? info->Caption->Value() : TUtf8Text();
}

std::string ImageNameOf(const TDialogTypeInfo* info) { return info ? info->ImageName : ""; }

const TOtherButtonId* FindOtherButtonId(int32_t id) {
  for (const TOtherButtonId& b : OtherButtonIds)
    if (b.Id == id) return &b;
  return nullptr;
}

}  // namespace

const TResourceString* GetButtonCaptionString(int32_t idButton) {
  if (const TStandardButton* b = FindStandardButton(idButton)) return b->Caption;
  if (const TOtherButtonId* b = FindOtherButtonId(idButton)) return b->Caption;
  return nullptr;
}

TUtf8Text GetButtonCaption(int32_t idButton) {
  const TResourceString* caption = GetButtonCaptionString(idButton);
  return caption ? caption->Value() : TUtf8Text(kUnknownButtonCaption);
}

TUtf8Text GetKindCaption(TBitBtnKind Kind) {
  // Must come before StandardButtonOfKind, which throws for a kind without a row. The cast makes
  // negative kinds fail the size check too.
  if (Kind == bkCustom || static_cast<size_t>(Kind) >= BitBtnImages.size()) return "";
  return StandardButtonOfKind(Kind).Caption->Value();
}

const char* GetButtonStockIcon(int32_t idButton) {
  if (const TStandardButton* b = FindStandardButton(idButton)) return b->StockItem;
  if (const TOtherButtonId* b = FindOtherButtonId(idButton)) return b->StockItem;
  return nullptr;
}

TUtf8Text GetDialogCaption(int32_t idDialog) { return CaptionOf(FindDialogId(idDialog)); }

std::string GetDialogImageName(int32_t idDialog) { return ImageNameOf(FindDialogId(idDialog)); }

TUtf8Text GetMsgDlgTypeCaption(TMsgDlgType DlgType) { return CaptionOf(FindDialogType(DlgType)); }

std::string GetMsgDlgTypeImageName(TMsgDlgType DlgType) { return ImageNameOf(FindDialogType(DlgType)); }

std::string GetModalResultName(TModalResult mr) {
  // Answered before the loop because the Help row also carries mrNone and would give "mrHelp".
  if (mr == mrNone) return "mrNone";
  for (const TStandardButton& b : StandardButtons)
    if (b.ModalResult == mr) return std::string("mr") + b.Name;
  return "";
}

TUtf8Text GetModalResultCaption(TModalResult mr) {
  // Here too the Help row would otherwise match, giving "Help" instead of "None".
  if (mr == mrNone) return rsMrNone.Value();
  for (const TStandardButton& b : StandardButtons)
    if (b.ModalResult == mr) return DeleteAmpersands(b.Caption->Value());
  return "";
}
