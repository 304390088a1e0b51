/*
 * Wraps GTK buttons, labels, entries and frames as the library's controls. Each constructor
 * creates the widget and hands it to the base class before anything else uses it. Text set by the
 * program goes through RealSetText to both the base class and the widget, while clicks and typing
 * come back through signal handlers that receive the control as user data.
 */
#include "lcl/stdctrls.h"

#include <gtk/gtk.h>

#include "lcl/guardedsignal.h"
#include "lcl/forms.h"
#include "lcl/interfacebase.h"

// Underscores are doubled before the ampersands are converted; in the other order the mnemonic
// marks themselves would be doubled. "A_&B" is handed on as "A__&B".
std::string CaptionToMnemonicLabel(const std::string& caption) {
  // An underscore in a caption is a character, not the toolkit's mnemonic mark.
  std::string escaped;
  escaped.reserve(caption.size());
  for (char c : caption) {
    escaped += c;
    if (c == '_') escaped += '_';
  }
  if (WidgetSet) return WidgetSet->Ampersands2Underscore(escaped);
  return DeleteAmpersands(caption);
}

// ---- TButton

TButton::TButton(TComponent* AOwner) : TWinControl(AOwner) {
  GtkWidget* button = gtk_button_new();
  gtk_button_set_use_underline(GTK_BUTTON(button), TRUE);
  SetWidget(button);
  SetTabStop(true);
  SetBounds(0, 0, 75, 25);
  ConnectSignal<&TButton::OnClicked>(button, "clicked", this);
}

void TButton::OnClicked(GtkButton*, gpointer self) { static_cast<TButton*>(self)->Click(); }

void TButton::RealSetText(const std::string& text) {
  TWinControl::RealSetText(text);
  gtk_button_set_label(Button(), CaptionToMnemonicLabel(text).c_str());
}

void TButton::SetDefault(bool v) {
  FDefault = v;
  // GTK lets a widget grab the default only once it can be one, so this precedes ApplyDefault.
  gtk_widget_set_can_default(Widget(), v);
  ApplyDefault();
}

// The toolkit knows a default button only inside a window.
void TButton::ApplyDefault() {
  // For a widget without a parent the toplevel is the widget itself, hence the window check;
  // SetParent tries again later.
  if (FDefault && GTK_IS_WINDOW(gtk_widget_get_toplevel(Widget()))) gtk_widget_grab_default(Widget());
}

void TButton::SetParent(TWinControl* AParent) {
  TWinControl::SetParent(AParent);
  ApplyDefault();
}

GtkButton* TButton::Button() const { return GTK_BUTTON(Widget()); }

void TButton::Click() {
  // The form gets its modal result before the inherited Click runs; mrNone leaves the form
  // untouched.
  if (FModalResult != mrNone)
    if (TForm* form = GetParentForm()) form->SetModalResult(FModalResult);
  TWinControl::Click();
}

// ---- TLabel

TLabel::TLabel(TComponent* AOwner) : TControl(AOwner) {
  GtkWidget* label = gtk_label_new("");
  gtk_misc_set_alignment(GTK_MISC(label), 0.0f, 0.0f);
  SetWidget(label);
  SetAutoSize(true);
}

void TLabel::RealSetText(const std::string& text) {
  gtk_label_set_text_with_mnemonic(GTK_LABEL(Widget()), CaptionToMnemonicLabel(text).c_str());
  TControl::RealSetText(text);
}

void TLabel::CalculatePreferredSize(int& PreferredWidth, int& PreferredHeight, bool) {
  GtkWidget* w = Widget();
  int oldW, oldH;
  gtk_widget_get_size_request(w, &oldW, &oldH);
  // A size set earlier would be reported back as the preferred one, so it is lifted while
  // measuring and then restored.
  gtk_widget_set_size_request(w, -1, -1);
  GtkRequisition natural;
  gtk_widget_size_request(w, &natural);
  gtk_widget_set_size_request(w, oldW, oldH);
  PreferredWidth = natural.width;
  PreferredHeight = natural.height;
}

// ---- TEdit

TEdit::TEdit(TComponent* AOwner) : TWinControl(AOwner) {
  SetWidget(gtk_entry_new());
  SetTabStop(true);
  SetBounds(0, 0, 80, 23);
  ConnectSignal<&TEdit::OnChanged>(Widget(), "changed", this);
}

// Keeps the caption in step with what the user types.
void TEdit::OnChanged(GtkEditable* e, gpointer self) {
  // Calls the TControl version directly, so typed text is stored without being written back into
  // the entry.
  static_cast<TEdit*>(self)->TControl::RealSetText(gtk_entry_get_text(GTK_ENTRY(e)));
}

std::string TEdit::Text() const { return gtk_entry_get_text(GTK_ENTRY(Widget())); }

void TEdit::RealSetText(const std::string& text) {
  TWinControl::RealSetText(text);
  // An entry already showing this text is left alone.
  if (Text() != text) gtk_entry_set_text(GTK_ENTRY(Widget()), text.c_str());
}

// ---- TGroupBox

TGroupBox::TGroupBox(TComponent* AOwner) : TWinControl(AOwner) {
  SetWidgetWithClientArea(gtk_frame_new(nullptr));
  SetBounds(0, 0, 185, 105);
}

void TGroupBox::RealSetText(const std::string& text) {
  TWinControl::RealSetText(text);
  // Null removes the frame's label altogether.
  gtk_frame_set_label(GTK_FRAME(Widget()), text.empty() ? nullptr : text.c_str());
}
