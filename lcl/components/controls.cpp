/*
 * Keeps each control's state in its own fields and mirrors it to a toolkit widget through
 * WidgetSet. A parent holds its children in one list and the windowed ones, in Tab order, in a
 * second; SetParent enters a control in them and RemoveControl takes it out. Position and size
 * pass through SetBounds, which applies the limits before ApplyBoundsToWidget tells the toolkit.
 * Font and colour changes run down the tree to the children that still follow their parent.
 */
#include "lcl/components/controls.h"

#include <algorithm>
#include <functional>
#include <memory>

#include "lcl/port/interfacebase.h"
#include "lcl/support/sysutils.h"

namespace {

int ClampExtent(int v) { return std::clamp(v, 0, MAX_CONTROL_EXTENT); }

TWSControl& WS() { return WidgetSet->WSControl(); }

}  // namespace

// ---- TSizeConstraints

void TSizeConstraints::SetMinWidth(int v) {
  // Stored before SetWidth, because SetBounds reads it as the lower limit. A negative minimum
  // counts as 0, and lowering the minimum leaves the current width alone.
  FMinWidth = std::max(0, v);
  if (FControl->Width() < FMinWidth) FControl->SetWidth(FMinWidth);
}

void TSizeConstraints::SetMinHeight(int v) {
  FMinHeight = std::max(0, v);
  if (FControl->Height() < FMinHeight) FControl->SetHeight(FMinHeight);
}

// ---- TControl

TControl::TControl(TComponent* AOwner) : TComponent(AOwner) {}

TControl::~TControl() {
  if (FWidget) {
    // The order matters: handlers go first so that the teardown cannot call into a dying object,
    // and RemoveControl needs the widget to take it out of the parent's client area, so the widget
    // is destroyed last.
    WS().DisconnectHandlers(FWidget, this);
    if (FParent) FParent->RemoveControl(this);
    WS().DestroyHandle(FWidget);
    FWidget = nullptr;
  } else if (FParent) {
    FParent->RemoveControl(this);
  }
  FParent = nullptr;
}

void TControl::SetWidget(TWidgetHandle w) {
  FWidget = w;
  WidgetCreated();
}

void TControl::SetParent(TWinControl* AParent) {
  if (AParent == FParent) return;
  // Checked before anything changes, so after the exception the control still has its old parent.
  // A null parent is allowed and just detaches the control.
  if (AParent && !AParent->ClientWidget())
    throw EInvalidOperation("Control '" + Name() + "' cannot have '" + AParent->Name() + "' as parent");
  if (FParent) FParent->RemoveControl(this);
  FParent = AParent;
  if (FParent) {
    FParent->InsertControl(this);
    ParentFontChanged();
    ParentColorChanged();
    // Needed for a control with its own font: ParentFontChanged returns early for it and so does
    // not adjust the size.
    if (FAutoSize) AdjustSize();
  }
}

void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  FLeft = ALeft;
  FTop = ATop;
  // The minimum is applied first and the X limit last, so the limit wins: a request for 40000
  // becomes 32767, and -5 with no minimum becomes 0.
  FWidth = ClampExtent(std::max(AWidth, FConstraints.MinWidth()));
  FHeight = ClampExtent(std::max(AHeight, FConstraints.MinHeight()));
  ApplyBoundsToWidget();
}

// The parent's window must stay within what X can map, so a control never
// asks for more than reaches MAX_CONTROL_EXTENT from its position.
void TControl::ApplyBoundsToWidget() {
  if (!FWidget || !FParent) return;
  // Only the widget gets the shortened size; FWidth keeps the requested one. At left 32000 a width
  // of 1000 is sent as 767. A negative position counts as 0 here, so it does not lengthen the
  // allowance.
  const int width = std::min(FWidth, MAX_CONTROL_EXTENT - std::max(0, FLeft));
  const int height = std::min(FHeight, MAX_CONTROL_EXTENT - std::max(0, FTop));
  WS().SetChildBounds(FParent->ClientWidget(), FWidget, FLeft, FTop, width, height);
}

void TControl::SetVisible(bool v) {
  FVisible = v;
  if (FWidget) WS().SetVisible(FWidget, v);
}

bool TControl::IsVisibleOnScreen() const {
  for (const TControl* c = this; c; c = c->Parent())
    if (!c->Visible()) return false;
  return true;
}

void TControl::SetEnabled(bool v) {
  if (FEnabled == v) return;
  FEnabled = v;
  if (FWidget) WS().SetEnabled(FWidget, v);
  Invalidate();
}

bool TControl::IsEnabledUpToTop() const {
  for (const TControl* c = this; c; c = c->Parent())
    if (!c->Enabled()) return false;
  return true;
}

void TControl::SetCaption(const TUtf8Text& text) {
  // Unchanged text stops here, so overrides of RealSetText do not run for it.
  if (text == FCaption) return;
  RealSetText(text);
}

void TControl::SetAccessibleName(const TUtf8Text& name) {
  FGivenAccessibleName = name;
  WS().SetAccessibleName(FWidget, name);
}

