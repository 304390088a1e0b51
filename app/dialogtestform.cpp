#include "app/dialogtestform.h"

#include "lcl/components/formdesigns.h"
#include "lcl/controls/buttons.h"
#include "lcl/controls/extctrls.h"
#include "lcl/controls/stdctrls.h"
#include "lcl/dialogs.h"
#include "lcl/dialogsupport/dialogvocabulary.h"
#include "lcl/lazdialogs.h"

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
  r.Options = Options;
  for (int i = 0; i < cgButtons->ItemCount(); ++i)
    if (cgButtons->Checked(i)) r.Buttons = WithButton(r.Buttons, BtnList.at(i));
  return r;
}

std::string ModalResultText(int32_t mr) { return "mr= " + std::to_string(mr); }

TMsgDlgType DialogTypeOfItem(int itemIndex) { return itemIndex == -1 ? mtCustom : MtList.at(itemIndex); }

int32_t ShowCustomDialog(const TDialogTest::TDialogRequest& r) {
  return LazMessageDlg(r.Caption, r.Text, r.DlgType, r.Buttons, r.Options);
}

int32_t ShowStandardDialog(const TDialogTest::TDialogRequest& r) {
  return MessageDlg(r.Caption, r.Text, r.DlgType, r.Buttons, r.Options);
}

std::string SpokenModalResultText(int32_t mr) {
  const std::string name = GetModalResultCaption(mr);
  return name.empty() ? ModalResultText(mr) : ModalResultText(mr) + ", " + name;
}

// The answer shows beside the button that opened the dialog, and describes
// that button on the accessibility bus too: the keyboard is back on it when
// the answer comes, and screen readers that present no live regions of a
// desktop program still say a change of the focused control's description.
// A listener hears the number with its meaning (the label's accessible
// name); the result's own name, such as mrNo, is the label's tooltip and
// accessible description, for those who ask.
void ShowAnswer(TLabel& label, TControl& opener, int32_t mr) {
  label.SetCaption(ModalResultText(mr));
  // Named after the caption is set: a toolkit's label may name itself by its text.
  const std::string spoken = SpokenModalResultText(mr);
  label.SetAccessibleName(spoken);
  const std::string meaning = GetModalResultName(mr);
  label.SetTooltip(meaning);
  label.SetAccessibleDescription(meaning);
  opener.SetAccessibleDescription(spoken);
}

void TDialogTest::btnLazClick(TObject*) { ShowAnswer(*Label2, *btnLaz, ShowCustomDialog(ReadRequest())); }

void TDialogTest::btnMsgClick(TObject*) { ShowAnswer(*Label1, *btnMsg, ShowStandardDialog(ReadRequest())); }
