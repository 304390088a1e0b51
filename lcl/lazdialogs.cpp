#include "lcl/lazdialogs.h"

#include <algorithm>

#include "lcl/application.h"
#include "lcl/clipboard.h"
#include "lcl/customdrawncontrols.h"
#include "lcl/dialogs.h"
#include "lcl/extctrls.h"
#include "lcl/scopeguard.h"
#include "lcl/screen.h"

TLazMessageDialog* LazMessageDialog = nullptr;

namespace {

// Layout metrics of the dialog, in pixels at 96 dpi; S() gives them on this
// screen.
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
  static constexpr int ButtonTextSpace = 8;  // above and below the caption or glyph: bevel and air
  static constexpr int LabelMinHeight = 20;
  static constexpr int ButtonTextPadding = 16;
  static constexpr int ButtonGap = 8;
  static constexpr int Margin = 10;
};
using M = TLazDialogMetrics;

int S(int designLength) { return Screen->ScaleDesign(designLength); }

// The standard buttons in the fixed order in which requested ones are created.
constexpr std::array<const TStandardButton*, MsgDlgBtnCount> LazButtonOrder = [] {
  std::array<const TStandardButton*, MsgDlgBtnCount> order{};
  for (const TStandardButton& b : StandardButtons) order.at(static_cast<size_t>(b.CustomDialogPosition)) = &b;
  return order;
}();

void ApplyDialogType(TLazMessageDialog& dlg, TMsgDlgType DlgType) {
  if (DlgType == mtCustom) {
    dlg.SetCaption(Application->ApplicationName());
    dlg.Image1->SetWidth(S(M::CustomImageWidth));
    dlg.Image1->Hide();
    return;
  }
  dlg.SetCaption(GetMsgDlgTypeCaption(DlgType));
  dlg.Image1->LoadPictureFromResourceName(GetMsgDlgTypeImageName(DlgType));
  const int dpi = Screen->DesignTargetResolution();
  if (dpi != DESIGN_PIXELS_PER_INCH)
    TCDDrawer::ScaleRasterImage(dlg.Image1->Picture(), DESIGN_PIXELS_PER_INCH, static_cast<uint16_t>(dpi));
}

void CreateButtons(TLazMessageDialog& dlg, TMsgDlgButtons Buttons) {
  dlg.NumButtons = 0;
  for (const TStandardButton* entry : LazButtonOrder) {
    if (!HasButton(Buttons, entry->Button)) continue;
    TCDButton* button = TCDControl::Create<TCDButton>(&dlg);
    dlg.BtnList[dlg.NumButtons] = button;
    button->SetParent(&dlg);
    button->SetKind(entry->Kind);
    button->ScaleGlyph(DESIGN_PIXELS_PER_INCH, Screen->DesignTargetResolution());
    dlg.NumButtons++;
  }
}

// Where the buttons ended up: the right edge of the widest row plus the gap
// (the running position of a single row), and the bottom of the last row.
struct TButtonRows {
  int ButtonPos = 0;
  int Bottom = 0;
};

// Rows left to right in creation order. A row that would make the dialog
// wider than rowLimit goes on below; one row is all any ordinary screen needs.
TButtonRows LayOutButtons(TLazMessageDialog& dlg, int rowLimit) {
  TButtonRows rows{dlg.Image1->Left(), 0};
  int buttonPos = dlg.Image1->Left();
  int top = dlg.Image1->Top() + dlg.Image1->Height() + S(M::ButtonTopGap);
  for (int i = 0; i < dlg.NumButtons; ++i) {
    TCDButton* button = dlg.BtnList[i];
    button->Constraints().SetMinHeight(S(M::ButtonMinHeight));
    button->Constraints().SetMinWidth(S(M::ButtonMinWidth));
    const TSize text = dlg.Label1->Canvas().TextExtent(button->Caption());
    button->SetWidth(text.cx + button->Glyph().Width() + S(M::ButtonTextPadding));
    button->SetHeight(std::max(text.cy, button->Glyph().Height()) + S(M::ButtonTextSpace));
    if (i > 0 && buttonPos + button->Width() + S(M::ButtonGap) + S(M::Margin) > rowLimit) {
      buttonPos = dlg.Image1->Left();
      top += button->Height() + S(M::ButtonGap);
    }
    button->SetLeft(buttonPos);
    button->SetTop(top);
    button->Show();
    buttonPos += button->Width() + S(M::ButtonGap);
    rows.ButtonPos = std::max(rows.ButtonPos, buttonPos);
    rows.Bottom = std::max(rows.Bottom, button->Top() + button->Height());
  }
  return rows;
}

void MoveButtonsDown(TLazMessageDialog& dlg, int by) {
  for (int i = 0; i < dlg.NumButtons; ++i) dlg.BtnList[i]->SetTop(dlg.BtnList[i]->Top() + by);
}

// A width that keeps the control's right edge inside the largest window the
// toolkit can make.
int FitIntoWindow(int left, int width) { return std::min(width, MAX_CONTROL_EXTENT - left); }

// Ctrl+C copies the whole message, also the part a long one had to leave out.
void CopyMessageOnCtrlC(TLazMessageDialog& dlg, uint16_t Key, TShiftState Shift, bool& Handled) {
  if (!IsCopyShortcut(Key, Shift)) return;
  CopyToClipboard(dlg.Label1->Caption());
  Handled = true;
}

