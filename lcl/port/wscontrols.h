// The toolkit side of each kind of control: what a control asks of the
// widget behind it. The active toolkit layer (WidgetSet) hands out one object
// per kind; controls only ever hold the widget's handle. The layer reports
// the user's input back to the control through the control's public Handle*
// operations and its events. What a toolkit may lack (accessibility, fonts
// of its own, stock images, window manager hints) has a default that does
// without it, so a new layer starts from the operations left pure.
#pragma once
#include <cairo.h>
#include <pango/pango.h>

#include <cstdint>
#include <string>
#include <vector>

#include "lcl/port/accessibility.h"
#include "lcl/port/widgethandle.h"
#include "lcl/support/lcltype.h"
#include "lcl/text/utf8text.h"

class TButton;
class TControl;
class TCustomControl;
class TEdit;
class TForm;
class TImage;
class TRadioGroup;
class TWinControl;

typedef struct _GdkPixbuf GdkPixbuf;

// What every control's widget does, and the client area of a control that
// holds others (its children are placed in it at pixel positions).
class TWSControl {
 public:
  virtual ~TWSControl() = default;

  // Disconnects every handler the layer connected for `control`, in the
  // widget and all its children.
  virtual void DisconnectHandlers(TWidgetHandle widget, TControl* control) = 0;
  // Destroys the widget and gives up the control's reference to it.
  virtual void DestroyHandle(TWidgetHandle widget) = 0;
  virtual void SetVisible(TWidgetHandle widget, bool visible) = 0;
  // Whether the widget itself is shown (not its parents).
  virtual bool IsVisible(TWidgetHandle widget) = 0;
  virtual void SetEnabled(TWidgetHandle widget, bool enabled) = 0;
  // Whether the widget itself takes input.
  virtual bool IsEnabled(TWidgetHandle widget) = 0;
  // Enabled, and every parent too.
  virtual bool IsEnabledUpToTop(TWidgetHandle widget) = 0;
  virtual void SetFont(TWidgetHandle /*widget*/, const PangoFontDescription* /*font*/) {}
  virtual void Invalidate(TWidgetHandle widget) = 0;
  virtual void SetAccessibleName(TWidgetHandle /*widget*/, const TUtf8Text& /*name*/) {}
  virtual void SetAccessibleRole(TWidgetHandle /*widget*/, TAccessibleRole /*role*/) {}
  // Read after the name: what kind of thing it is, in words for people.
  virtual void SetAccessibleDescription(TWidgetHandle /*widget*/, const TUtf8Text& /*description*/) {}
  // The widget's description is what `describer` shows; screen readers then
  // read it once, as the description, and not again as a label of its own.
  virtual void SetAccessibleDescribedBy(TWidgetHandle /*widget*/, TWidgetHandle /*describer*/) {}
  // Whether SetAccessibleDescribedBy reaches the accessibility bus (the
  // toolkit has such a relation).
  virtual bool TellsAccessibleDescribedBy() { return false; }
  virtual void SetAccessibleLive(TWidgetHandle /*widget*/, TAccessibleLive /*live*/) {}
  // Shown when the pointer rests on the widget; empty shows none.
  virtual void SetTooltip(TWidgetHandle /*widget*/, const TUtf8Text& /*text*/) {}

  // A new client area inside `container`, shown.
  virtual TWidgetHandle CreateClientArea(TWidgetHandle container) = 0;
  virtual void PutChild(TWidgetHandle clientArea, TWidgetHandle child, int left, int top) = 0;
  // Takes the child out of the client area if it is there.
  virtual void RemoveChild(TWidgetHandle clientArea, TWidgetHandle child) = 0;
  // Moves and sizes a placed child; only what changed reaches the toolkit.
  virtual void SetChildBounds(TWidgetHandle clientArea, TWidgetHandle child, int left, int top, int width,
                              int height) = 0;
  // The order in which Tab visits the client area's children.
  virtual void SetFocusChain(TWidgetHandle /*clientArea*/, const std::vector<TWidgetHandle>& /*chain*/) {}

  // Focus changes of the widget reach control->HandleFocusChange.
  virtual void ConnectFocusEvents(TWidgetHandle widget, TWinControl* control) = 0;
  virtual bool HasFocus(TWidgetHandle widget) = 0;
  virtual void SetFocus(TWidgetHandle widget) = 0;
};

// A push button: clicks reach button->Click.
class TWSButton {
 public:
  virtual ~TWSButton() = default;
  virtual TWidgetHandle Create(TButton* button) = 0;
  // The label with the toolkit's own mnemonic mark.
  virtual void SetLabel(TWidgetHandle button, const TUtf8Text& label) = 0;
  virtual void SetDefault(TWidgetHandle /*button*/, bool /*isDefault*/) {}
  // Makes it the default of its window, once it is inside one.
  virtual void GrabDefault(TWidgetHandle /*button*/) {}
  // Shows the theme's stock icon of that name; false when the theme has none.
  virtual bool SetStockImage(TWidgetHandle /*button*/, const std::string& /*stockName*/) { return false; }
  // Stock icons and images are made for 96 dpi, like designs: both are
  // shown scaled to the screen's resolution.
  virtual void SetImage(TWidgetHandle /*button*/, GdkPixbuf* /*image*/) {}
  // The size its label and image need, whatever size was asked for it.
  virtual TSize PreferredSize(TWidgetHandle button) = 0;
};

