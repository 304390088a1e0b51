// The tool's main window: compose a message dialog and show it two ways.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "app/optionfields.h"
#include "lcl/components/forms.h"
#include "lcl/dialogsupport/dialogoptions.h"
#include "lcl/dialogsupport/dialogvocabulary.h"

class TBitBtn;
class TButton;
class TCDButton;
class TCheckGroup;
class TEdit;
class TGroupBox;
class TLabel;
class TRadioGroup;

class TDialogTest : public TForm {
 public:
  explicit TDialogTest(TComponent* AOwner);

  TBitBtn* BitBtn2 = nullptr;
  TButton* btnMsg = nullptr;
  TButton* btnLaz = nullptr;
  TCDButton* CDButton1 = nullptr;
  TCheckGroup* cgButtons = nullptr;
  TEdit* edCaption = nullptr;
  TEdit* edText = nullptr;
  TGroupBox* gbCaption = nullptr;
  TLabel* Label1 = nullptr;
  TLabel* Label2 = nullptr;
  TRadioGroup* rgDlgType = nullptr;

  // The options of the dialogs the window shows, below the buttons that
  // show them: a caption per button (a button named, then its label), the
  // default and escape buttons, a timeout and the button it answers,
  // details and a check box with its state as the dialog opens.
  TGroupBox* gbOptions = nullptr;
  TEdit* edLabelButton = nullptr;
  TEdit* edLabel = nullptr;
  TEdit* edDefault = nullptr;
  TEdit* edEscape = nullptr;
  TEdit* edTimeout = nullptr;
  TEdit* edTimeoutButton = nullptr;
  TEdit* edDetails = nullptr;
  TEdit* edCheckBox = nullptr;
  TCheckGroup* cgCheckBoxState = nullptr;

  void btnLazClick(TObject* Sender);
  void btnMsgClick(TObject* Sender);

  TNotifyEvent MethodAddress(const std::string& name) override;

  // The dialog the controls ask for right now.
  struct TDialogRequest {
    std::string Caption;
    std::string Text;
    TMsgDlgType DlgType = mtCustom;
    TMsgDlgButtons Buttons = NoMsgDlgButtons;
    TMsgDlgOptions Options;
    // What is wrong with the options asked for; empty when nothing is.
    // A request with a problem is shown to nobody.
    std::string Problem;
    TOptionField ProblemField = TOptionField::NoField;  // the field with the bad value
  };
  TDialogRequest ReadRequest() const;

  // The option fields as typed.
  TOptionFields OptionFields() const;
  // Fills the option fields (and the labels kept per button) from options.
  void SetDialogOptions(const TMsgDlgOptions& options);

  // The labels typed so far, one per button: the label field shows the one
  // of the button named beside it.
  TButtonLabels Labels{};

 private:
  void LabelButtonChanged();
  void LabelChanged();
  TWinControl* OptionControl(TOptionField field) const;
  void ShowDialog(TLabel& result, TControl& opener, int32_t (*show)(const TDialogRequest&));
  bool FShowingLabel = false;
};

extern TDialogTest* DialogTest;

// Radio item index to dialog type, check item index to dialog button.
inline constexpr std::array<TMsgDlgType, 5> MtList = {mtWarning, mtError, mtInformation, mtConfirmation, mtCustom};
inline constexpr std::array<TMsgDlgBtn, 12> BtnList = {mbYes,    mbNo,  mbOK,      mbCancel,   mbAbort, mbRetry,
                                                       mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp,  mbClose};

// The tool's name as its windows show it: the main window's caption and
// the application's title, which a dialog without a type shows.
inline constexpr const char* AppTitle = "DialogTest";

// "mr= " followed by the number.
std::string ModalResultText(int32_t mr);
// The same as a listener hears it: with the answer's name in the user's
// language after a comma ("mr= 6, Yes"), where the result has one.
std::string SpokenModalResultText(int32_t mr);

// The message the window starts with, in English.
inline constexpr const char* StartMessageText = "Message text here";
// The same in the user's language: the message of a dialog shown on its
// own without one.
const std::string& StartMessage();

// The dialog type of a radio item index; no selection (-1) is a custom dialog.
TMsgDlgType DialogTypeOfItem(int itemIndex);

// The request shown by the custom-drawn dialog ("LazMsg") or by the standard
// one ("Message"); an empty caption leaves the type's own caption. Answer the
// modal result.
int32_t ShowCustomDialog(const TDialogTest::TDialogRequest& r);
int32_t ShowStandardDialog(const TDialogTest::TDialogRequest& r);

// The caption of a button's item in the window's check group, in the
// user's language.
std::string ButtonItemCaption(TMsgDlgBtn button);

// Makes the main window's stored design known; part of the program's start-up.
void RegisterDialogTestDesign();
