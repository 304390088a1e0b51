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
// The description the alert carries beside that label. Where the toolkit
// cannot tell the label as what describes the alert, the label, related to
// nothing, is read as the alert's own text, and a description repeating it
// would say the message twice: the alert then carries none.
TUtf8Text AlertDescriptionBesideLabel(const TUtf8Text& description, bool toolkitTellsDescribedBy);

// Describes `alert` by its message, shown by `label`, as the widgetset can
// tell it (the two rules above).
void DescribeAlertByMessageLabel(TControl& alert, const TControl& label, const TUtf8Text& description);
