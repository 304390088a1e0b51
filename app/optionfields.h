// What the main window's option fields say as dialog options: the texts a
// user typed, read by the rules the command line follows, and the first
// thing wrong with them. Nothing reaches a dialog from fields with a fault.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "lcl/dialogsupport/dialogoptions.h"
#include "lcl/dialogsupport/dialogvocabulary.h"
#include "lcl/text/utf8text.h"

// A label typed for each button; none: its standard caption.
using TButtonLabels = std::array<std::optional<TUtf8Text>, MsgDlgBtnCount>;

// The fields as typed; an empty one asks for nothing.
struct TOptionFields {
  std::string LabelButton;  // the button whose label the label field holds
  std::string Label;
  std::string DefaultButton;
  std::string EscapeButton;
  std::string TimeoutSeconds;
  std::string TimeoutButton;
  std::string Details;
  std::string CheckBox;  // the check box's caption
  bool Checked = false;  // ticked as the dialog opens
};

// Each field, so that the one with a bad value can be pointed at.
enum class TOptionField {
  NoField,
  LabelButton,
  Label,
  Default,
  Escape,
  Timeout,
  TimeoutButton,
  Details,
  CheckBox,
  Checked
};

struct TOptionsReading {
  TMsgDlgOptions Options;
  std::string Problem;  // empty when the fields are sound; names the bad value
  TOptionField ProblemField = TOptionField::NoField;
};

// The options the fields give for a dialog showing those buttons (already
// normalized), with the labels typed so far. A button is named as the
// command line names it or as the window's check group shows it, in any
// case. The check box's state is shared afresh, so that its final state
// can be read back after the dialog.
TOptionsReading ReadOptionFields(const TOptionFields& fields, const TButtonLabels& labels, TMsgDlgButtons shown);

// The button a field names; none for an empty or unknown name.
std::optional<TMsgDlgBtn> ButtonOfName(std::string_view typed);

// The name a field shows for a button: the window's own item for it.
std::string ButtonFieldName(TMsgDlgBtn button);

// The fields that ask for the options (the labels aside, which the window
// keeps per button).
TOptionFields FieldsOfOptions(const TMsgDlgOptions& options);