// A text, top-left aligned, with a mnemonic mark.
class TWSLabel {
 public:
  virtual ~TWSLabel() = default;
  virtual TWidgetHandle Create() = 0;
  virtual void SetText(TWidgetHandle label, const TUtf8Text& mnemonicText) = 0;
  // The size the text needs, whatever size was asked for the label.
  virtual TSize PreferredSize(TWidgetHandle label) = 0;
};

// A single-line edit: changes of its text reach edit->HandleTextChanged.
class TWSEdit {
 public:
  virtual ~TWSEdit() = default;
  virtual TWidgetHandle Create(TEdit* edit) = 0;
  virtual std::string GetText(TWidgetHandle edit) = 0;
  virtual void SetText(TWidgetHandle edit, const TUtf8Text& text) = 0;
};

// A frame with a caption; the radio and check groups are frames too.
class TWSGroupBox {
 public:
  virtual ~TWSGroupBox() = default;
  virtual TWidgetHandle Create() = 0;
  // An empty caption shows no caption at all.
  virtual void SetCaption(TWidgetHandle frame, const TUtf8Text& caption) = 0;
};

// The items of a radio or check group: one per line, the lines' heights
// differing by at most one pixel, `spacing` pixels from the frame's inner
// edges.
class TWSItemGroup {
 public:
  virtual ~TWSItemGroup() = default;
  // The frame; `box` is set to the box the items go in.
  virtual TWidgetHandle Create(int spacing, TWidgetHandle& box) = 0;
  virtual void AddItem(TWidgetHandle box, TWidgetHandle item) = 0;
  virtual void DestroyItem(TWidgetHandle item) = 0;
  // A radio button never shown, which every radio item of the group joins:
  // checked, it stands for no selection.
  virtual TWidgetHandle CreateRadioAnchor() = 0;
  virtual TWidgetHandle CreateRadioItem(TWidgetHandle anchor, const TUtf8Text& mnemonicText, TRadioGroup* group) = 0;
  virtual TWidgetHandle CreateCheckItem(const TUtf8Text& mnemonicText) = 0;
  virtual bool IsChecked(TWidgetHandle item) = 0;
  virtual void SetChecked(TWidgetHandle item, bool checked) = 0;
};

// A picture painted in the parent's window: image->PaintTo on every paint.
class TWSImage {
 public:
  virtual ~TWSImage() = default;
  virtual TWidgetHandle Create(TImage* image) = 0;
};

// The widget a control that paints itself shows in: paints, mouse, keys and
// focus reach the control's Handle* operations; its accessible object asks
// the control for role, name, text, states and the click action.
class TWSCustomControl {
 public:
  virtual ~TWSCustomControl() = default;
  virtual TWidgetHandle Create(TCustomControl* control) = 0;
  // The control is going away: nothing reaches it any more.
  virtual void Detach(TWidgetHandle widget) = 0;
  virtual void NotifyAccessibleNameChanged(TWidgetHandle /*widget*/) {}
  virtual void NotifyAccessibleStateChanged(TWidgetHandle /*widget*/, TAccessibleState /*state*/, bool /*value*/) {}
};

// A top-level window: its close box reaches form->Close and its keys
// form->HandleShortCut before any control sees them.
class TWSForm {
 public:
  virtual ~TWSForm() = default;
  virtual TWidgetHandle Create() = 0;
  // Connects the window to the form, once its client area exists.
  virtual void Attach(TWidgetHandle window, TForm* form) = 0;
  // Gives up the window's resources on the display in one go.
  virtual void Unrealize(TWidgetHandle /*window*/) {}
  virtual void SetTitle(TWidgetHandle window, const TUtf8Text& title) = 0;
  virtual void SetKeepAbove(TWidgetHandle /*window*/, bool /*above*/) {}
  // A dialog's frame: the window manager treats the window as a dialog, and
  // its size is the one set, which the user cannot change (no resize, no
  // maximise or minimise).
  virtual void SetDialogFrame(TWidgetHandle /*window*/, bool /*dialog*/) {}
  virtual void SetBounds(TWidgetHandle window, int left, int top, int width, int height) = 0;
  // Where the window is on the screen as last reported; false while it is
  // not shown.
  virtual bool GetShownBounds(TWidgetHandle /*window*/, TRect& /*bounds*/) { return false; }
  // The size of the screen the window is on.
  virtual TSize ScreenSize(TWidgetHandle window) = 0;
  virtual void SetTransientFor(TWidgetHandle /*window*/, TWidgetHandle /*parent*/) {}
  virtual void SetModal(TWidgetHandle window, bool modal) = 0;
  // Raises the window and gives it the keyboard focus once it is shown.
  virtual void Present(TWidgetHandle /*window*/) {}
};
