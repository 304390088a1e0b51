// Radio group, check group and image control.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "lcl/components/controls.h"

// A captioned frame whose items fill its client area evenly, one per line.
class TCustomItemGroup : public TWinControl {
 public:
  explicit TCustomItemGroup(TComponent* AOwner);
  ~TCustomItemGroup() override;
  int ItemCount() const { return static_cast<int>(FItems.size()); }
  const std::string& Items(int i) const { return FItemTexts.at(i); }
  void SetItems(const std::vector<std::string>& texts);

 protected:
  void RealSetText(const TUtf8Text& text) override;
  virtual TWidgetHandle CreateItemWidget(const std::string& text) = 0;
  TWidgetHandle ItemWidget(int i) const { return FItems.at(i); }

 private:
  TWidgetHandle FBox = nullptr;
  std::vector<TWidgetHandle> FItems;
  std::vector<std::string> FItemTexts;
};

// Where item `index` of `count` goes in an item group's box of `size`: one
// item per line, `spacing` pixels in from every side, the lines sharing
// the height and differing by at most one pixel; never less than a pixel
// each way.
TRect ItemLine(int index, int count, TSize size, int spacing);

// Item index -1 means no item is selected. A toolkit radio group always has
// an active member, so a hidden radio button holds that state.
class TRadioGroup : public TCustomItemGroup {
 public:
  explicit TRadioGroup(TComponent* AOwner);
  ~TRadioGroup() override;
  int ItemIndex() const;
  void SetItemIndex(int i);
  // The item the keyboard focus enters the group at: the selected one,
  // else the first that shows and is enabled; null for none.
  TWidgetHandle EntryItem() const;

 protected:
  TWidgetHandle CreateItemWidget(const std::string& text) override;

 private:
  TWidgetHandle FNoSelection;
};

class TCheckGroup : public TCustomItemGroup {
 public:
  explicit TCheckGroup(TComponent* AOwner);
  bool Checked(int i) const;
  void SetChecked(int i, bool v);
  bool CheckEnabled(int i) const;
  void SetCheckEnabled(int i, bool v);
  // The stored item state: a 32-bit little-endian count followed by one byte
  // per item, bit 0 checked, bit 1 check box enabled.
  void ReadItemState(const std::vector<uint8_t>& data);

 protected:
  TWidgetHandle CreateItemWidget(const std::string& text) override;
};

class TBitmap;

// Shows a picture unscaled at its top-left corner.
class TImage : public TControl {
 public:
  explicit TImage(TComponent* AOwner);
  ~TImage() override;
  TBitmap& Picture() { return *FPicture; }
  // Loads the picture from an embedded image by name and repaints.
  void LoadPictureFromResourceName(const std::string& name);

  bool Stretch = false;
  bool Center = false;
  bool Proportional = false;
  bool Transparent = false;

  // Paints the picture at the top-left corner of `cr` (the toolkit's paint).
  void PaintTo(cairo_t* cr) const;

 private:
  std::unique_ptr<TBitmap> FPicture;
};
