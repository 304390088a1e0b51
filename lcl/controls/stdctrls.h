// Standard controls drawn by the toolkit: push button, label, edit, group box.
#pragma once
#include "lcl/components/controls.h"

class TButton : public TWinControl {
 public:
  explicit TButton(TComponent* AOwner);

  TModalResult ModalResult() const { return FModalResult; }
  void SetModalResult(TModalResult r) { FModalResult = r; }
  // The form's default button answers Return; its cancel button Escape.
  bool Default() const { return FDefault; }
  void SetDefault(bool v);
  bool Cancel() const { return FCancel; }
  void SetCancel(bool v) { FCancel = v; }

  // Hands a non-zero modal result to the form, then fires OnClick.
  void Click() override;
  void SetParent(TWinControl* AParent) override;
  void CalculatePreferredSize(int& PreferredWidth, int& PreferredHeight, bool WithThemeSpace) override;
  void FitCaption(int maxRight) override;

 protected:
  void RealSetText(const TUtf8Text& text) override;

 private:
  void ApplyDefault();
  TModalResult FModalResult = mrNone;
  bool FDefault = false;
  bool FCancel = false;
};

// A text that sizes itself to its caption when AutoSize is on (the default).
class TLabel : public TControl {
 public:
  explicit TLabel(TComponent* AOwner);
  void CalculatePreferredSize(int& PreferredWidth, int& PreferredHeight, bool WithThemeSpace) override;

 protected:
  void RealSetText(const TUtf8Text& text) override;
};

// A single-line edit; its caption is its text.
class TEdit : public TWinControl {
 public:
  explicit TEdit(TComponent* AOwner);
  std::string Text() const;
  void SetText(const std::string& text) { SetCaption(text); }
  // The text changed (typed, or set by the program): the caption follows
  // it, then OnChange runs.
  void HandleTextChanged();
  TNotifyEvent OnChange;

 protected:
  void RealSetText(const TUtf8Text& text) override;
};

// A frame with a caption that holds other controls.
class TGroupBox : public TWinControl {
 public:
  explicit TGroupBox(TComponent* AOwner);

 protected:
  void RealSetText(const TUtf8Text& text) override;
};

// The toolkit label of a caption: "&&" stays one "&", the first single "&"
// marks the mnemonic, underscores stay literal.
std::string CaptionToMnemonicLabel(const std::string& caption);
