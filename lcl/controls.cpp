/*
 * Keeps a tree of controls in step with GTK 2 widgets. A control stores its own bounds, font,
 * colour and flags, and passes them on once it has a widget. SetBounds applies the limits before
 * ApplyBoundsToWidget reaches the toolkit. SetParent, InsertControl and RemoveControl change the
 * parent pointer and the child lists together, and font and colour changes run down to the
 * children that follow their parent. A parent's tab list drives both GTK's focus chain and
 * FindNextControl.
 */
#include "lcl/controls.h"

#include <algorithm>
#include <functional>
#include <memory>

#include "lcl/ownedhandle.h"
#include "lcl/guardedsignal.h"
#include "lcl/interfaces/gtk2/gtk2accessible.h"
#include "lcl/sysutils.h"

namespace {

int ClampExtent(int v) { return std::clamp(v, 0, MAX_CONTROL_EXTENT); }

// Drops the handlers whose user data is the given control, from the widget and all its
// descendants; gtk_container_forall also reaches a composite widget's internal children.
// Destructors call this before touching the widget, so that signals emitted during teardown cannot
// reach a dying object.
void DisconnectTree(GtkWidget* w, gpointer data) {
  g_signal_handlers_disconnect_matched(w, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, data);
  if (GTK_IS_CONTAINER(w))
    gtk_container_forall(GTK_CONTAINER(w), [](GtkWidget* child, gpointer d) { DisconnectTree(child, d); }, data);
}

}  // namespace

// ---- TSizeConstraints

void TSizeConstraints::SetMinWidth(int v) {
  FMinWidth = std::max(0, v);
  // Only ever grows the control: at width 40 a new minimum of 60 gives 60, while a lower minimum
  // leaves the width alone.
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
    DisconnectTree(FWidget, this);
    // Leaving the parent drops the container's reference; the one taken in SetWidget keeps the
    // widget valid for the two calls below.
    if (FParent) FParent->RemoveControl(this);
    gtk_widget_destroy(FWidget);
    g_object_unref(FWidget);
    FWidget = nullptr;
  } else if (FParent) {
    FParent->RemoveControl(this);
  }
  FParent = nullptr;
}

void TControl::SetWidget(GtkWidget* w) {
  // Sinks a new widget's floating reference, or adds one to a widget already owned: either way the
  // control holds a strong reference until its destructor.
  FWidget = GTK_WIDGET(g_object_ref_sink(w));
  WidgetCreated();
}

void TControl::SetParent(TWinControl* AParent) {
  if (AParent == FParent) return;
  // Checked before the old parent is left, so a throw changes nothing. A null parent passes and
  // simply detaches the control.
  if (AParent && !AParent->ClientWidget())
    throw EInvalidOperation("Control '" + Name() + "' cannot have '" + AParent->Name() + "' as parent");
  if (FParent) FParent->RemoveControl(this);
  FParent = AParent;
  if (FParent) {
    FParent->InsertControl(this);
    ParentFontChanged();
    ParentColorChanged();
    // Needed for a control with a font of its own, for which ParentFontChanged returns before
    // measuring.
    if (FAutoSize) AdjustSize();
  }
}

void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  FLeft = ALeft;
  FTop = ATop;
  // The minimum comes before the clamp, so MAX_CONTROL_EXTENT wins over a larger minimum.
  FWidth = ClampExtent(std::max(AWidth, FConstraints.MinWidth()));
  FHeight = ClampExtent(std::max(AHeight, FConstraints.MinHeight()));
  ApplyBoundsToWidget();
}

namespace {

bool PlacedAt(GtkFixed* fixed, GtkWidget* child, int x, int y) {
  for (GList* l = fixed->children; l; l = l->next) {
    const auto* placed = static_cast<const GtkFixedChild*>(l->data);
    if (placed->widget == child) return placed->x == x && placed->y == y;
  }
  return false;
}

}  // namespace