void TControl::SetAccessibleRole(TAccessibleRole role) { WS().SetAccessibleRole(FWidget, role); }

void TControl::SetTooltip(const TUtf8Text& text) { WS().SetTooltip(FWidget, text); }

void TControl::SetAccessibleDescription(const TUtf8Text& description) {
  WS().SetAccessibleDescription(FWidget, description);
}

void TControl::SetAccessibleDescribedBy(const TControl& describer) {
  if (FWidget && describer.FWidget) WS().SetAccessibleDescribedBy(FWidget, describer.FWidget);
}

void TControl::SetAccessibleLive(TAccessibleLive live) { WS().SetAccessibleLive(FWidget, live); }

void TControl::RealSetText(const TUtf8Text& text) {
  FCaption = text;
  if (FAutoSize) AdjustSize();
}

void TControl::SetFont(const TFont& f) {
  FFont.Assign(f);
  FParentFont = false;
  FontChanged();
}

void TControl::SetParentFont(bool v) {
  FParentFont = v;
  ParentFontChanged();
}

void TControl::ParentFontChanged() {
  // A control with its own font ends the descent here: its children follow that font, which has
  // not changed.
  if (!FParentFont || !FParent) return;
  FFont.Assign(FParent->Font());
  FontChanged();
}

void TControl::FontChanged() {
  // With neither a name nor a positive size there is nothing to send, and the widget keeps the
  // font it has.
  if (FWidget && (!FFont.Name.empty() || FFont.Size > 0)) {
    const TPangoFontDescriptionPtr desc(FFont.CreateDescription());
    WS().SetFont(FWidget, desc.get());
  }
  if (FAutoSize) AdjustSize();
  Invalidate();
}

void TControl::SetColor(TColor c) {
  FColor = c;
  FParentColor = false;
  ColorChanged();
}

void TControl::SetParentColor(bool v) {
  FParentColor = v;
  ParentColorChanged();
}

void TControl::ParentColorChanged() {
  if (!FParentColor || !FParent) return;
  FColor = FParent->Color();
  ColorChanged();
}

void TControl::ColorChanged() { Invalidate(); }

// Climbs while the colour is clDefault and takes the first other colour it meets. If the whole
// chain is clDefault, the topmost control's GetDefaultColor decides, not that of the control first
// asked.
TColor TControl::GetRGBColorResolvingParent() const {
  if (FColor == clDefault) {
    if (FParent) return FParent->GetRGBColorResolvingParent();
    return ColorToRGB(GetDefaultColor());
  }
  return ColorToRGB(FColor);
}

void TControl::SetAutoSize(bool v) {
  FAutoSize = v;
  if (v) AdjustSize();
}

void TControl::CalculatePreferredSize(int&, int&, bool) {}

void TControl::AdjustSize() {
  // While a design is being read, the stored bounds stand.
  if (IsLoading()) return;
  int w = 0, h = 0;
  CalculatePreferredSize(w, h, true);
  // A preferred size of 0 by 24 turns a control of 100 by 20 into one of 100 by 24. The base
  // CalculatePreferredSize leaves both values at 0, which keeps the size as it is.
  SetBounds(FLeft, FTop, w > 0 ? w : FWidth, h > 0 ? h : FHeight);
}

void TControl::Invalidate() {
  if (FWidget) WS().Invalidate(FWidget);
}

void TControl::Click() {
  if (OnClick) OnClick(this);
}

// ---- TWinControl

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {}

TWinControl::~TWinControl() {
  // Cuts off focus events while this class's members still exist; TControl's destructor would do
  // it too late, after OnEnter, OnExit and the lists are gone.
  if (Widget()) WS().DisconnectHandlers(Widget(), this);
  // Children owned elsewhere stay alive; they only lose this parent. Not
  // through the virtual SetParent: a subclass's may throw, and a destructor
  // must not.
  while (!FControls.empty()) RemoveControl(FControls.back());
}

void TWinControl::SetWidgetWithClientArea(TWidgetHandle container) {
  // Created before SetWidget, so that a WidgetCreated override already finds ClientWidget set.
  FClientWidget = WS().CreateClientArea(container);
  SetWidget(container);
}

void TWinControl::HandleFocusChange(bool focused) {
  if (focused)
    DoEnter();
  else
    DoExit();
}

void TWinControl::WidgetCreated() { WS().ConnectFocusEvents(Widget(), this); }

void TWinControl::InsertControl(TControl* c) {
  FControls.push_back(c);
  // A new windowed child goes last in the Tab order.
  if (auto* wc = dynamic_cast<TWinControl*>(c)) FTabList.push_back(wc);
  if (c->Widget()) {
    WS().PutChild(FClientWidget, c->Widget(), c->Left(), c->Top());
    // Relies on SetParent having set FParent before calling here; without a parent
    // ApplyBoundsToWidget returns at once and the child would be placed but not sized.
    c->ApplyBoundsToWidget();
    if (c->Visible()) WS().SetVisible(c->Widget(), true);
  }
  UpdateFocusChain();
}

