#include "lcl/components/forms.h"

#include <algorithm>

#include "lcl/components/application.h"
#include "lcl/components/formdesigns.h"
#include "lcl/components/screen.h"
#include "lcl/port/interfacebase.h"
#include "lcl/support/sysutils.h"

bool RequireDerivedFormResource = false;

namespace {

TWSForm& WS() { return WidgetSet->WSForm(); }

TWidgetHandle MainWindowExcept(const TForm* form) {
  TForm* main = Application ? Application->MainForm() : nullptr;
  return main && main != form ? main->Window() : nullptr;
}

// The window a modal form is shown for: the active one, which opened it,
// else the main form's.
TWidgetHandle OpenerOf(const TForm* form) {
  const TWidgetHandle active = WidgetSet->GetActiveWindow();
  return active && active != form->Window() ? active : MainWindowExcept(form);
}

}  // namespace

TForm* GetParentForm(const TControl* control) {
  const TControl* top = control;
  while (top && top->Parent()) top = top->Parent();
  return const_cast<TForm*>(dynamic_cast<const TForm*>(top));
}

TForm* TControl::GetParentForm() const { return ::GetParentForm(this); }

TForm::TForm(TComponent* AOwner) : TWinControl(AOwner) { CreateWindow(); }

TForm::TForm(TComponent* AOwner, int /*Num*/) : TWinControl(AOwner) { CreateWindow(); }

void TForm::CreateWindow() {
  FFormState |= fsCreating;
  TWidgetHandle window = WS().Create();
  SetWidgetWithClientArea(window);
  TControl::SetVisible(false);
  WS().Attach(window, this);
  SetBounds(0, 0, 320, 240);
  FFormState &= ~fsCreating;
}

TForm::~TForm() {
  // The window's X resources go in one request, its children's with them;
  // otherwise each control leaving it would unrealize its part on its own.
  WS().Unrealize(Widget());
  // Controls go first, while the window they live in still exists.
  DestroyComponents();
  if (Application) Application->FormDestroyed(this);
}

void TForm::InitInheritedComponent() {
  const std::string name = ClassName();
  const TFormDesign* design = FindFormDesign(name);
  if (!design) {
    if (RequireDerivedFormResource)
      throw EResNotFound("Form resource " + name +
                         " not found. For resourceless forms CreateNew constructor must be used. See the global "
                         "variable RequireDerivedFormResource.");
    return;
  }
  TDesignReader reader(*this);
  (*design)(*this);
  FitDesignToScreen();
  reader.Finish();
  FitCaptions();
}

// Captions in another language, or a theme's wider padding, may not fit the
// designed sizes: such a control grows leftwards (the design's buttons sit
// at the right), and the form stays wide enough for every control, up to
// the width of the screen's work area; a caption longer than that is cut
// by its control. A control inside another stays inside it.
void TForm::FitCaptions() {
  const int clientWidth = ClientRect().Width();
  const int widest = std::max(clientWidth, Screen->WorkAreaRect().Width() - (Width() - clientWidth));
  int right = 0;
  for (int i = 0; i < ComponentCount(); ++i)
    if (auto* control = dynamic_cast<TControl*>(Components(i))) {
      TWinControl* parent = control->Parent();
      control->FitCaption(parent == this || !parent ? widest : parent->ClientRect().Width());
      if (parent == this) right = std::max(right, control->Left() + control->Width());
    }
  if (right > clientWidth) SetWidth(Width() + right - clientWidth);
}

// A design is laid out in pixels at 96 dpi; on a finer screen the text
// grows with the resolution, and so must every length of the design.
void TForm::FitDesignToScreen() {
  const int dpi = Screen->DesignTargetResolution();
  if (dpi == DESIGN_PIXELS_PER_INCH) return;
  ChangeResolution(DESIGN_PIXELS_PER_INCH, dpi);
  for (int i = 0; i < ComponentCount(); ++i)
    if (auto* control = dynamic_cast<TControl*>(Components(i))) control->ChangeResolution(DESIGN_PIXELS_PER_INCH, dpi);
}

TNotifyEvent TForm::MethodAddress(const std::string&) { return {}; }

void TForm::SetFormStyle(TFormStyle s) {
  FFormStyle = s;
  WS().SetKeepAbove(Window(), s == fsStayOnTop || s == fsSystemStayOnTop);
}

