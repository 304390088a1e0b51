/*
 * Turns the input, paint and accessibility requests of the toolkit layer into a custom control's
 * virtual hooks and events. The Handle methods track the mouse capture and call hooks such as
 * MouseDown or KeyDown, whose defaults run the matching handler if one is set. A handler may free
 * the control, so code that needs it afterwards checks a liveness token first, and key methods
 * settle their answer beforehand. The canvas holds a cairo context only during PaintTo.
 */
#include "lcl/customdrawn/customcontrol.h"

#include "lcl/port/interfacebase.h"

TCustomControl::TCustomControl(TComponent* AOwner) : TWinControl(AOwner) {
  SetWidget(WidgetSet->WSCustomControl().Create(this));
  FCanvas.Font.Assign(Font());
}

void TCustomControl::FontChanged() {
  // The canvas takes the font before the base class reacts, so text measured during that call
  // already uses it.
  FCanvas.Font.Assign(Font());
  TWinControl::FontChanged();
}

// The accessible object may outlive the control; it must not ask a control
// that is half destroyed.
TCustomControl::~TCustomControl() {
  WidgetSet->WSCustomControl().Detach(Widget());
  // A control freed between press and release would otherwise leave the mouse captured.
  if (FMouseCaptured) WidgetSet->ReleaseCapture();
}

TUtf8Text TCustomControl::AccessibleName() const {
  return GivenAccessibleName().empty() ? AccessibleText() : GivenAccessibleName();
}

TUtf8Text TCustomControl::AccessibleText() const { return DeleteAmpersands(Caption()); }

void TCustomControl::RealSetText(const TUtf8Text& text) {
  TWinControl::RealSetText(text);
  // Sent after the base class has the caption, from which AccessibleText is read.
  WidgetSet->WSCustomControl().NotifyAccessibleNameChanged(Widget());
}

void TCustomControl::NotifyAccessibleState(TAccessibleState state, bool value) {
  WidgetSet->WSCustomControl().NotifyAccessibleStateChanged(Widget(), state, value);
}

void TCustomControl::NotifyAccessibleValue() { WidgetSet->WSCustomControl().NotifyAccessibleValueChanged(Widget()); }

void TCustomControl::PaintTo(cairo_t* cr) {
  // A paint handler may free the control: the canvas is let go only while
  // it still exists.
  struct TPaintScope {
    TCustomControl& Control;
    TLiveness Alive;
    ~TPaintScope() {
      if (Alive) Control.FCanvas.SetHandle(nullptr);
    }
  } scope{*this, Liveness()};
  // The scope already exists here, so the canvas lets go of the context even when painting throws.
  FCanvas.SetHandle(cr);
  EraseBackground(cr);
  Paint();
}

void TCustomControl::EraseBackground(cairo_t* cr) {
  TColor c = GetRGBColorResolvingParent();
  // Cairo takes channels from 0 to 1: a value of 51 becomes 0.2.
  cairo_set_source_rgb(cr, Red(c) / 255.0, Green(c) / 255.0, Blue(c) / 255.0);
  cairo_paint(cr);
}

void TCustomControl::Paint() {
  if (OnPaint) OnPaint(this);
}

// A left press captures the mouse; a control with click events is clicked
// on the release, inside the client area, before MouseUp.
void TCustomControl::HandleMousePress(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (Button == TMouseButton::mbLeft && (ControlStyle() & csCaptureMouse)) FMouseCaptured = true;
  MouseDown(Button, Shift, X, Y);
}

void TCustomControl::HandleMouseRelease(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (Button == TMouseButton::mbLeft && FMouseCaptured) {
    // Mark and capture are dropped before Click, so a handler that opens a modal window or frees
    // the control does not leave the mouse captured.
    FMouseCaptured = false;
    WidgetSet->ReleaseCapture();
    if (ControlStyle() & csClickEvents) {
      const TLiveness alive = Liveness();
      if (GetClientRect().Contains(X, Y)) Click();
      if (!alive) return;  // the click handler freed the control
    }
  }
  MouseUp(Button, Shift, X, Y);
}

bool TCustomControl::HandleKeyPress(uint16_t Key, TShiftState Shift) {
  const bool kept = KeepsKey(Key, Shift);
  // A handler may change Key, but that reaches only this method's copy, not the answer taken
  // above.
  KeyDown(Key, Shift);
  return kept;
}

bool TCustomControl::HandleKeyRelease(uint16_t Key, TShiftState Shift) {
  const bool kept = KeepsKey(Key, Shift);
  KeyUp(Key, Shift);
  return kept;
}

bool TCustomControl::CanClickAccessibly() const {
  return HasAccessibleClick() && IsEnabledUpToTop() && IsVisibleOnScreen();
}

bool TCustomControl::RequestAccessibleClick() {
  if (FAccessibleClickQueued || !CanClickAccessibly()) return false;
  FAccessibleClickQueued = true;
  WidgetSet->QueueAccessibleAction([this, alive = Liveness()] {
    if (!alive) return;  // freed meanwhile
    // Cleared before the click, which may free the control; it also lets a new request be queued
    // while the click is still running.
    FAccessibleClickQueued = false;
    if (CanClickAccessibly()) AccessibleClick();
  });
  // True means queued, not clicked: the request lapses if the control is freed, disabled or hidden
  // before it runs.
  return true;
}

void TCustomControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (OnMouseDown) OnMouseDown(this, Button, Shift, X, Y);
}

void TCustomControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (OnMouseUp) OnMouseUp(this, Button, Shift, X, Y);
}

void TCustomControl::MouseEnter() {
  if (OnMouseEnter) OnMouseEnter(this);
}

void TCustomControl::MouseLeave() {
  if (OnMouseLeave) OnMouseLeave(this);
}

// Key is a reference, so an override that calls this first sees what the handler made of it.
void TCustomControl::KeyDown(uint16_t& Key, TShiftState Shift) {
  if (OnKeyDown) OnKeyDown(this, Key, Shift);
}

void TCustomControl::KeyUp(uint16_t& Key, TShiftState Shift) {
  if (OnKeyUp) OnKeyUp(this, Key, Shift);
}