// The message broken into lines that fit the dialog's largest size: three
// quarters of the work area each way, or the button row's width when that
// is wider. A message that must wrap wraps at a readable line length, as
// wide as the button row or the widest word where those are wider. Label1
// keeps the whole message as its caption.
void LayOutMessage(TLazMessageDialog& dlg, const TButtonRows& rows) {
  const TRect workArea = Screen->WorkAreaRect();
  const int maxRight = std::max(workArea.Width() * 3 / 4, rows.ButtonPos + S(M::Margin)) - S(M::Margin);
  const int buttonsHeight = rows.Bottom - (dlg.Image1->Top() + dlg.Image1->Height() + S(M::ButtonTopGap));
  const int maxBottom = workArea.Height() * 3 / 4 - S(M::Margin) - buttonsHeight - S(M::ButtonTopGap);
  TCDStaticText& label = *dlg.Label1;
  const int measure = std::max(label.Canvas().ReadingMeasure(), rows.ButtonPos - S(M::ButtonGap) - label.Left());
  const TTextBlock block = label.Canvas().FitText(label.Caption(), std::min(maxRight, MAX_CONTROL_EXTENT) - label.Left(),
                                                  maxBottom - label.Top(), measure);
  label.SetDisplayText(block.Text);
  label.SetWidth(FitIntoWindow(label.Left(), block.Extent.cx));
  label.SetHeight(std::max(S(M::LabelMinHeight), block.Extent.cy));
}

// What a screen reader announces: an alert named by its caption (the window
// title) and described by the dialog type, the message as a label and a
// shown icon named by the type too.
void DescribeForAccessibility(TLazMessageDialog& dlg, TMsgDlgType DlgType) {
  dlg.SetAccessibleRole(TAccessibleRole::Alert);
  dlg.Image1->SetAccessibleRole(TAccessibleRole::Icon);
  if (DlgType == mtCustom) return;
  const std::string type = GetMsgDlgTypeCaption(DlgType);
  dlg.SetAccessibleDescription(type);
  dlg.Image1->SetAccessibleName(type);
}

}  // namespace

TLazMessageDialog::TLazMessageDialog(TComponent* TheOwner, int) : TForm(TheOwner, 0) {
  SetFormStyle(fsStayOnTop);
  SetPosition(poMainFormCenter);
  Image1 = new TImage(this);  // owned by the dialog
  Image1->SetBounds(S(M::ImageLeft), S(M::ImageTop), S(M::ImageSize), S(M::ImageSize));
  Label1 = TCDControl::Create<TCDStaticText>(this);
  Label1->SetTop(Image1->Top());
  Label1->SetLeft(Image1->Left() + Image1->Width() + S(M::LabelGapOnCreate));
  Label1->SetCaption("Label1");
  SetWidth(Image1->Width() + Label1->Width() + S(20));
  SetHeight(Image1->Height() + S(20));
}

int32_t LazMessageDlg(const std::string& aCaption, const std::string& aMsg, TMsgDlgType DlgType,
                      TMsgDlgButtons Buttons, int32_t /*HelpCtx*/) {
  LazMessageDialog = new TLazMessageDialog(Application, 0);  // owned by the application
  TLazMessageDialog& dlg = *LazMessageDialog;
  // On every path, a failed build included: the dialog goes once the event
  // loop regains control, unless a handler has freed it already.
  const TScopeGuard release([&dlg, alive = dlg.Liveness()] {
    if (LazMessageDialog == &dlg) LazMessageDialog = nullptr;
    if (!alive) return;
    dlg.Hide();
    dlg.Release();
  });
  dlg.OnShortCut = [&dlg](TObject*, uint16_t Key, TShiftState Shift, bool& Handled) {
    CopyMessageOnCtrlC(dlg, Key, Shift, Handled);
  };
  dlg.Label1->SetCaption(aMsg);
  dlg.Label1->SetParent(&dlg);
  ApplyDialogType(dlg, DlgType);
  DescribeForAccessibility(dlg, DlgType);
  dlg.Image1->SetParent(&dlg);
  if (!aCaption.empty()) dlg.SetCaption(aCaption);
  dlg.Label1->SetLeft(dlg.Image1->Left() + dlg.Image1->Width() + S(M::LabelGap));

  CreateButtons(dlg, NormalizedMsgDlgButtons(Buttons));
  const TButtonRows rows = LayOutButtons(dlg, Screen->WorkAreaRect().Width());

  LayOutMessage(dlg, rows);
  const int belowMessage = dlg.Label1->Top() + dlg.Label1->Height() + S(M::ButtonTopGap);
  MoveButtonsDown(dlg, std::max(0, belowMessage - dlg.BtnList[0]->Top()));
  const int requiredWidth = std::max(rows.ButtonPos, dlg.Label1->Left() + dlg.Label1->Width());
  dlg.SetWidth(requiredWidth + S(M::Margin));
  dlg.SetHeight(dlg.BtnList[dlg.NumButtons - 1]->Top() + dlg.BtnList[dlg.NumButtons - 1]->Height() + S(M::Margin));

  return dlg.ShowModal();
}

int32_t LazMessageDlg(const std::string& aMsg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int32_t HelpCtx) {
  return LazMessageDlg("", aMsg, DlgType, Buttons, HelpCtx);
}