void TForm::SetBorderStyle(TFormBorderStyle s) {
  FBorderStyle = s;
  WS().SetDialogFrame(Window(), s == bsDialog);
}

void TForm::RealSetText(const TUtf8Text& text) {
  TWinControl::RealSetText(text);
  WS().SetTitle(Window(), text);
}

void TForm::ApplyBoundsToWidget() { WS().SetBounds(Window(), Left(), Top(), Width(), Height()); }

bool TForm::HandleShortCut(uint16_t Key, TShiftState Shift) {
  bool handled = false;
  if (OnShortCut) OnShortCut(this, Key, Shift, handled);
  return handled;
}

void TForm::ApplyPosition() {
  int x = Left(), y = Top();
  TWidgetHandle main = MainWindowExcept(this);
  TRect shown;
  if (FPosition == poMainFormCenter && main && WS().GetShownBounds(main, shown)) {
    x = shown.Left + (shown.Width() - Width()) / 2;
    y = shown.Top + (shown.Height() - Height()) / 2;
  } else if (FPosition == poScreenCenter || FPosition == poDesktopCenter || FPosition == poMainFormCenter) {
    const TSize screen = WS().ScreenSize(Window());
    x = (screen.cx - Width()) / 2;
    y = (screen.cy - Height()) / 2;
  }
  // Wherever the position puts it, the window stays wholly on the screen,
  // and its frame too where the window manager honours the position.
  const TRect placed =
      KeepFramedInside(TRect{x, y, x + Width(), y + Height()}, Screen->WorkAreaRect(), ScaledWindowFrameAllowance());
  SetBounds(placed.Left, placed.Top, placed.Width(), placed.Height());
}

void TForm::SetVisible(bool v) {
  if (v == Visible() && (!v || WidgetSet->WSControl().IsVisible(Widget()))) return;
  if (v) {
    ApplyPosition();
    TControl::SetVisible(true);
    FFormState |= fsVisible;
    if (OnShow) OnShow(this);
  } else {
    TControl::SetVisible(false);
    FFormState &= ~fsVisible;
  }
}

TModalResult TForm::ShowModal() {
  if (FFormState & fsModal) throw EInvalidOperation("Form is already shown modally");
  WidgetSet->ReleaseCapture();
  FModalResult = mrNone;
  FFormState |= fsModal;
  if (TWidgetHandle opener = OpenerOf(this)) WS().SetTransientFor(Window(), opener);
  WS().SetModal(Window(), true);
  // Any handler run from here on may free the form; a freed form has been
  // cancelled, and nothing of it is touched again.
  const TLiveness alive = Liveness();
  Show();
  if (!alive) return mrCancel;
  WS().Present(Window());
  if (FActiveControl && FActiveControl->CanFocus())
    FActiveControl->SetFocus();
  else if (TWinControl* first = FindNextControl(nullptr))
    first->SetFocus();
  if (!alive) return mrCancel;
  while (FModalResult == mrNone) {
    if (Application && Application->Terminated()) {
      FModalResult = mrCancel;
      break;
    }
    WidgetSet->HandleMessage();
    if (!alive) return mrCancel;
  }
  // Hidden first: a toolkit that takes a new modality only with the next
  // showing (Qt) would otherwise show the answered dialog once more.
  Hide();
  WS().SetModal(Window(), false);
  FFormState &= ~fsModal;
  return FModalResult;
}

bool TForm::CloseQuery() {
  bool canClose = true;
  if (OnCloseQuery) OnCloseQuery(this, canClose);
  return canClose;
}

void TForm::Close() {
  const TLiveness alive = Liveness();
  if (!CloseQuery() || !alive) return;
  const bool isMain = Application && Application->MainForm() == this;
  TCloseAction action = (isMain && !(FFormState & fsModal)) ? caFree : caHide;
  if (OnClose) OnClose(this, action);
  if (!alive || action == caNone) return;
  if (FFormState & fsModal) {
    FModalResult = mrCancel;
  } else if (isMain) {
    Hide();
    Application->Terminate();
  } else if (action == caFree) {
    Release();
  } else {
    Hide();
  }
}

void TForm::Release() {
  if (Application) Application->ReleaseComponent(this);
}