void TWinControl::RemoveControl(TControl* c) {
  FControls.erase(std::remove(FControls.begin(), FControls.end(), c), FControls.end());
  FTabList.erase(std::remove(FTabList.begin(), FTabList.end(), c), FTabList.end());
  if (c->Widget() && FClientWidget) WS().RemoveChild(FClientWidget, c->Widget());
  c->FParent = nullptr;
  // A container being destroyed loses all its children; the chain would
  // be rebuilt once per child for nothing.
  if (!IsDestroying()) UpdateFocusChain();
}

int TWinControl::TabOrder() const {
  if (!Parent()) return -1;
  const auto& list = Parent()->FTabList;
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void TWinControl::SetTabOrder(int v) {
  if (!Parent()) return;
  auto& list = Parent()->FTabList;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  // Clamped after the control has left the list, so the list's size is the last valid place.
  // Moving A in A, B, C to 5 leaves B, C, clamps 5 to 2 and gives B, C, A.
  v = std::clamp(v, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + v, this);
  Parent()->UpdateFocusChain();
}

void TWinControl::SetTabStop(bool v) {
  FTabStop = v;
  if (Parent()) Parent()->UpdateFocusChain();
}

void TWinControl::UpdateFocusChain() {
  if (!FClientWidget) return;
  std::vector<TWidgetHandle> chain;
  // A container that is no tab stop itself stays in the chain, so that the focus can still reach
  // the children inside it.
  for (TWinControl* c : FTabList)
    if (c->Widget() && (c->TabStop() || c->ClientWidget())) chain.push_back(c->Widget());
  WS().SetFocusChain(FClientWidget, chain);
}

bool TWinControl::CanFocus() const { return FocusWidget() && IsVisibleOnScreen() && IsEnabledUpToTop(); }

bool TWinControl::Focused() const {
  TWidgetHandle w = FocusWidget();
  return w && WS().HasFocus(w);
}

void TWinControl::SetFocus() {
  if (TWidgetHandle w = FocusWidget()) WS().SetFocus(w);
}

// Flattens the tree with each container ahead of its children, then searches from the place after
// `from`. With a panel P holding A and B, followed by C, the order is P, A, B, C: forward from A
// tries B first, while backward the list is reversed and A leads to P. The search does not wrap
// round, and a `from` outside this control's tree acts like null.
TWinControl* TWinControl::FindNextControl(TWinControl* from, bool forward) {
  std::vector<TWinControl*> order;
  std::function<void(TWinControl*)> collect = [&](TWinControl* p) {
    for (TWinControl* c : p->FTabList) {
      order.push_back(c);
      collect(c);
    }
  };
  collect(this);
  if (!forward) std::reverse(order.begin(), order.end());
  auto start = order.begin();
  if (from) {
    auto it = std::find(order.begin(), order.end(), from);
    if (it != order.end()) start = it + 1;
  }
  for (auto it = start; it != order.end(); ++it)
    if ((*it)->TabStop() && (*it)->CanFocus()) return *it;
  return nullptr;
}

void TWinControl::DoEnter() {
  if (OnEnter) OnEnter(this);
}

void TWinControl::DoExit() {
  if (OnExit) OnExit(this);
}

void TWinControl::FontChanged() {
  TControl::FontChanged();
  // Each child that follows its parent's font runs its own FontChanged, which carries the change
  // further down.
  for (TControl* c : FControls) c->ParentFontChanged();
}

void TWinControl::ColorChanged() {
  TControl::ColorChanged();
  for (TControl* c : FControls) c->ParentColorChanged();
}

void TControl::ChangeResolution(int fromDPI, int toDPI) {
  const auto scale = [&](int v) { return ScaleLength(v, fromDPI, toDPI); };
  FConstraints.SetMinWidth(scale(FConstraints.MinWidth()));
  FConstraints.SetMinHeight(scale(FConstraints.MinHeight()));
  int width = scale(FWidth), height = scale(FHeight);
  // Text does not grow exactly in step with the resolution: a control that
  // sizes itself to its text must not end up smaller than the text.
  if (FAutoSize) {
    int textWidth = 0, textHeight = 0;
    CalculatePreferredSize(textWidth, textHeight, true);
    width = std::max(width, textWidth);
    height = std::max(height, textHeight);
  }
  SetBounds(scale(FLeft), scale(FTop), width, height);
}

// Only widens, and never touches the height. With left 50, width 80 and maxRight 200, a preferred
// width of 100 keeps the right edge at 130 and moves left to 30. A preferred width of 150 would
// put left at -20, so it is held at 0 and the right edge moves to 150 instead.
void TControl::GrowToFitCaption(int maxRight) {
  int width = 0, height = 0;
  CalculatePreferredSize(width, height, true);
  width = std::min(width, std::max(FWidth, maxRight));
  if (width <= FWidth) return;
  const int right = FLeft + FWidth;
  const int left = std::clamp(right - width, 0, std::max(0, maxRight - width));
  SetBounds(left, FTop, width, FHeight);
}
