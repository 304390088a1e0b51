/*
 * Implements the push button, label, edit and group box on toolkit widgets reached through
 * WidgetSet. Each constructor creates its widget and hands it to the base class. A new caption
 * arrives in RealSetText, which gives it to both the base class and the widget; for buttons and
 * labels CaptionToMnemonicLabel first translates the accelerator marks.
 */
#include "lcl/controls/stdctrls.h"

#include <algorithm>

#include "lcl/components/forms.h"
#include "lcl/port/interfacebase.h"

std::string CaptionToMnemonicLabel(const std::string& caption) {
  // An underscore in a caption is a character, not the toolkit's mnemonic
  // mark; a single "&" at the end marks no letter, and a mark before
  // nothing would be shown as it is.
  std::string escaped;
  escaped.reserve(caption.size());
  for (char c : caption) {
    escaped += c;
    if (c == '_') escaped += '_';
  }
  // Counts the "&" at the end. If there is nothing else, npos + 1 wraps to 0 and the whole string
  // counts. An odd count leaves one unpaired: "Save&" becomes "Save", "A&&" stays, "A&&&" becomes
  // "A&&".
  const size_t marks = escaped.size() - std::min(escaped.size(), escaped.find_last_not_of('&') + 1);
  if (marks % 2 == 1) escaped.pop_back();
  if (WidgetSet) return WidgetSet->Ampersands2Underscore(escaped);
  return DeleteAmpersands(escaped);
}

// ---- TButton

TButton::TButton(TComponent* AOwner) : TWinControl(AOwner) {
  SetWidget(WidgetSet->WSButton().Create(this));
  SetTabStop(true);
  SetBounds(0, 0, 75, 25);
}

void TButton::RealSetText(const TUtf8Text& text) {
  TWinControl::RealSetText(text);
  WidgetSet->WSButton().SetLabel(Widget(), CaptionToMnemonicLabel(text));
}

void TButton::SetDefault(bool v) {
  FDefault = v;
  WidgetSet->WSButton().SetDefault(Widget(), v);
  ApplyDefault();
}

// Runs after SetDefault and after each change of parent, so the flag and the parent can be set in
// either order.
void TButton::ApplyDefault() {
  if (FDefault) WidgetSet->WSButton().GrabDefault(Widget());
}

void TButton::SetParent(TWinControl* AParent) {
  TWinControl::SetParent(AParent);
  ApplyDefault();
}

void TButton::Click() {
  // The form has the result before OnClick runs, so a handler can still replace it.
  if (FModalResult != mrNone)
    if (TForm* form = GetParentForm()) form->SetModalResult(FModalResult);
  TWinControl::Click();
}

// ---- TLabel

TLabel::TLabel(TComponent* AOwner) : TControl(AOwner) {
  SetWidget(WidgetSet->WSLabel().Create());
  SetAutoSize(true);
}

void TLabel::RealSetText(const TUtf8Text& text) {
  // The widget takes the text first, so a preferred size asked for during the base call is
  // measured on the new text.
  WidgetSet->WSLabel().SetText(Widget(), CaptionToMnemonicLabel(text));
  TControl::RealSetText(text);
}

void TLabel::CalculatePreferredSize(int& PreferredWidth, int& PreferredHeight, bool) {
  const TSize natural = WidgetSet->WSLabel().PreferredSize(Widget());
  PreferredWidth = natural.cx;
  PreferredHeight = natural.cy;
}

// ---- TEdit

TEdit::TEdit(TComponent* AOwner) : TWinControl(AOwner) {
  SetWidget(WidgetSet->WSEdit().Create(this));
  SetTabStop(true);
  SetBounds(0, 0, 80, 23);
}

void TEdit::HandleTextChanged() {
  // Names the TControl version to bypass TEdit::RealSetText, as this text has just come from the
  // widget.
  TControl::RealSetText(Text());
  if (OnChange) OnChange(this);
}

std::string TEdit::Text() const { return WidgetSet->WSEdit().GetText(Widget()); }

void TEdit::RealSetText(const TUtf8Text& text) {
  TWinControl::RealSetText(text);
  // An equal text is not written again, which spares the widget a needless change.
  if (Text() != text) WidgetSet->WSEdit().SetText(Widget(), text);
}

// ---- TGroupBox

TGroupBox::TGroupBox(TComponent* AOwner) : TWinControl(AOwner) {
  SetWidgetWithClientArea(WidgetSet->WSGroupBox().Create());
  SetBounds(0, 0, 185, 105);
}

void TGroupBox::RealSetText(const TUtf8Text& text) {
  TWinControl::RealSetText(text);
  WidgetSet->WSGroupBox().SetCaption(Widget(), text);
}

void TButton::CalculatePreferredSize(int& PreferredWidth, int& PreferredHeight, bool) {
  const TSize natural = WidgetSet->WSButton().PreferredSize(Widget());
  PreferredWidth = natural.cx;
  PreferredHeight = 0;  // the designed height stays
}

void TButton::FitCaption(int maxRight) { GrowToFitCaption(maxRight); }
