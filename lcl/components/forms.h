// Forms: top-level windows built from a stored design or created new.
#pragma once
#include <functional>
#include <string>

#include "lcl/components/controls.h"

enum TFormStyle { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop, fsSplash, fsSystemStayOnTop };
enum TPosition {
  poDesigned,
  poDefault,
  poDefaultPosOnly,
  poDefaultSizeOnly,
  poScreenCenter,
  poDesktopCenter,
  poMainFormCenter,
  poOwnerFormCenter
};
enum TCloseAction { caNone, caHide, caFree, caMinimize };
// bsDialog: a dialog window of the size set, which the user cannot resize.
enum TFormBorderStyle { bsSizeable, bsDialog };

using TFormState = uint32_t;
constexpr TFormState fsCreating = 1u << 0;
constexpr TFormState fsVisible = 1u << 1;
constexpr TFormState fsShowing = 1u << 2;
constexpr TFormState fsModal = 1u << 3;

using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;
// A key pressed anywhere in the form, before the control with the focus
// sees it; setting Handled stops it there.
using TShortCutEvent = std::function<void(TObject* Sender, uint16_t Key, TShiftState Shift, bool& Handled)>;
using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;

// When true, a form class other than TForm must have a stored design unless
// it is built with the CreateNew constructor.
extern bool RequireDerivedFormResource;

class TForm : public TWinControl {
 public:
  // Create: a form of a derived class then reads its stored design by calling
  // InitInheritedComponent() in its own constructor.
  explicit TForm(TComponent* AOwner);
  // CreateNew: a form without a stored design.
  TForm(TComponent* AOwner, int Num);
  ~TForm() override;

  const TUtf8Text& Caption() const { return TControl::Caption(); }

  TFormStyle FormStyle() const { return FFormStyle; }
  void SetFormStyle(TFormStyle s);
  TFormBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TFormBorderStyle s);
  TPosition Position() const { return FPosition; }
  void SetPosition(TPosition p) { FPosition = p; }
  TFormState FormState() const { return FFormState; }

  TModalResult ModalResult() const { return FModalResult; }
  void SetModalResult(TModalResult r) { FModalResult = r; }
  // Shows the form and runs a nested event loop until ModalResult is not 0;
  // hides the form and returns that result.
  virtual TModalResult ShowModal();
  void Close();
  // The form is freed once the event loop regains control.
  void Release();
  virtual bool CloseQuery();
  // The control a modal showing puts the focus on; without one (or when it
  // cannot take the focus) the first in tab order. Borrowed: a child.
  void SetActiveControl(TWinControl* control) { FActiveControl = control; }

  void SetVisible(bool v) override;
  // The toolkit's top-level window (the control's widget).
  TWidgetHandle Window() const { return Widget(); }
  // The toolkit's key press, for OnShortCut; answers whether it was handled.
  bool HandleShortCut(uint16_t Key, TShiftState Shift);
  TRect GetClientRect() const override { return TRect{0, 0, Width(), Height()}; }

  // The handler a stored design names; empty when the form publishes none by that name.
  virtual TNotifyEvent MethodAddress(const std::string& name);

  TCloseEvent OnClose;
  TCloseQueryEvent OnCloseQuery;
  TNotifyEvent OnShow;
  TShortCutEvent OnShortCut;

 protected:
  // Reads the stored design registered for the form's class; throws
  // EResNotFound when there is none and RequireDerivedFormResource is set.
  void InitInheritedComponent();
  void FitDesignToScreen();
  void FitCaptions();
  void ApplyBoundsToWidget() override;
  TColor GetDefaultColor() const override { return clForm; }
  void RealSetText(const TUtf8Text& text) override;

 private:
  void CreateWindow();
  void ApplyPosition();

  TFormStyle FFormStyle = fsNormal;
  TFormBorderStyle FBorderStyle = bsSizeable;
  TPosition FPosition = poDesigned;
  TFormState FFormState = 0;
  TModalResult FModalResult = mrNone;
  TWinControl* FActiveControl = nullptr;
};

// Returns the form at the top of a control's parent chain, or null.
TForm* GetParentForm(const TControl* control);
