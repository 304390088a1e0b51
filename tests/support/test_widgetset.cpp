/*
 * Keeps what the library sets on a widget in a TNativeWidget record and answers later queries from
 * that record; calls with nothing to record have empty bodies. A call arrives through one of the
 * WS accessors at the end, which hands out the matching object from TKinds; these objects hold no
 * data, so the state lives in the records passed as handles. Children owns records, while Parent
 * and Group only point. A record from NewWidget therefore lives until DestroyHandle, unless
 * AddItem gives it to a box; from then on it goes with DestroyItem or with the box.
 */
#include "support/test_widgetset.h"

#include <glib.h>

#include <algorithm>

namespace {

// Widgets the library owns are freed by DestroyHandle; widgets that live
// inside others (client areas, items) belong to their container.
TWidgetHandle NewWidget() { return new TNativeWidget; }  // freed by DestroyHandle

// The container's Children owns the new record, so it must not be given to DestroyHandle as well.
// The returned pointer stays valid when more children are added, since a growing vector moves the
// unique_ptrs and not the records they point to.
TWidgetHandle NewChild(TWidgetHandle container) {
  container->Children.push_back(std::make_unique<TNativeWidget>());
  TNativeWidget* child = container->Children.back().get();
  child->Parent = container;
  return child;
}

class TControlKind final : public TWSControl {
 public:
  void DisconnectHandlers(TWidgetHandle, TControl*) override {}
  // Also frees what Children owns, such as a client area or an item box. Controls placed with
  // PutChild are not in that list and need their own call.
  void DestroyHandle(TWidgetHandle widget) override { delete widget; }
  void SetVisible(TWidgetHandle widget, bool visible) override { widget->Visible = visible; }
  bool IsVisible(TWidgetHandle widget) override { return widget->Visible; }
  void SetEnabled(TWidgetHandle widget, bool enabled) override { widget->Enabled = enabled; }
  bool IsEnabled(TWidgetHandle widget) override { return widget->Enabled; }
  // Walks the Parent links from the widget itself upwards; one disabled ancestor is enough for
  // false. With an enabled button in a disabled group box, IsEnabled gives true and this gives
  // false.
  bool IsEnabledUpToTop(TWidgetHandle widget) override {
    for (TNativeWidget* w = widget; w; w = w->Parent)
      if (!w->Enabled) return false;
    return true;
  }
  void SetFont(TWidgetHandle, const PangoFontDescription*) override {}
  void Invalidate(TWidgetHandle) override {}
  void SetAccessibleName(TWidgetHandle, const TUtf8Text&) override {}
  void SetAccessibleRole(TWidgetHandle, TAccessibleRole) override {}
  void SetAccessibleDescription(TWidgetHandle, const TUtf8Text&) override {}
  void SetAccessibleLive(TWidgetHandle, TAccessibleLive) override {}
  void SetTooltip(TWidgetHandle, const TUtf8Text&) override {}
  // A client area starts visible, unlike other new records, whose Visible is false until
  // SetVisible.
  TWidgetHandle CreateClientArea(TWidgetHandle container) override {
    TWidgetHandle area = NewChild(container);
    area->Visible = true;
    return area;
  }
  // Links the child to its parent without adding it to Children, so ownership does not change. The
  // child keeps its size and only moves: bounds of 30 by 10 put at (5, 7) become {5, 7, 35, 17}.
  void PutChild(TWidgetHandle clientArea, TWidgetHandle child, int left, int top) override {
    child->Parent = clientArea;
    child->Bounds = TRect{left, top, left + child->Bounds.Width(), top + child->Bounds.Height()};
  }
  void RemoveChild(TWidgetHandle clientArea, TWidgetHandle child) override {
    // A child that has meanwhile been put into another area keeps its new parent.
    if (child->Parent == clientArea) child->Parent = nullptr;
  }
  // Takes a size, but Bounds holds edges: left 5 and width 30 give a right edge of 35.
  void SetChildBounds(TWidgetHandle, TWidgetHandle child, int left, int top, int width, int height) override {
    child->Bounds = TRect{left, top, left + width, top + height};
  }
  void SetFocusChain(TWidgetHandle, const std::vector<TWidgetHandle>&) override {}
  void ConnectFocusEvents(TWidgetHandle, TWinControl*) override {}
  bool HasFocus(TWidgetHandle widget) override { return widget->Focused; }
  void SetFocus(TWidgetHandle widget) override { widget->Focused = true; }
};

class TButtonKind final : public TWSButton {
 public:
  TWidgetHandle Create(TButton*) override { return NewWidget(); }
  void SetLabel(TWidgetHandle button, const TUtf8Text& label) override { button->Text = label; }
  void SetDefault(TWidgetHandle, bool) override {}
  void GrabDefault(TWidgetHandle) override {}
  // False tells the caller that no stock image was set.
  bool SetStockImage(TWidgetHandle, const std::string&) override { return false; }
  void SetImage(TWidgetHandle, GdkPixbuf*) override {}
  // Width is the byte count of the label, so "Save" measures 4 by 10 and a two-byte character
  // counts twice. Tests can work out sizes without a font.
  TSize PreferredSize(TWidgetHandle button) override { return TSize{static_cast<int>(button->Text.size()), 10}; }
};

class TLabelKind final : public TWSLabel {
 public:
  TWidgetHandle Create() override { return NewWidget(); }
  void SetText(TWidgetHandle label, const TUtf8Text& text) override { label->Text = text; }
  // One pixel per byte and a line of ten: enough to tell longer from shorter.
  TSize PreferredSize(TWidgetHandle label) override { return TSize{static_cast<int>(label->Text.size()), 10}; }
};

class TEditKind final : public TWSEdit {
 public:
  TWidgetHandle Create(TEdit*) override { return NewWidget(); }
  std::string GetText(TWidgetHandle edit) override { return edit->Text; }
  void SetText(TWidgetHandle edit, const TUtf8Text& text) override { edit->Text = text; }
};

class TGroupBoxKind final : public TWSGroupBox {
 public:
  TWidgetHandle Create() override { return NewWidget(); }
  void SetCaption(TWidgetHandle frame, const TUtf8Text& caption) override { frame->Text = caption; }
};

// Radio and check items share this class and differ by Group: a radio item points to its anchor, a
// check item has none. The anchor is never placed in a box, and SetChecked recognises it by its
// null Parent.
class TItemGroupKind final : public TWSItemGroup {
 public:
  TWidgetHandle Create(int, TWidgetHandle& box) override {
    TWidgetHandle frame = NewWidget();
    // The frame owns the box and the box will own the items, so destroying the returned frame
    // frees all of them.
    box = NewChild(frame);
    return frame;
  }
  // Takes ownership of the item, which from here on is freed by DestroyItem or with the box, not
  // by DestroyHandle.
  void AddItem(TWidgetHandle box, TWidgetHandle item) override {
    box->Children.emplace_back(item);
    item->Parent = box;
    item->Visible = true;
    // Lets the anchor find its items: UncheckGroup goes from the anchor to this box. Check items
    // have no Group and skip this.
    if (item->Group) item->Group->Group = box;
  }
  // Erasing the unique_ptr frees the record. The item must have been placed by AddItem, because
  // both its Parent and its entry in Children are used without a test.
  void DestroyItem(TWidgetHandle item) override {
    auto& siblings = item->Parent->Children;
    siblings.erase(std::find_if(siblings.begin(), siblings.end(), [&](const auto& c) { return c.get() == item; }));
  }
  TWidgetHandle CreateRadioAnchor() override {
    TWidgetHandle anchor = NewWidget();
    // The hidden anchor starts checked, which stands for a group with no visible item chosen.
    anchor->Checked = true;
    return anchor;
  }
  // A radio item joins the anchor's group: checking one unchecks the rest.
  TWidgetHandle CreateRadioItem(TWidgetHandle anchor, const TUtf8Text& text, TRadioGroup*) override {
    TWidgetHandle item = NewWidget();
    item->Text = text;
    item->Group = anchor;
    return item;
  }
  TWidgetHandle CreateCheckItem(const TUtf8Text& text) override {
    TWidgetHandle item = NewWidget();
    item->Text = text;
    return item;
  }
  bool IsChecked(TWidgetHandle item) override { return item->Checked; }
  void SetChecked(TWidgetHandle item, bool checked) override {
    // A placed item with a group is a radio item; one without a place, the anchor.
    if (checked) UncheckGroup(item->Parent ? item->Group : item);
    // Must come after UncheckGroup, which clears the whole group including this item. With A
    // checked, checking B first clears the anchor, A and B, then sets B. Unchecking changes this
    // item alone and does not check the anchor again.
    item->Checked = checked;
  }

