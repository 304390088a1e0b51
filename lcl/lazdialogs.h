// A message dialog built at run time from custom-drawn controls.
#pragma once
#include <array>
#include <string>

#include "lcl/components/forms.h"
#include "lcl/dialogsupport/dialogoptions.h"
#include "lcl/dialogsupport/dialogvocabulary.h"

class TCDButton;
class TCDCheckBox;
class TCDExpander;
class TCDTextView;
class TCDScrollBar;
class TCDStaticText;
class TImage;

class TLazMessageDialog : public TForm {
 public:
  // CreateNew: the dialog has no stored design; Num is passed on as 0.
  TLazMessageDialog(TComponent* TheOwner, int Num);

  TImage* Image1 = nullptr;
  TCDStaticText* Label1 = nullptr;
  TCDCheckBox* CheckBox = nullptr;  // only when asked for one
  // With details: the toggle under the message (and the check box), and the
  // text under it, shown while the toggle is on.
  TCDExpander* DetailsToggle = nullptr;
  TCDTextView* DetailsText = nullptr;
  // Beside a message that scrolls.
  TCDScrollBar* ScrollBar = nullptr;
  std::array<TCDButton*, 12> BtnList{};
  int32_t NumButtons = 0;
};

// The dialog of the last LazMessageDlg call, from its creation until the call returns.
extern TLazMessageDialog* LazMessageDialog;

int32_t LazMessageDlg(const std::string& aCaption, const std::string& aMsg, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
                      int32_t HelpCtx);
int32_t LazMessageDlg(const std::string& aMsg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int32_t HelpCtx);
// With the caller's captions, default button (it has the focus, so Return
// answers it) and escape button (Escape and the close box answer it;
// without one Escape does nothing and the close box answers Cancel).
int32_t LazMessageDlg(const std::string& aCaption, const std::string& aMsg, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
                      const TMsgDlgOptions& Options);
