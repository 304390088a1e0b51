// The library's own prompt form, shown by toolkit layers that have no native
// prompt (and by the positioned prompt): an icon for the dialog kind, the
// message, and one push button per identifier in the order requested.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "lcl/components/forms.h"
#include "lcl/dialogsupport/dialoglayout.h"
#include "lcl/dialogsupport/promptrequest.h"

class TButton;
class TCDCheckBox;
class TCDControl;
class TCDExpander;
class TCDTextView;
class TImage;
class TLabel;
class TCountdown;

class TPromptDialog : public TForm {
 public:
  TPromptDialog(TComponent* AOwner, const TPromptRequest& Request);
  ~TPromptDialog() override;

  // Shows the form modally, centred on the screen or with its top-left corner
  // at X, Y, and answers the identifier of the pressed button or, for Escape
  // and the close box, the escape answer.
  int32_t Execute(bool UseDefaultPos, int32_t X, int32_t Y);

  // The identifier a close request answers; 0 when it has none.
  int32_t CloseAnswer() const { return FRequest.CloseAnswer(); }
  const TPromptRequest& Request() const { return FRequest; }
  // The button counting the seconds down; null without a countdown or once
  // a key stopped it.
  TButton* CountingButton() const;
  const std::vector<TButton*>& PromptButtons() const { return FButtons; }
  TLabel* MessageLabel() const { return FMessage; }
  TImage* Icon() const { return FIcon; }
  TCDCheckBox* CheckBox() const { return FCheckBox; }  // null without one
  // The details' toggle and text; null without details.
  TCDExpander* DetailsToggle() const { return FDetailsToggle; }
  TCDTextView* DetailsText() const { return FDetailsText; }

  bool CloseQuery() override;

 private:
  void CreateControls();
  void PrepareCountdown();
  // The modal result that answers the identifier; the timed-out one for
  // an identifier no button has.
  TModalResult ResultOfAnswer(int32_t id) const;
  void DescribeForAccessibility();
  void LayOut();
  std::vector<TCDControl*> UnderMessage() const;  // one above the other
  void PlaceDetails(TDialogLayout& layout, const TDialogParts& parts);
  int32_t AnswerOf(TModalResult result) const;

  const TPromptRequest FRequest;
  std::vector<TButton*> FButtons;  // one per request button, in order
  TButton* FCountdownButton = nullptr;
  std::unique_ptr<TCountdown> FCountdown;
  TLabel* FMessage = nullptr;
  TImage* FIcon = nullptr;
  TCDCheckBox* FCheckBox = nullptr;
  TCDExpander* FDetailsToggle = nullptr;
  TCDTextView* FDetailsText = nullptr;
};

// The prompt function the dialogs module installs as PromptDialogFunction.
int32_t ShowPromptDialog(const TUtf8Text& DialogCaption, const TUtf8Text& DialogMessage, int32_t DialogType,
                         const int32_t* Buttons, int32_t ButtonCount, int32_t DefaultIndex, int32_t EscapeResult,
                         bool UseDefaultPos, int32_t X, int32_t Y);

// The library's prompt form for a request made beforehand, centred; the
// check box's state when it answered goes to checked (when not null).
int32_t ShowPromptRequest(const TPromptRequest& Request, bool* checked = nullptr);