// The parent's window must stay within what X can map, so a control never
// asks for more than reaches MAX_CONTROL_EXTENT from its position.
// Controls are placed one property at a time, and every move or size request
// makes the toolkit lay the window out again even when nothing changed: so
// only what changed is passed on.
void TControl::ApplyBoundsToWidget() {
  // Without a widget or parent the bounds just stay in the fields; InsertControl applies them
  // later.
  if (!FWidget || !FParent) return;
  GtkFixed* fixed = GTK_FIXED(FParent->ClientWidget());
  if (!PlacedAt(fixed, FWidget, FLeft, FTop)) gtk_fixed_move(fixed, FWidget, FLeft, FTop);
  // Only the request is cut, not FWidth: a control 300 wide, placed 100 short of
  // MAX_CONTROL_EXTENT, keeps 300 but requests 100. A negative position counts as 0 and so does
  // not raise the limit.
  const int width = std::min(FWidth, MAX_CONTROL_EXTENT - std::max(0, FLeft));
  const int height = std::min(FHeight, MAX_CONTROL_EXTENT - std::max(0, FTop));
  int requestedWidth = 0, requestedHeight = 0;
  gtk_widget_get_size_request(FWidget, &requestedWidth, &requestedHeight);
  if (requestedWidth != width || requestedHeight != height) gtk_widget_set_size_request(FWidget, width, height);
}

void TControl::SetVisible(bool v) {
  FVisible = v;
  if (!FWidget) return;
  if (v)
    gtk_widget_show(FWidget);
  else
    gtk_widget_hide(FWidget);
}

bool TControl::IsVisibleOnScreen() const {
  for (const TControl* c = this; c; c = c->Parent())
    if (!c->Visible()) return false;
  return true;
}

void TControl::SetEnabled(bool v) {
  if (FEnabled == v) return;
  FEnabled = v;
  if (FWidget) gtk_widget_set_sensitive(FWidget, v);
  Invalidate();
}

bool TControl::IsEnabledUpToTop() const {
  for (const TControl* c = this; c; c = c->Parent())
    if (!c->Enabled()) return false;
  return true;
}

void TControl::SetCaption(const std::string& text) {
  if (text == FCaption) return;
  RealSetText(text);
}

void TControl::SetAccessibleName(const std::string& name) { ::SetAccessibleName(FWidget, name); }

void TControl::SetAccessibleRole(AtkRole role) { ::SetAccessibleRole(FWidget, role); }

void TControl::RealSetText(const std::string& text) {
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
  if (!FParentFont || !FParent) return;
  FFont.Assign(FParent->Font());
  FontChanged();
}