 private:
  // Clears the anchor and those items of its box that name it as their Group. Null, as passed for
  // a placed check item, does nothing, so check items stay independent of each other. An anchor
  // without items has no box yet, and only its own mark is cleared.
  static void UncheckGroup(TNativeWidget* anchor) {
    if (!anchor) return;
    anchor->Checked = false;
    if (TNativeWidget* box = anchor->Group)
      for (const auto& c : box->Children)
        if (c->Group == anchor) c->Checked = false;
  }
};

class TImageKind final : public TWSImage {
 public:
  TWidgetHandle Create(TImage*) override { return NewWidget(); }
};

class TCustomControlKind final : public TWSCustomControl {
 public:
  TWidgetHandle Create(TCustomControl*) override { return NewWidget(); }
  void Detach(TWidgetHandle) override {}
  void NotifyAccessibleNameChanged(TWidgetHandle) override {}
  void NotifyAccessibleStateChanged(TWidgetHandle, TAccessibleState, bool) override {}
};

class TFormKind final : public TWSForm {
 public:
  TWidgetHandle Create() override { return NewWidget(); }
  void Attach(TWidgetHandle, TForm*) override {}
  void Unrealize(TWidgetHandle) override {}
  void SetTitle(TWidgetHandle window, const TUtf8Text& title) override { window->Text = title; }
  void SetKeepAbove(TWidgetHandle, bool) override {}
  void SetDialogFrame(TWidgetHandle, bool) override {}
  void SetBounds(TWidgetHandle window, int left, int top, int width, int height) override {
    window->Bounds = TRect{left, top, left + width, top + height};
  }
  // A hidden window has no shown bounds: the result is false and the caller's rectangle is left as
  // it was.
  bool GetShownBounds(TWidgetHandle window, TRect& bounds) override {
    if (!window->Visible) return false;
    bounds = window->Bounds;
    return true;
  }
  // The same 1280 by 1024 that GetWorkArea reports, so the work area fills the screen.
  TSize ScreenSize(TWidgetHandle) override { return TSize{1280, 1024}; }
  void SetTransientFor(TWidgetHandle, TWidgetHandle) override {}
  void SetModal(TWidgetHandle, bool) override {}
  void Present(TWidgetHandle) override {}
};

}  // namespace

