// Controls: a component with a toolkit widget, a place in a parent, bounds,
// visibility, caption, font and colour; windowed controls add children,
// keyboard focus and the Tab order.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "lcl/components/classes.h"
#include "lcl/graphics/graphics.h"
#include "lcl/port/accessibility.h"
#include "lcl/port/widgethandle.h"
#include "lcl/support/lcltype.h"
#include "lcl/text/accelerators.h"
#include "lcl/text/utf8text.h"

class TWinControl;
class TForm;

using TControlStyle = uint32_t;
constexpr TControlStyle csAcceptsControls = 1u << 0;
constexpr TControlStyle csCaptureMouse = 1u << 1;
constexpr TControlStyle csClickEvents = 1u << 2;
constexpr TControlStyle csSetCaption = 1u << 3;
constexpr TControlStyle csDoubleClicks = 1u << 4;

// X windows are at most this many pixels wide or high.
constexpr int MAX_CONTROL_EXTENT = 32767;

class TControl;

class TSizeConstraints {
 public:
  explicit TSizeConstraints(TControl* control) : FControl(control) {}
  int MinWidth() const { return FMinWidth; }
  int MinHeight() const { return FMinHeight; }
  // Raises the control's size to the new minimum at once.
  void SetMinWidth(int v);
  void SetMinHeight(int v);

 private:
  TControl* FControl;
  int FMinWidth = 0;
  int FMinHeight = 0;
};

class TControl : public TComponent {
 public:
  explicit TControl(TComponent* AOwner);
  ~TControl() override;

  // The toolkit's widget behind the control.
  TWidgetHandle Widget() const { return FWidget; }

  TWinControl* Parent() const { return FParent; }
  virtual void SetParent(TWinControl* AParent);

  int Left() const { return FLeft; }
  int Top() const { return FTop; }
  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  void SetLeft(int v) { SetBounds(v, FTop, FWidth, FHeight); }
  void SetTop(int v) { SetBounds(FLeft, v, FWidth, FHeight); }
  void SetWidth(int v) { SetBounds(FLeft, FTop, v, FHeight); }
  void SetHeight(int v) { SetBounds(FLeft, FTop, FWidth, v); }
  virtual void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
  // Takes a control laid out for one screen resolution to another: bounds
  // and size constraints (and what a subclass draws at a designed size).
  virtual void ChangeResolution(int fromDPI, int toDPI);
  TRect BoundsRect() const { return TRect{FLeft, FTop, FLeft + FWidth, FTop + FHeight}; }
  void SetBoundsRect(const TRect& r) { SetBounds(r.Left, r.Top, r.Width(), r.Height()); }
  virtual TRect GetClientRect() const { return TRect{0, 0, FWidth, FHeight}; }
  TRect ClientRect() const { return GetClientRect(); }
  TSizeConstraints& Constraints() { return FConstraints; }

  bool Visible() const { return FVisible; }
  virtual void SetVisible(bool v);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  // Visible, and every parent up to the top-level window too.
  bool IsVisibleOnScreen() const;

  bool Enabled() const { return FEnabled; }
  virtual void SetEnabled(bool v);
  bool IsEnabledUpToTop() const;

  const TUtf8Text& Caption() const { return FCaption; }
  void SetCaption(const TUtf8Text& text);

  TFont& Font() { return FFont; }
  const TFont& Font() const { return FFont; }
  void SetFont(const TFont& f);
  bool ParentFont() const { return FParentFont; }
  void SetParentFont(bool v);

