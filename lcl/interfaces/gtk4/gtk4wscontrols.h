// The GTK 4 side of each kind of control.
#pragma once
#include <gtk/gtk.h>

#include <cstdint>

#include "lcl/port/wscontrols.h"
#include "lcl/support/lcltype.h"

// Drives GTK 4 widgets on behalf of the library's controls. The classes hold no fields: what must
// be remembered, such as a button's label, a radio item's group or a window's bounds, hangs on the
// widget as object data. Every Create returns a widget with a reference held for its control,
// which DestroyHandle gives back once the widget has left its window or parent. Signals meant for
// a control carry it as their data, and DisconnectHandlers finds them by that pointer.
class TGtk4WSControl final : public TWSControl {
 public:
  // The walk takes in every descendant and its event controllers; handlers of other controls on
  // nested widgets stay, as their data differs.
  void DisconnectHandlers(TWidgetHandle widget, TControl* control) override;
  void DestroyHandle(TWidgetHandle widget) override;
  void SetVisible(TWidgetHandle widget, bool visible) override;
  bool IsVisible(TWidgetHandle widget) override;
  void SetEnabled(TWidgetHandle widget, bool enabled) override;
  bool IsEnabled(TWidgetHandle widget) override;
  bool IsEnabledUpToTop(TWidgetHandle widget) override;
  void SetFont(TWidgetHandle widget, const PangoFontDescription* font) override;
  void Invalidate(TWidgetHandle widget) override;
  void SetAccessibleName(TWidgetHandle widget, const TUtf8Text& name) override;
  void SetAccessibleRole(TWidgetHandle widget, TAccessibleRole role) override;
  void SetAccessibleDescription(TWidgetHandle widget, const TUtf8Text& description) override;
  void SetAccessibleDescribedBy(TWidgetHandle widget, TWidgetHandle describer) override;
  bool TellsAccessibleDescribedBy() override { return true; }
  void SetTooltip(TWidgetHandle widget, const TUtf8Text& text) override;
  // A window's size is applied again here, since an earlier SetBounds found no inside to carry the
  // size request.
  TWidgetHandle CreateClientArea(TWidgetHandle container) override;
  void PutChild(TWidgetHandle clientArea, TWidgetHandle child, int left, int top) override;
  void RemoveChild(TWidgetHandle clientArea, TWidgetHandle child) override;
  void SetChildBounds(TWidgetHandle clientArea, TWidgetHandle child, int left, int top, int width, int height) override;
  void SetFocusChain(TWidgetHandle clientArea, const std::vector<TWidgetHandle>& chain) override;
  void ConnectFocusEvents(TWidgetHandle widget, TWinControl* control) override;
  bool HasFocus(TWidgetHandle widget) override;
  void SetFocus(TWidgetHandle widget) override;
};

class TGtk4WSButton final : public TWSButton {
 public:
  TWidgetHandle Create(TButton* button) override;
  void SetLabel(TWidgetHandle button, const TUtf8Text& label) override;
  // True changes nothing here: GrabDefault makes the default, and false clears it only while this
  // button holds it.
  void SetDefault(TWidgetHandle button, bool isDefault) override;
  void GrabDefault(TWidgetHandle button) override;
  // A null image leaves the button as it is. On a second call the label moves out of the old box,
  // kept alive meanwhile by an extra reference.
  void SetImage(TWidgetHandle button, GdkPixbuf* image) override;
  TSize PreferredSize(TWidgetHandle button) override;
};

class TGtk4WSLabel final : public TWSLabel {
 public:
  TWidgetHandle Create() override;
  void SetText(TWidgetHandle label, const TUtf8Text& mnemonicText) override;
  TSize PreferredSize(TWidgetHandle label) override;
};

class TGtk4WSEdit final : public TWSEdit {
 public:
  TWidgetHandle Create(TEdit* edit) override;
  std::string GetText(TWidgetHandle edit) override;
  void SetText(TWidgetHandle edit, const TUtf8Text& text) override;
};

class TGtk4WSGroupBox final : public TWSGroupBox {
 public:
  TWidgetHandle Create() override;
  void SetCaption(TWidgetHandle frame, const TUtf8Text& caption) override;
};

class TGtk4WSItemGroup final : public TWSItemGroup {
 public:
  TWidgetHandle Create(int spacing, TWidgetHandle& box) override;
  void AddItem(TWidgetHandle box, TWidgetHandle item) override;
  void DestroyItem(TWidgetHandle item) override;
  // The anchor starts checked and shares the items' group, so that no item need be checked;
  // checking one unchecks it.
  TWidgetHandle CreateRadioAnchor() override;
  TWidgetHandle CreateRadioItem(TWidgetHandle anchor, const TUtf8Text& mnemonicText, TRadioGroup* group) override;
  TWidgetHandle CreateCheckItem(const TUtf8Text& mnemonicText) override;
  bool IsChecked(TWidgetHandle item) override;
  void SetChecked(TWidgetHandle item, bool checked) override;
};

class TGtk4WSImage final : public TWSImage {
 public:
  TWidgetHandle Create(TImage* image) override;
};

class TGtk4WSCustomControl final : public TWSCustomControl {
 public:
  TWidgetHandle Create(TCustomControl* control) override;
  void Detach(TWidgetHandle widget) override;
  void NotifyAccessibleNameChanged(TWidgetHandle widget) override;
  void NotifyAccessibleStateChanged(TWidgetHandle widget, TAccessibleState state, bool value) override;
};

class TGtk4WSForm final : public TWSForm {
 public:
  TWidgetHandle Create() override;
  void Attach(TWidgetHandle window, TForm* form) override;
  void SetTitle(TWidgetHandle window, const TUtf8Text& title) override;
  void SetDialogFrame(TWidgetHandle window, bool dialog) override;
  // Sizes below 1 are stored as 1, since ApplyWindowSize skips a window whose stored size is 0. A
  // window not yet realized is moved later, from the stored position.
  void SetBounds(TWidgetHandle window, int left, int top, int width, int height) override;
  // An origin of (100, 50) and a size of 300 by 200 give {100, 50, 400, 250}. On false, bounds is
  // left untouched.
  bool GetShownBounds(TWidgetHandle window, TRect& bounds) override;
  TSize ScreenSize(TWidgetHandle window) override;
  void SetTransientFor(TWidgetHandle window, TWidgetHandle parent) override;
  void SetModal(TWidgetHandle window, bool modal) override;
  void Present(TWidgetHandle window) override;
};
