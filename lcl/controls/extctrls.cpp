/*
 * Builds the radio group, the check group and the image control on widgets of the toolkit layer.
 * SetItems makes a group's items through the subclass's CreateItemWidget and keeps their texts
 * beside them, index for index. Checked and enabled state is read from and written to the item
 * widgets, with no copy kept here. The free function ItemLine computes the place of one item's
 * line in the box.
 */
#include "lcl/controls/extctrls.h"

#include <algorithm>
#include <stdexcept>

#include "lcl/components/screen.h"
#include "lcl/controls/stdctrls.h"
#include "lcl/graphics/graphics.h"
#include "lcl/graphics/targetimages.h"
#include "lcl/port/interfacebase.h"

namespace {
// Items keep this many pixels from the frame's inner edges.
constexpr int ITEM_GROUP_SPACING = 6;

TWSItemGroup& WS() { return WidgetSet->WSItemGroup(); }
}  // namespace

// ---- TCustomItemGroup

TCustomItemGroup::TCustomItemGroup(TComponent* AOwner) : TWinControl(AOwner) {
  SetWidget(WS().Create(Screen->ScaleDesign(ITEM_GROUP_SPACING), FBox));
  SetTabStop(true);
  SetBounds(0, 0, 185, 105);
}

TCustomItemGroup::~TCustomItemGroup() = default;

void TCustomItemGroup::RealSetText(const TUtf8Text& text) {
  TWinControl::RealSetText(text);
  WidgetSet->WSGroupBox().SetCaption(Widget(), text);
}

void TCustomItemGroup::SetItems(const std::vector<std::string>& texts) {
  // The old widgets go before new ones are made, so checked and enabled state is not carried over,
  // even for a text found in both lists.
  for (TWidgetHandle w : FItems) WS().DestroyItem(w);
  FItems.clear();
  FItemTexts = texts;
  for (const std::string& t : texts) {
    TWidgetHandle item = CreateItemWidget(t);
    // Among the items already as the toolkit takes it in.
    FItems.push_back(item);
    WS().AddItem(FBox, item);
  }
}

// ---- TRadioGroup

TRadioGroup::TRadioGroup(TComponent* AOwner) : TCustomItemGroup(AOwner), FNoSelection(WS().CreateRadioAnchor()) {}

// The hidden button is not among FItems, so SetItems leaves it alone and it has to be destroyed
// here.
TRadioGroup::~TRadioGroup() { WidgetSet->WSControl().DestroyHandle(FNoSelection); }

TWidgetHandle TRadioGroup::CreateItemWidget(const std::string& text) {
  return WS().CreateRadioItem(FNoSelection, CaptionToMnemonicLabel(text), this);
}

// Both edges come from the same formula, so a line ends where the next begins and rounding leaves
// no gap. For a height of 50, spacing 6 and 3 items, inner is 38 and the edges fall at 0, 12, 25
// and 38: lines of 12, 13 and 13 pixels.
TRect ItemLine(int index, int count, TSize size, int spacing) {
  const int inner = std::max(0, size.cy - 2 * spacing);
  const int top = count > 0 ? index * inner / count : 0, bottom = count > 0 ? (index + 1) * inner / count : inner;
  return {spacing, spacing + top, spacing + std::max(1, size.cx - 2 * spacing),
          spacing + top + std::max(1, bottom - top)};
}

TWidgetHandle TRadioGroup::EntryItem() const {
  // A selected item is returned even when hidden or disabled; those tests apply only to the search
  // below.
  if (const int selected = ItemIndex(); selected >= 0) return ItemWidget(selected);
  TWSControl& ws = WidgetSet->WSControl();
  for (int i = 0; i < ItemCount(); ++i) {
    TWidgetHandle item = ItemWidget(i);
    if (ws.IsVisible(item) && ws.IsEnabledUpToTop(item)) return item;
  }
  return nullptr;
}

int TRadioGroup::ItemIndex() const {
  for (int i = 0; i < ItemCount(); ++i)
    if (WS().IsChecked(ItemWidget(i))) return i;
  return -1;
}

void TRadioGroup::SetItemIndex(int i) {
  // Checking one radio button unchecks the others in its group, so an index out of range clears
  // the selection: with 3 items, both -1 and 3 pick the hidden button.
  TWidgetHandle target = (i >= 0 && i < ItemCount()) ? ItemWidget(i) : FNoSelection;
  WS().SetChecked(target, true);
}

// ---- TCheckGroup

TCheckGroup::TCheckGroup(TComponent* AOwner) : TCustomItemGroup(AOwner) {}

TWidgetHandle TCheckGroup::CreateItemWidget(const std::string& text) {
  return WS().CreateCheckItem(CaptionToMnemonicLabel(text));
}

bool TCheckGroup::Checked(int i) const { return WS().IsChecked(ItemWidget(i)); }

void TCheckGroup::SetChecked(int i, bool v) { WS().SetChecked(ItemWidget(i), v); }

bool TCheckGroup::CheckEnabled(int i) const { return WidgetSet->WSControl().IsEnabled(ItemWidget(i)); }

void TCheckGroup::SetCheckEnabled(int i, bool v) { WidgetSet->WSControl().SetEnabled(ItemWidget(i), v); }

void TCheckGroup::ReadItemState(const std::vector<uint8_t>& data) {
  if (data.size() < 4) throw std::invalid_argument("check group item state too short");
  // The top byte is made unsigned first, because as an int a value of 128 or more would overflow
  // when shifted by 24.
  const uint32_t count = data[0] | (data[1] << 8) | (data[2] << 16) | (static_cast<uint32_t>(data[3]) << 24);
  if (data.size() - 4 < count) throw std::invalid_argument("check group item state too short");
  // Both length checks come before the first change, so a throw leaves the items as they were.
  // Surplus states are ignored and items without one keep theirs. The bytes 2 0 0 0 1 3 leave item
  // 0 checked but disabled, item 1 checked and enabled.
  for (uint32_t i = 0; i < count && static_cast<int>(i) < ItemCount(); ++i) {
    const uint8_t state = data[4 + i];
    SetChecked(static_cast<int>(i), (state & 1) != 0);
    SetCheckEnabled(static_cast<int>(i), (state & 2) != 0);
  }
}

// ---- TImage

TImage::TImage(TComponent* AOwner) : TControl(AOwner), FPicture(std::make_unique<TBitmap>()) {
  SetWidget(WidgetSet->WSImage().Create(this));
  SetBounds(0, 0, 90, 90);
}

void TImage::PaintTo(cairo_t* cr) const {
  SetSourceImage(cr, FPicture->Surface(), 0, 0);
  cairo_paint(cr);
}

// Defined here because the header only forward-declares TBitmap, and the unique_ptr needs the
// whole type to delete it.
TImage::~TImage() = default;

void TImage::LoadPictureFromResourceName(const std::string& name) {
  FPicture->LoadFromResourceName(name);
  Invalidate();
}
