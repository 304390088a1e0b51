#include "app/dialogtestform.h"

#include "lcl/buttons.h"
#include "lcl/dialogs.h"
#include "lcl/extctrls.h"
#include "lcl/formdesigns.h"
#include "lcl/lazdialogs.h"
#include "lcl/stdctrls.h"

TDialogTest* DialogTest = nullptr;

TDialogTest::TDialogTest(TComponent* AOwner) : TForm(AOwner) { InitInheritedComponent(); }

TNotifyEvent TDialogTest::MethodAddress(const std::string& name) {
  if (name == "btnLazClick") return [this](TObject* s) { btnLazClick(s); };
  if (name == "btnMsgClick") return [this](TObject* s) { btnMsgClick(s); };
  return TForm::MethodAddress(name);
}

TDialogTest::TDialogRequest TDialogTest::ReadRequest() const {
  TDialogRequest r;
  r.Caption = edCaption->Text();
  r.Text = edText->Text();
  r.DlgType = DialogTypeOfItem(rgDlgType->ItemIndex());
  for (int i = 0; i < cgButtons->ItemCount(); ++i)
    if (cgButtons->Checked(i)) r.Buttons = WithButton(r.Buttons, BtnList.at(i));
  return r;
}

std::string ModalResultText(int32_t mr) { return "mr= " + std::to_string(mr); }

TMsgDlgType DialogTypeOfItem(int itemIndex) { return itemIndex == -1 ? mtCustom : MtList.at(itemIndex); }

int32_t ShowCustomDialog(const TDialogTest::TDialogRequest& r) {
  return r.Caption.empty() ? LazMessageDlg(r.Text, r.DlgType, r.Buttons, 0)
                           : LazMessageDlg(r.Caption, r.Text, r.DlgType, r.Buttons, 0);
}

int32_t ShowStandardDialog(const TDialogTest::TDialogRequest& r) {
  return r.Caption.empty() ? MessageDlg(r.Text, r.DlgType, r.Buttons, 0)
                           : MessageDlg(r.Caption, r.Text, r.DlgType, r.Buttons, 0);
}

void TDialogTest::btnLazClick(TObject*) { Label2->SetCaption(ModalResultText(ShowCustomDialog(ReadRequest()))); }

void TDialogTest::btnMsgClick(TObject*) { Label1->SetCaption(ModalResultText(ShowStandardDialog(ReadRequest()))); }
