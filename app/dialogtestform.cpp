#include "app/dialogtestform.h"

#include <glib.h>

#include "lcl/components/formdesigns.h"
#include "lcl/controls/buttons.h"
#include "lcl/controls/extctrls.h"
#include "lcl/controls/stdctrls.h"
#include "lcl/dialogs.h"
#include "lcl/dialogsupport/dialogvocabulary.h"
#include "lcl/lazdialogs.h"

TDialogTest* DialogTest = nullptr;

TDialogTest::TDialogTest(TComponent* AOwner) : TForm(AOwner) {
  InitInheritedComponent();
  edLabelButton->OnChange = [this](TObject*) { LabelButtonChanged(); };
  edLabel->OnChange = [this](TObject*) { LabelChanged(); };
}

// The label field shows the label kept for the button named beside it.
void TDialogTest::LabelButtonChanged() {
  const std::optional<TMsgDlgBtn> button = ButtonOfName(edLabelButton->Text());
  if (!button) return;
  const std::optional<TUtf8Text>& kept = Labels.at(static_cast<size_t>(*button));
  FShowingLabel = true;
  edLabel->SetText(kept ? kept->str() : "");
  FShowingLabel = false;
}

// What is typed in the label field is the label of the button named
// beside it; an empty field gives it back its standard caption.
void TDialogTest::LabelChanged() {
  if (FShowingLabel) return;
  const std::optional<TMsgDlgBtn> button = ButtonOfName(edLabelButton->Text());
  if (!button) return;
  const std::string text = edLabel->Text();
  Labels.at(static_cast<size_t>(*button)) = text.empty() ? std::nullopt : std::optional<TUtf8Text>(text);
}

TOptionFields TDialogTest::OptionFields() const {
  TOptionFields f;
  f.LabelButton = edLabelButton->Text();
  f.Label = edLabel->Text();
  f.DefaultButton = edDefault->Text();
  f.EscapeButton = edEscape->Text();
  f.TimeoutSeconds = edTimeout->Text();
  f.TimeoutButton = edTimeoutButton->Text();
  f.Details = edDetails->Text();
  f.CheckBox = edCheckBox->Text();
  f.Checked = cgCheckBoxState->Checked(0);
  return f;
}

void TDialogTest::SetDialogOptions(const TMsgDlgOptions& options) {
  const TOptionFields f = FieldsOfOptions(options);
  Labels = options.Labels;
  // The first button with a label shows it.
  for (TMsgDlgBtn b : BtnList)
    if (Labels.at(static_cast<size_t>(b))) {
      edLabelButton->SetText(ButtonFieldName(b));
      break;
    }
  edDefault->SetText(f.DefaultButton);
  edEscape->SetText(f.EscapeButton);
  edTimeout->SetText(f.TimeoutSeconds);
  edTimeoutButton->SetText(f.TimeoutButton);
  edDetails->SetText(f.Details);
  edCheckBox->SetText(f.CheckBox);
  cgCheckBoxState->SetChecked(0, f.Checked);
}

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
  TOptionsReading options = ReadOptionFields(OptionFields(), Labels, NormalizedMsgDlgButtons(r.Buttons));
  r.Options = std::move(options.Options);
  r.Problem = std::move(options.Problem);
  r.ProblemField = options.ProblemField;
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
void ShowAnswer(TLabel& label, TControl& opener, int32_t mr, const TMsgDlgOptions& options) {
  // A check box's state as the answer left it follows the answer, as on the
  // command line.
  const std::string checked =
      options.CheckBoxChecked ? std::string(" checked= ") + (*options.CheckBoxChecked ? "1" : "0") : "";
  label.SetCaption(ModalResultText(mr) + checked);
  // Named after the caption is set: a toolkit's label may name itself by its text.
  const std::string spoken = SpokenModalResultText(mr) + checked;
  label.SetAccessibleName(spoken);
  const std::string meaning = GetModalResultName(mr);
  label.SetTooltip(meaning);
  label.SetAccessibleDescription(meaning);
  opener.SetAccessibleDescription(spoken);
}

TWinControl* TDialogTest::OptionControl(TOptionField field) const {
  switch (field) {
    case TOptionField::LabelButton: return edLabelButton;
    case TOptionField::Label: return edLabel;
    case TOptionField::Default: return edDefault;
    case TOptionField::Escape: return edEscape;
    case TOptionField::Timeout: return edTimeout;
    case TOptionField::TimeoutButton: return edTimeoutButton;
    case TOptionField::Details: return edDetails;
    case TOptionField::CheckBox: return edCheckBox;
    case TOptionField::Checked: return cgCheckBoxState;
    case TOptionField::NoField: break;
  }
  return nullptr;
}

// A sentence of a problem's text, as a message box shows it.
std::string Sentence(std::string problem) {
  if (!problem.empty()) problem[0] = g_ascii_toupper(problem[0]);
  return problem + ".";
}

void TDialogTest::ShowDialog(TLabel& result, TControl& opener, int32_t (*show)(const TDialogRequest&)) {
  const TDialogRequest request = ReadRequest();
  if (!request.Problem.empty()) {
    // The answer beside the button stays the last dialog's.
    const TLiveness alive = Liveness();
    MessageDlg(Sentence(request.Problem), mtError, MsgDlgButtons({mbOK}), 0);
    if (!alive) return;
    // The keyboard goes where the value is to be put right.
    if (TWinControl* field = OptionControl(request.ProblemField); field && field->CanFocus()) field->SetFocus();
    return;
  }
  ShowAnswer(result, opener, show(request), request.Options);
}

void TDialogTest::btnLazClick(TObject*) { ShowDialog(*Label2, *btnLaz, ShowCustomDialog); }

void TDialogTest::btnMsgClick(TObject*) { ShowDialog(*Label1, *btnMsg, ShowStandardDialog); }