// One object per kind, living as long as the widgetset; references from the accessors are valid
// for that time only.
struct TTestWidgetSet::TKinds {
  TControlKind Control;
  TButtonKind Button;
  TLabelKind Label;
  TEditKind Edit;
  TGroupBoxKind GroupBox;
  TItemGroupKind ItemGroup;
  TImageKind Image;
  TCustomControlKind CustomControl;
  TFormKind Form;
};

TTestWidgetSet::TTestWidgetSet() : FKinds(std::make_unique<TKinds>()) {}
// Defined here, where TKinds is complete, because unique_ptr needs the full type to delete it.
TTestWidgetSet::~TTestWidgetSet() = default;

// A new group on each call, without entries, so it adds no command line options.
GOptionGroup* TTestWidgetSet::ToolkitOptionGroup() { return g_option_group_new("test", "", "", nullptr, nullptr); }

TWSControl& TTestWidgetSet::WSControl() { return FKinds->Control; }
TWSButton& TTestWidgetSet::WSButton() { return FKinds->Button; }
TWSLabel& TTestWidgetSet::WSLabel() { return FKinds->Label; }
TWSEdit& TTestWidgetSet::WSEdit() { return FKinds->Edit; }
TWSGroupBox& TTestWidgetSet::WSGroupBox() { return FKinds->GroupBox; }
TWSItemGroup& TTestWidgetSet::WSItemGroup() { return FKinds->ItemGroup; }
TWSImage& TTestWidgetSet::WSImage() { return FKinds->Image; }
TWSCustomControl& TTestWidgetSet::WSCustomControl() { return FKinds->CustomControl; }
TWSForm& TTestWidgetSet::WSForm() { return FKinds->Form; }