void TControl::FontChanged() {
  // A font with neither name nor size leaves the widget the font it has.
  if (FWidget && (!FFont.Name.empty() || FFont.Size > 0)) {
    const TPangoFontDescriptionPtr desc(FFont.CreateDescription());
    gtk_widget_modify_font(FWidget, desc.get());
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

TColor TControl::GetRGBColorResolvingParent() const {
  // Climbs until a control has a colour of its own. If none has, the topmost control's default is
  // used, not the one of the control first asked.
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
  if (IsLoading()) return;
  // A dimension left at 0 means no preference and keeps its present size: a preferred 80 by 0
  // turns 50 by 20 into 80 by 20.
  int w = 0, h = 0;
  CalculatePreferredSize(w, h, true);
  SetBounds(FLeft, FTop, w > 0 ? w : FWidth, h > 0 ? h : FHeight);
}

void TControl::Invalidate() {
  if (FWidget) gtk_widget_queue_draw(FWidget);
}

void TControl::Click() {
  if (OnClick) OnClick(this);
}

// ---- TWinControl

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {}

TWinControl::~TWinControl() {
  // The focus handlers cast to TWinControl, so they must go while this part of the object still
  // exists; ~TControl would be too late.
  if (Widget()) DisconnectTree(Widget(), this);
  // Children owned elsewhere stay alive; they only lose this parent. Not
  // through the virtual SetParent: a subclass's may throw, and a destructor
  // must not.
  while (!FControls.empty()) RemoveControl(FControls.back());
}

void TWinControl::SetWidgetWithClientArea(GtkWidget* container) {
  FClientWidget = gtk_fixed_new();
  gtk_container_add(GTK_CONTAINER(container), FClientWidget);
  gtk_widget_show(FClientWidget);
  SetWidget(container);
}

gboolean TWinControl::OnFocusIn(GtkWidget*, GdkEvent*, gpointer self) {
  static_cast<TWinControl*>(self)->DoEnter();
  return FALSE;
}

gboolean TWinControl::OnFocusOut(GtkWidget*, GdkEvent*, gpointer self) {
  static_cast<TWinControl*>(self)->DoExit();
  return FALSE;
}

void TWinControl::WidgetCreated() {
  GtkWidget* w = Widget();
  ConnectSignal<&TWinControl::OnFocusIn>(w, "focus-in-event", this);
  ConnectSignal<&TWinControl::OnFocusOut>(w, "focus-out-event", this);
}

void TWinControl::InsertControl(TControl* c) {
  FControls.push_back(c);
  if (auto* wc = dynamic_cast<TWinControl*>(c)) FTabList.push_back(wc);
  if (c->Widget()) {
    gtk_fixed_put(GTK_FIXED(FClientWidget), c->Widget(), c->Left(), c->Top());
    // Relies on SetParent having set FParent already; otherwise this would return without passing
    // on the size.
    c->ApplyBoundsToWidget();
    if (c->Visible()) gtk_widget_show(c->Widget());
  }
  UpdateFocusChain();
}

void TWinControl::RemoveControl(TControl* c) {
  FControls.erase(std::remove(FControls.begin(), FControls.end(), c), FControls.end());
  FTabList.erase(std::remove(FTabList.begin(), FTabList.end(), c), FTabList.end());
  // Only the container's reference goes; the control's own keeps the widget alive, ready for
  // another parent.
  if (c->Widget() && FClientWidget && gtk_widget_get_parent(c->Widget()) == FClientWidget)
    gtk_container_remove(GTK_CONTAINER(FClientWidget), c->Widget());
  // Keeps the child's destructor from calling back into a parent that may be gone by then.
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
  // Taken out first, so the position counts among the others: with A, B, C, moving A to 1 gives B,
  // A, C, and moving it to 9 is clamped to 2 and gives B, C, A.
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  v = std::clamp(v, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + v, this);
  Parent()->UpdateFocusChain();
}

void TWinControl::SetTabStop(bool v) {
  FTabStop = v;
  if (Parent()) Parent()->UpdateFocusChain();
}

void TWinControl::UpdateFocusChain() {
  if (!FClientWidget || !GTK_IS_CONTAINER(FClientWidget)) return;
  GList* chain = nullptr;
  // Containers join the chain even without a tab stop, since GTK reaches the controls inside them
  // only through it. GTK copies the list, so this one is freed on return.
  for (TWinControl* c : FTabList)
    if (c->Widget() && (c->TabStop() || c->ClientWidget())) chain = g_list_append(chain, c->Widget());
  const TGListPtr owned(chain);
  gtk_container_set_focus_chain(GTK_CONTAINER(FClientWidget), chain);
}

bool TWinControl::CanFocus() const { return FocusWidget() && IsVisibleOnScreen() && IsEnabledUpToTop(); }

bool TWinControl::Focused() const {
  GtkWidget* w = FocusWidget();
  return w && gtk_widget_has_focus(w);
}

void TWinControl::SetFocus() {
  if (GtkWidget* w = FocusWidget()) gtk_widget_grab_focus(w);
}

TWinControl* TWinControl::FindNextControl(TWinControl* from, bool forward) {
  // Flattens the whole subtree in tab order, each container just before its contents, so a
  // container that is skipped still offers its children. The search does not wrap: with A, P, P1,
  // B, going on from P tries P1 first, and from B gives null. A null or unknown starting control
  // begins at the front.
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
  // A child with its own font ignores the call, which also shields the controls inside it.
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
    // Starting at 0 lets a control without a preferred size keep the scaled one.
    int textWidth = 0, textHeight = 0;
    CalculatePreferredSize(textWidth, textHeight, true);
    width = std::max(width, textWidth);
    height = std::max(height, textHeight);
  }
  SetBounds(scale(FLeft), scale(FTop), width, height);
}
