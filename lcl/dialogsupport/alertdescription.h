// How a message dialog describes itself to a screen reader.
#pragma once
#include <string>
#include <vector>

#include "lcl/text/textfit.h"
#include "lcl/text/utf8text.h"

class TControl;

// A dialog is described by its message, so that a reader that reads only
// the alert, and none of the labels inside it, still says it: the whole
// message when all of it shows, else the part that shows (lines as drawn,
// the last ending in the ellipsis), never more than the dialog holds.
TUtf8Text AlertDescription(const TUtf8Text& message, const TTextBlock& shown);
// The same for a message laid out as lines (a dialog plan's).
TUtf8Text AlertDescription(const TUtf8Text& message, const std::vector<std::string>& lines, bool cut);
// Whether the label that shows the message is told as what describes the
// dialog (the dialog described by it, it the description for the dialog).
// A screen reader reads an alert's labels that are related to nothing and
// then its description: the message label, left unrelated, was said twice.
bool MessageLabelDescribesAlert(const TUtf8Text& description);
// Describes `alert` by its message, shown by `label`: the description, and
// the label told as what describes it where the toolkit can tell it (Qt 6.4
// cannot, and a screen reader there reads the message twice, from the label
// and from the description: better twice than only where the reader looks).
void DescribeAlertByMessageLabel(TControl& alert, const TControl& label, const TUtf8Text& description);
