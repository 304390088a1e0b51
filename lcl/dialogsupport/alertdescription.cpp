/*
 * Chooses the text that describes a message dialog to a screen reader, the whole message or just
 * the part that fitted, and links the message label to the alert when that text is not empty.
 */
#include "lcl/dialogsupport/alertdescription.h"

#include "lcl/components/controls.h"
#include "lcl/text/linebreak.h"

TUtf8Text AlertDescription(const TUtf8Text& message, const TTextBlock& shown) {
  return shown.Cut ? TUtf8Text(shown.Text) : message;
}

TUtf8Text AlertDescription(const TUtf8Text& message, const std::vector<std::string>& lines, bool cut) {
  return cut ? TUtf8Text(JoinedLines(lines)) : message;
}

// A dialog without a message has no description for a label to stand for.
bool MessageLabelDescribesAlert(const TUtf8Text& description) { return !description.empty(); }

void DescribeAlertByMessageLabel(TControl& alert, const TControl& label, const TUtf8Text& description) {
  // Set even when empty; only the link to the label needs a text.
  alert.SetAccessibleDescription(description);
  if (MessageLabelDescribesAlert(description)) alert.SetAccessibleDescribedBy(label);
}
