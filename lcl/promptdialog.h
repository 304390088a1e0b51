// The library's own prompt form, shown by toolkit layers that have no native
// prompt (and by the positioned prompt): an icon for the dialog kind, the
// message, and one push button per identifier in the order requested.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "lcl/forms.h"

class TButton;
class TImage;
class TLabel;

class TPromptDialog : public TForm {
 public:
  TPromptDialog(TComponent* AOwner, const TUtf8Text& DialogCaption, const TUtf8Text& DialogMessage,
                int32_t DialogType, const int32_t* Buttons, int32_t ButtonCount, int32_t DefaultIndex,
                int32_t EscapeResult);

  // Shows the form modally, centred on the screen or with its top-left corner
  // at X, Y, and answers the identifier of the pressed button or, for Escape
  // and the close box, the escape answer.
  int32_t Execute(bool UseDefaultPos, int32_t X, int32_t Y);

  // The identifier a close request answers; 0 when it has none.
  int32_t CloseAnswer() const { return FCloseAnswer; }
  const std::vector<TButton*>& PromptButtons() const { return FButtons; }
  TLabel* MessageLabel() const { return FMessage; }
  TImage* Icon() const { return FIcon; }

  bool CloseQuery() override;

 private:
  void CreateControls(const TUtf8Text& DialogMessage, int32_t DialogType, int32_t DefaultIndex);
  void LayOut();
  int32_t AnswerOf(TModalResult result) const;

  std::vector<int32_t> FIds;  // one per button, in order
  std::vector<TButton*> FButtons;
  TLabel* FMessage = nullptr;
  TUtf8Text FMessageText;
  TImage* FIcon = nullptr;
  int32_t FCloseAnswer = 0;
};

// The prompt function the dialogs module installs as PromptDialogFunction.
int32_t ShowPromptDialog(const TUtf8Text& DialogCaption, const TUtf8Text& DialogMessage, int32_t DialogType,
                         const int32_t* Buttons, int32_t ButtonCount, int32_t DefaultIndex, int32_t EscapeResult,
                         bool UseDefaultPos, int32_t X, int32_t Y);
