// The windowed custom control: a control with its own canvas that paints
// itself and receives mouse, key and focus notifications.
#pragma once
#include "lcl/components/controls.h"
#include "lcl/graphics/canvas.h"

using TKeyEvent = std::function<void(TObject* Sender, uint16_t& Key, TShiftState Shift)>;
using TMouseEvent = std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;

class TCustomControl : public TWinControl {
 public:
  explicit TCustomControl(TComponent* AOwner);
  ~TCustomControl() override;

  // The control's own canvas; it draws on the control's window during a
  // paint and measures text at any time.
  TCanvas& Canvas() { return FCanvas; }

  // Whether a left-button press is waiting for its release (the click mark).
  bool MouseCaptured() const { return FMouseCaptured; }

  TNotifyEvent OnPaint;
  TNotifyEvent OnMouseEnter;
  TNotifyEvent OnMouseLeave;
  TMouseEvent OnMouseDown;
  TMouseEvent OnMouseUp;
  TKeyEvent OnKeyDown;
  TKeyEvent OnKeyUp;

  // The event sequence the toolkit layer hands the user's input on to.
  void HandleMousePress(TMouseButton Button, TShiftState Shift, int X, int Y);
  void HandleMouseRelease(TMouseButton Button, TShiftState Shift, int X, int Y);
  // True when the control keeps the key (KeepsKey, asked before the control
  // acts on it, which may free it): the layer then lets the toolkit do
  // nothing more with it; any other key goes on (Tab moves the focus,
  // Alt+letter finds mnemonics, Escape and Return reach the window).
  bool HandleKeyPress(uint16_t Key, TShiftState Shift);
  bool HandleKeyRelease(uint16_t Key, TShiftState Shift);
  void HandleMouseEnter() { MouseEnter(); }
  // The pointer moved to (X, Y); while a button is held, to the control
  // it was pressed on, wherever the pointer is.
  void HandleMouseMove(TShiftState Shift, int X, int Y) { MouseMove(Shift, X, Y); }
  // The wheel turned by Notches: positive towards the end of what scrolls.
  void HandleMouseWheel(int Notches, TShiftState Shift) { MouseWheel(Notches, Shift); }
  void HandleMouseLeave() { MouseLeave(); }
  // Paints the control now onto the given cairo context (the toolkit's paint).
  void PaintTo(cairo_t* cr);

  // What assistive technology is told about the control; Unknown leaves the
  // toolkit's own role.
  virtual TAccessibleRole AccessibleRole() const { return TAccessibleRole::Unknown; }
  // The name given to the control, else its accessible text.
  virtual TUtf8Text AccessibleName() const;
  // The text a screen reader reads out character by character: the
  // caption without accelerator marks.
  virtual TUtf8Text AccessibleText() const;
  // Where AccessibleText is painted, in the control's pixels; empty when
  // that is not known.
  virtual TRect AccessibleTextBounds() { return TRect{}; }
  // Where characters [start, end) of AccessibleText are painted, in the
  // control's pixels: the box around those of them that show; empty when
  // none does or that is not known.
  virtual TRect AccessibleRangeBounds(int /*start*/, int /*end*/) { return TRect{}; }
  // Held down by the mouse or a key.
  virtual bool AccessiblePressed() const { return false; }
  // Ticked, for a control whose role can be (a check item).
  virtual bool AccessibleChecked() const { return false; }
  // Showing what it shows and hides, for a toggle button.
  virtual bool AccessibleExpanded() const { return false; }
  // The "click" action: whether the control has one, and what it does.
  virtual bool HasAccessibleClick() const { return false; }
  virtual void AccessibleClick() {}
  // The accessibility bus asks for the click. It runs from the event loop,
  // not inside the bus call (it may open a modal dialog or close the
  // window while the caller waits for its answer), through the layer's
  // QueueAccessibleAction; false, and nothing queued, unless the control
  // has a click and is enabled and showing, and while an earlier request
  // waits, as the toolkits' own buttons refuse one. Checked again when it runs.
  bool RequestAccessibleClick();
  bool CanClickAccessibly() const;
  // A value on a range the control shows (a scroll bar's position); false
  // for a control without one.
  virtual bool AccessibleValue(int& /*Value*/, int& /*Minimum*/, int& /*Maximum*/) const { return false; }

 protected:
  virtual void Paint();
  // Clears the area before a paint; a control that paints every pixel does nothing.
  virtual void EraseBackground(cairo_t* cr);
  virtual void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
  virtual void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
  virtual void MouseEnter();
  virtual void MouseLeave();
  virtual void KeyDown(uint16_t& Key, TShiftState Shift);
  virtual void KeyUp(uint16_t& Key, TShiftState Shift);
  // Whether the control keeps a key it is given, pressed or released.
  virtual bool KeepsKey(uint16_t /*Key*/, TShiftState /*Shift*/) const { return false; }
  virtual void MouseWheel(int /*Notches*/, TShiftState /*Shift*/) {}
  virtual void MouseMove(TShiftState /*Shift*/, int /*X*/, int /*Y*/) {}
  // The canvas measures and draws in the control's font.
  void FontChanged() override;
  void RealSetText(const TUtf8Text& text) override;
  void NotifyAccessibleState(TAccessibleState state, bool value);
  void NotifyAccessibleValue();
  // The area reports focus changes through its class, like every other event.
  void WidgetCreated() override {}

 private:
  TCanvas FCanvas;
  bool FMouseCaptured = false;
  bool FAccessibleClickQueued = false;
};
