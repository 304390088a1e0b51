#include "lcl/lazdialogs.h"

#include <algorithm>

#include "lcl/application.h"

TLazMessageDialog* LazMessageDialog = nullptr;

namespace {

// Layout metrics of the dialog, in pixels.
struct TLazDialogMetrics {
  static constexpr int ImageLeft = 10;
  static constexpr int ImageTop = 10;
  static constexpr int ImageSize = 48;
  static constexpr int CustomImageWidth = 8;  // mtCustom hides the image but keeps a narrow column
  static constexpr int LabelGapOnCreate = 10;
  static constexpr int LabelGap = 8;
  static constexpr int ButtonTopGap = 10;
  static constexpr int ButtonMinWidth = 75;
  static constexpr int ButtonMinHeight = 25;
  static constexpr int ButtonTextPadding = 16;
  static constexpr int ButtonGap = 8;
  static constexpr int Margin = 10;
};
using M = TLazDialogMetrics;

// The fixed order in which requested buttons are created.
struct TLazButtonOrder {
  TMsgDlgBtn Button;
  TBitBtnKind Kind;
};
constexpr std::array<TLazButtonOrder, 12> LazButtonOrder = {{
    {mbHelp, bkHelp},
    {mbYes, bkYes},
    {mbYesToAll, bkYesToAll},
    {mbNo, bkNo},
    {mbNoToAll, bkNoToAll},
    {mbAll, bkAll},
    {mbOK, bkOK},
    {mbRetry, bkRetry},
    {mbIgnore, bkIgnore},
    {mbCancel, bkCancel},
    {mbAbort, bkAbort},
    {mbClose, bkClose},
}};

void ApplyDialogType(TLazMessageDialog& dlg, TMsgDlgType DlgType) {
  if (DlgType == mtCustom) {
    dlg.SetCaption(Application->ApplicationName());
    dlg.Image1->SetWidth(M::CustomImageWidth);
    dlg.Image1->Hide();
    return;
  }
  dlg.SetCaption(GetMsgDlgTypeCaption(DlgType));
  dlg.Image1->LoadPictureFromResourceName(GetMsgDlgTypeImageName(DlgType));
}

void CreateButtons(TLazMessageDialog& dlg, TMsgDlgButtons Buttons) {
  dlg.NumButtons = 0;
  for (const TLazButtonOrder& entry : LazButtonOrder) {
    if (!HasButton(Buttons, entry.Button)) continue;
    TCDButton* button = TCDControl::Create<TCDButton>(&dlg);
    dlg.BtnList[dlg.NumButtons] = button;
    button->SetParent(&dlg);
    button->SetKind(entry.Kind);
    dlg.NumButtons++;
  }
}

// One row left to right; returns the right edge of the last button plus the gap.
int LayOutButtons(TLazMessageDialog& dlg) {
  int buttonPos = dlg.Image1->Left();
  for (int i = 0; i < dlg.NumButtons; ++i) {
    TCDButton* button = dlg.BtnList[i];
    button->Constraints().SetMinHeight(M::ButtonMinHeight);
    button->Constraints().SetMinWidth(M::ButtonMinWidth);
    button->SetLeft(buttonPos);
    button->SetTop(dlg.Image1->Top() + dlg.Image1->Height() + M::ButtonTopGap);
    const TSize text = dlg.Label1->Canvas().TextExtent(button->Caption());
    button->SetWidth(text.cx + button->Glyph().Width() + M::ButtonTextPadding);
    button->Show();
    buttonPos += button->Width() + M::ButtonGap;
  }
  return buttonPos;
}

// A width that keeps the control's right edge inside the largest window the
// toolkit can make: a message measured wider would otherwise stretch the
// dialog past it. The text is cut at the window's edge.
int FitIntoWindow(int left, int width) { return std::min(width, MAX_CONTROL_EXTENT - left); }

// What a screen reader announces: an alert named by its caption (the window
// title), the message as a label and a shown icon named by the dialog type.
void DescribeForAccessibility(TLazMessageDialog& dlg, TMsgDlgType DlgType) {
  dlg.SetAccessibleRole(ATK_ROLE_ALERT);
  dlg.Image1->SetAccessibleRole(ATK_ROLE_ICON);
  if (DlgType != mtCustom) dlg.Image1->SetAccessibleName(GetMsgDlgTypeCaption(DlgType));
}

}  // namespace

TLazMessageDialog::TLazMessageDialog(TComponent* TheOwner, int) : TForm(TheOwner, 0) {
  SetFormStyle(fsStayOnTop);
  SetPosition(poMainFormCenter);
  Image1 = new TImage(this);  // owned by the dialog
  Image1->SetBounds(M::ImageLeft, M::ImageTop, M::ImageSize, M::ImageSize);
  Label1 = TCDControl::Create<TCDStaticText>(this);
  Label1->SetTop(Image1->Top());
  Label1->SetLeft(Image1->Left() + Image1->Width() + M::LabelGapOnCreate);
  Label1->SetCaption("Label1");
  SetWidth(Image1->Width() + Label1->Width() + 20);
  SetHeight(Image1->Height() + 20);
}

int32_t LazMessageDlg(const std::string& aCaption, const std::string& aMsg, TMsgDlgType DlgType,
                      TMsgDlgButtons Buttons, int32_t /*HelpCtx*/) {
  LazMessageDialog = new TLazMessageDialog(Application, 0);  // owned by the application
  TLazMessageDialog& dlg = *LazMessageDialog;
  dlg.Label1->SetCaption(aMsg);
  dlg.Label1->SetParent(&dlg);
  ApplyDialogType(dlg, DlgType);
  DescribeForAccessibility(dlg, DlgType);
  dlg.Image1->SetParent(&dlg);
  if (!aCaption.empty()) dlg.SetCaption(aCaption);
  dlg.Label1->SetLeft(dlg.Image1->Left() + dlg.Image1->Width() + M::LabelGap);

  // Bits that stand for no button create none; dropped here, a set made of
  // them alone gets the OK button like an empty one, so the row is never empty.
  Buttons &= AllMsgDlgButtons;
  if (Buttons == NoMsgDlgButtons || Buttons == MsgDlgButtonBit(mbHelp)) Buttons = WithButton(Buttons, mbOK);
  CreateButtons(dlg, Buttons);
  const int buttonPos = LayOutButtons(dlg);

  dlg.Label1->SetWidth(FitIntoWindow(dlg.Label1->Left(), dlg.Label1->Canvas().TextExtent(dlg.Label1->Caption()).cx));
  const int requiredWidth = std::max(buttonPos, dlg.Label1->Left() + dlg.Label1->Width());
  dlg.SetWidth(requiredWidth + M::Margin);
  dlg.SetHeight(dlg.BtnList[0]->Top() + dlg.BtnList[0]->Height() + M::Margin);

  const int32_t result = dlg.ShowModal();
  dlg.Release();
  LazMessageDialog = nullptr;
  return result;
}

int32_t LazMessageDlg(const std::string& aMsg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int32_t HelpCtx) {
  return LazMessageDlg("", aMsg, DlgType, Buttons, HelpCtx);
}