  TColor Color() const { return FColor; }
  void SetColor(TColor c);
  bool ParentColor() const { return FParentColor; }
  void SetParentColor(bool v);
  // The colour as plain RGB; clDefault and ParentColor resolve through the parents.
  TColor GetRGBColorResolvingParent() const;

  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool v);
  // Asks the control for the size it would like; 0 keeps the current value.
  virtual void CalculatePreferredSize(int& PreferredWidth, int& PreferredHeight, bool WithThemeSpace);
  void AdjustSize();
  // A control whose caption (with its image) does not fit grows just
  // enough to show it, keeping its right edge where it is, but never past
  // `maxRight` (in its parent's client area) or its parent's left edge.
  virtual void FitCaption(int /*maxRight*/) {}

  TControlStyle ControlStyle() const { return FControlStyle; }
  void SetControlStyle(TControlStyle s) { FControlStyle = s; }

  virtual void Invalidate();
  virtual void Click();

  // How assistive technology names the control where the toolkit's own
  // description says too little (an entry has no caption, an image no text);
  // nothing visible changes.
  void SetAccessibleName(const TUtf8Text& name);
  // The name given by SetAccessibleName; empty while none was.
  const TUtf8Text& GivenAccessibleName() const { return FGivenAccessibleName; }
  void SetAccessibleRole(TAccessibleRole role);
  void SetAccessibleDescription(const TUtf8Text& description);
  // The description is what `describer` (a control inside this one) shows.
  void SetAccessibleDescribedBy(const TControl& describer);
  void SetTooltip(const TUtf8Text& text);
  void SetAccessibleLive(TAccessibleLive live);

  // The form at the top of the parent chain, or null.
  TForm* GetParentForm() const;

  TNotifyEvent OnClick;

 protected:
  // Takes ownership of a newly created widget; the control destroys it.
  void SetWidget(TWidgetHandle w);
  // Runs once the widget is set, for the class being constructed.
  virtual void WidgetCreated() {}
  // The colour clDefault stands for when no parent resolves it.
  virtual TColor GetDefaultColor() const { return clBtnFace; }
  // The hook every caption change ends in.
  virtual void RealSetText(const TUtf8Text& text);
  virtual void FontChanged();
  virtual void ColorChanged();
  void ParentFontChanged();
  void ParentColorChanged();
  virtual void ApplyBoundsToWidget();
  // FitCaption for a control that knows its preferred width.
  void GrowToFitCaption(int maxRight);

 private:
  friend class TWinControl;
  TWidgetHandle FWidget = nullptr;
  TWinControl* FParent = nullptr;
  int FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
  TSizeConstraints FConstraints{this};
  bool FVisible = true;
  bool FEnabled = true;
  TUtf8Text FCaption;
  TUtf8Text FGivenAccessibleName;
  TFont FFont;
  bool FParentFont = true;
  TColor FColor = clDefault;
  bool FParentColor = false;
  bool FAutoSize = false;
  TControlStyle FControlStyle = csCaptureMouse | csClickEvents | csSetCaption | csDoubleClicks;
};

class TWinControl : public TControl {
 public:
  explicit TWinControl(TComponent* AOwner);
  ~TWinControl() override;

  // The toolkit's container children are placed in (null when it takes no children).
  TWidgetHandle ClientWidget() const { return FClientWidget; }

  int ControlCount() const { return static_cast<int>(FControls.size()); }
  TControl* Controls(int i) const { return FControls.at(i); }

  int TabOrder() const;
  void SetTabOrder(int v);
  bool TabStop() const { return FTabStop; }
  void SetTabStop(bool v);
  // Windowed children in Tab order.
  const std::vector<TWinControl*>& TabList() const { return FTabList; }

  virtual bool CanFocus() const;
  bool Focused() const;
  virtual void SetFocus();
  // The first control after `from` in Tab order (depth first) that is a tab
  // stop, visible and enabled; `from` null starts at the beginning.
  TWinControl* FindNextControl(TWinControl* from, bool forward = true);

  // The toolkit's focus moved into the control or out of it.
  void HandleFocusChange(bool focused);

  TNotifyEvent OnEnter;
  TNotifyEvent OnExit;

 protected:
  // Takes `container` as the control's widget with a fixed-position client
  // area inside it for child controls.
  void SetWidgetWithClientArea(TWidgetHandle container);
  virtual void DoEnter();
  virtual void DoExit();
  // Widget that takes the keyboard focus (the control's own by default).
  virtual TWidgetHandle FocusWidget() const { return Widget(); }
  void UpdateFocusChain();
  void FontChanged() override;
  void ColorChanged() override;
  void WidgetCreated() override;

 private:
  friend class TControl;
  void InsertControl(TControl* c);
  void RemoveControl(TControl* c);
  TWidgetHandle FClientWidget = nullptr;
  std::vector<TControl*> FControls;
  std::vector<TWinControl*> FTabList;
  bool FTabStop = false;
};
