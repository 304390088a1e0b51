// The Qt 6 side of each kind of control: widgets made, placed, shown and
// described, and Qt's events and signals handed on to the controls.
#include "lcl/interfaces/qt6/qt6wscontrols.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <limits>

#include "lcl/components/forms.h"
#include "lcl/components/screen.h"
#include "lcl/controls/extctrls.h"
#include "lcl/controls/stdctrls.h"
#include "lcl/customdrawn/customcontrol.h"
#include "lcl/interfaces/qt6/qt6widgets.h"
#include "lcl/support/exceptionhandling.h"

namespace {

// Widget properties: the control whose focus changes the widget reports,
// the role and live setting the library gave it, and on a client area the
// order Tab visits its children in.
constexpr char FOCUS_CONTROL[] = "lcl-focus-control";
constexpr char CLIENT_AREA[] = "lcl-client-area";
constexpr char ITEM_BOX[] = "lcl-item-box";
constexpr char ITEM_SPACING[] = "lcl-item-spacing";

// ---- Containers

// The inside of a form or a frame: children at the pixel positions and
// sizes the library set, whatever the style would ask.
class TQtClientArea : public QWidget {
 public:
  using QWidget::QWidget;
  std::vector<QPointer<QWidget>> FocusChain;
};

TQtClientArea* ClientAreaOf(QWidget* container) {
  return static_cast<TQtClientArea*>(container->property(CLIENT_AREA).value<QObject*>());
}

// A frame: the style's group box frame, 2 pixels wide, its top line
// through the middle of the caption, the client area inside the frame and
// below the caption. The caption is a label of its own, so that screen
// readers find it as on the other toolkits.
constexpr int FRAME_WIDTH = 2;

class TQtFrame : public QWidget {
 public:
  TQtFrame() : Caption(new QLabel(this)) {
    ForgetStaleAccessible(Caption);
    Caption->setTextFormat(Qt::PlainText);
    Caption->setAutoFillBackground(true);
    Caption->hide();
    setFocusPolicy(Qt::NoFocus);
    setProperty("lcl-described", true);
    setProperty("lcl-grouping", true);
  }
  QLabel* Caption;
  QWidget* Inside = nullptr;  // the client area or the items' box

  void SetCaption(const QString& text) {
    Caption->setText(text);
    setAccessibleName(text);
    Caption->setVisible(!text.isEmpty());
    Caption->adjustSize();
    Place();
    update();
  }
  int CaptionHeight() const { return Caption->isHidden() ? 0 : Caption->sizeHint().height(); }
  void Place() {
    const int captionHeight = CaptionHeight();
    Caption->move(FRAME_WIDTH * 3, 0);
    if (Inside) {
      const int top = std::max(FRAME_WIDTH, captionHeight);
      Inside->setGeometry(FRAME_WIDTH, top, std::max(1, width() - 2 * FRAME_WIDTH),
                          std::max(1, height() - top - FRAME_WIDTH));
    }
  }

 protected:
  void resizeEvent(QResizeEvent*) override { Place(); }
  // An etched line of the style's shade and light, as group boxes have.
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    const QRect r = rect().adjusted(0, CaptionHeight() / 2, -1, -1);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(r.adjusted(0, 0, -1, -1));
    painter.setPen(palette().color(QPalette::Light));
    painter.drawRect(r.adjusted(1, 1, 0, 0));
  }
};

// The items of a radio or check group, one per line: the lines' heights
// differ by at most one pixel.
class TQtItemBox : public QWidget {
 public:
  using QWidget::QWidget;
  int Spacing = 0;
  std::vector<QPointer<QWidget>> Items;
  void Spread() {
    std::erase_if(Items, [](const QPointer<QWidget>& w) { return w.isNull(); });
    const int count = static_cast<int>(Items.size());
    if (!count) return;
    for (int i = 0; i < count; ++i) {
      const TRect line = ItemLine(i, count, {width(), height()}, Spacing);
      Items[static_cast<size_t>(i)]->setGeometry(line.Left, line.Top, line.Width(), line.Height());
    }
  }

 protected:
  void resizeEvent(QResizeEvent*) override { Spread(); }
};

// An item takes clicks on its whole line, as on the other toolkits, and
// says so to screen readers (Qt tells them where the style takes clicks).
class TItemStyle : public QProxyStyle {
 public:
  QRect subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const override {
    if (element == SE_CheckBoxClickRect || element == SE_RadioButtonClickRect) return option->rect;
    return QProxyStyle::subElementRect(element, option, widget);
  }
};

QStyle* ItemStyle() {
  static QPointer<QStyle> style;
  if (!style) {
    style = new TItemStyle;
    style->setParent(qApp);
  }
  return style;
}

// ---- Top-level windows

class TQtWindow : public QWidget {
 public:
  TQtWindow() : QWidget(nullptr, Qt::Window) {
    setProperty("lcl-described", true);
    // Qt shows tooltips only in the active window; a tool is tried out
    // beside others, and a screen without a window manager has none.
    setAttribute(Qt::WA_AlwaysShowToolTips);
  }
  QPointer<QWidget> Area;
  TForm* Form = nullptr;

 protected:
  // The close box asks the form; the form decides whether and how it closes.
  void closeEvent(QCloseEvent* event) override {
    event->ignore();
    if (TForm* form = Form) GuardedCall([form] { form->Close(); });
  }
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    if (Area) Area->setGeometry(rect());
  }
};

// Keys reach the form's shortcuts before any control of it sees them.
class TShortCutFilter : public QObject {
 protected:
  bool eventFilter(QObject* receiver, QEvent* event) override {
    if (event->type() != QEvent::KeyPress || !receiver->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(receiver);
    QWidget* focus = QApplication::focusWidget();
    if (focus ? widget != focus : !widget->isWindow()) return false;
    TForm* form = FormOfWindow(widget->window());
    if (!form) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const uint16_t vk = QtKeyToVirtualKey(key->key());
    if (vk == VK_UNKNOWN) return false;
    bool handled = false;
    GuardedCall([&] { handled = form->HandleShortCut(vk, QtShiftState(key->modifiers())); });
    return handled;
  }
};

void FilterShortCuts() {
  static TShortCutFilter* filter = [] {
    auto* f = new TShortCutFilter;
    f->setParent(qApp);
    qApp->installEventFilter(f);
    return f;
  }();
  (void)filter;
}

// ---- Focus changes

class TFocusWatch : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut) return false;
    if (auto* control = static_cast<TWinControl*>(watched->property(FOCUS_CONTROL).value<void*>()))
      GuardedCall([&] { control->HandleFocusChange(event->type() == QEvent::FocusIn); });
    return false;
  }
};

TFocusWatch& FocusWatch() {
  static TFocusWatch* watch = [] {
    auto* w = new TFocusWatch;
    w->setParent(qApp);
    return w;
  }();
  return *watch;
}

// ---- The order Tab visits the controls in

// The widgets that take the focus below `widget`, in the library's order:
// a container's children by its client area's chain, an item group's items
// from top to bottom.
void CollectFocusOrder(QWidget* widget, std::vector<QWidget*>& order) {
  if (auto* box = qobject_cast<QWidget*>(widget->property(ITEM_BOX).value<QObject*>())) {
    for (const QPointer<QWidget>& item : static_cast<TQtItemBox*>(box)->Items)
      if (item) order.push_back(item);
    return;
  }
  if (TQtClientArea* area = ClientAreaOf(widget)) {
    for (const QPointer<QWidget>& child : area->FocusChain)
      if (child) CollectFocusOrder(child, order);
    return;
  }
  if (widget->focusPolicy() & Qt::TabFocus) order.push_back(widget);
}

// Once per window and turn of the event loop, before any key can arrive:
// a form is built control by control, and each control placed changes the
// order, which Qt takes one pair of widgets at a time.
constexpr char FOCUS_ORDER_PENDING[] = "lcl-focus-order-pending";

void ApplyFocusOrder(QWidget* anyInside) {
  QWidget* window = anyInside->window();
  if (window->property(FOCUS_ORDER_PENDING).toBool()) return;
  window->setProperty(FOCUS_ORDER_PENDING, true);
  const QPointer<QWidget> pending(window);
  QMetaObject::invokeMethod(
      window,
      [pending] {
        if (!pending) return;
        pending->setProperty(FOCUS_ORDER_PENDING, false);
        std::vector<QWidget*> order;
        CollectFocusOrder(pending->window(), order);
        for (size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
      },
      Qt::QueuedConnection);
}

// ---- Images

QImage ImageOfPixbuf(GdkPixbuf* pixbuf) {
  const int width = gdk_pixbuf_get_width(pixbuf), height = gdk_pixbuf_get_height(pixbuf);
  const bool alpha = gdk_pixbuf_get_has_alpha(pixbuf);
  const QImage view(gdk_pixbuf_read_pixels(pixbuf), width, height, gdk_pixbuf_get_rowstride(pixbuf),
                    alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
  return view.copy();
}

class TQtImageWidget : public QWidget {
 public:
  explicit TQtImageWidget(TImage* image) : FImage(image) { setProperty("lcl-described", true); }
  TImage* FImage;

 protected:
  void paintEvent(QPaintEvent*) override {
    if (!FImage || FImage->Picture().Empty()) return;
    TImage* image = FImage;
    PaintThroughCairo(this, rect(), [image](cairo_t* cr) { image->PaintTo(cr); });
  }
};

QFont QtFontOf(const PangoFontDescription* font, const QFont& base) {
  QFont f = base;
  if (const char* family = pango_font_description_get_family(font)) f.setFamilies(QString::fromUtf8(family).split(','));
  const int size = pango_font_description_get_size(font);
  if (size > 0) {
    if (pango_font_description_get_size_is_absolute(font))
      f.setPixelSize(std::max(1, size / PANGO_SCALE));
    else
      f.setPointSizeF(static_cast<double>(size) / PANGO_SCALE);
  }
  if (pango_font_description_get_set_fields(font) & PANGO_FONT_MASK_WEIGHT)
    f.setWeight(
        static_cast<QFont::Weight>(std::clamp(static_cast<int>(pango_font_description_get_weight(font)), 1, 1000)));
  if (pango_font_description_get_set_fields(font) & PANGO_FONT_MASK_STYLE)
    f.setItalic(pango_font_description_get_style(font) != PANGO_STYLE_NORMAL);
  return f;
}

// A new widget the control that asked for it owns.
TWidgetHandle Owned(QWidget* widget) {
  ForgetStaleAccessible(widget);
  widget->hide();
  return HandleOf(widget);
}

}  // namespace

TForm* FormOfWindow(QWidget* window) {
  auto* w = dynamic_cast<TQtWindow*>(window);
  return w ? w->Form : nullptr;
}

// ---- TQtWSControl

void TQtWSControl::DisconnectHandlers(TWidgetHandle widget, TControl* control) {
  QWidget* w = QtOf(widget);
  QList<QWidget*> tree = w->findChildren<QWidget*>();
  tree.prepend(w);
  for (QWidget* each : tree) {
    if (each->property(FOCUS_CONTROL).value<void*>() == static_cast<void*>(dynamic_cast<TWinControl*>(control)))
      each->setProperty(FOCUS_CONTROL, QVariant());
    if (auto* window = dynamic_cast<TQtWindow*>(each); window && window->Form == control) window->Form = nullptr;
    if (auto* image = dynamic_cast<TQtImageWidget*>(each); image && image->FImage == control) image->FImage = nullptr;
  }
  QObject::disconnect(w, nullptr, nullptr, nullptr);
}

void TQtWSControl::DestroyHandle(TWidgetHandle widget) { delete QtOf(widget); }

// A window shown takes the keyboard, as a window manager would give it; a
// screen without one leaves it to where the pointer happens to be.
void TQtWSControl::SetVisible(TWidgetHandle widget, bool visible) {
  QWidget* w = QtOf(widget);
  w->setVisible(visible);
  if (visible && w->isWindow()) w->activateWindow();
}

bool TQtWSControl::IsVisible(TWidgetHandle widget) { return !QtOf(widget)->isHidden(); }

void TQtWSControl::SetEnabled(TWidgetHandle widget, bool enabled) { QtOf(widget)->setEnabled(enabled); }

bool TQtWSControl::IsEnabled(TWidgetHandle widget) { return !QtOf(widget)->testAttribute(Qt::WA_ForceDisabled); }

bool TQtWSControl::IsEnabledUpToTop(TWidgetHandle widget) {
  for (QWidget* w = QtOf(widget); w; w = w->parentWidget())
    if (w->testAttribute(Qt::WA_ForceDisabled)) return false;
  return true;
}

void TQtWSControl::SetFont(TWidgetHandle widget, const PangoFontDescription* font) {
  QWidget* w = QtOf(widget);
  w->setFont(QtFontOf(font, w->font()));
}

void TQtWSControl::Invalidate(TWidgetHandle widget) { QtOf(widget)->update(); }

void TQtWSControl::SetAccessibleName(TWidgetHandle widget, const TUtf8Text& name) {
  QtOf(widget)->setAccessibleName(QtText(name));
}

void TQtWSControl::SetAccessibleRole(TWidgetHandle widget, TAccessibleRole role) {
  QtOf(widget)->setProperty("lcl-accessible-role", static_cast<int>(role));
}

void TQtWSControl::SetAccessibleDescription(TWidgetHandle widget, const TUtf8Text& description) {
  QtOf(widget)->setAccessibleDescription(QtText(description));
}

void TQtWSControl::SetAccessibleLive(TWidgetHandle widget, TAccessibleLive live) {
  QtOf(widget)->setProperty("lcl-accessible-live", static_cast<int>(live));
}

void TQtWSControl::SetTooltip(TWidgetHandle widget, const TUtf8Text& text) { QtOf(widget)->setToolTip(QtText(text)); }

TWidgetHandle TQtWSControl::CreateClientArea(TWidgetHandle container) {
  QWidget* owner = QtOf(container);
  auto* area = new TQtClientArea(owner);
  ForgetStaleAccessible(area);
  owner->setProperty(CLIENT_AREA, QVariant::fromValue<QObject*>(area));
  if (auto* window = dynamic_cast<TQtWindow*>(owner)) {
    window->Area = area;
    area->setGeometry(window->rect());
  } else if (auto* frame = dynamic_cast<TQtFrame*>(owner)) {
    frame->Inside = area;
    frame->Place();
  }
  area->show();
  return HandleOf(area);
}

// Qt hands the identifier of a freed accessible object to the next one
// made, and tells the bus of a child only when it is made, not when it is
// placed: a client that keeps the tree it read would see the children of
// the freed object under the new one. Each child placed is announced.
static void AnnounceChild(QWidget* child) {
  if (!QAccessible::isActive()) return;
  QAccessibleEvent event(child, QAccessible::ObjectCreated);
  QAccessible::updateAccessibility(&event);
}

void TQtWSControl::PutChild(TWidgetHandle clientArea, TWidgetHandle child, int left, int top) {
  QWidget* w = QtOf(child);
  const bool hidden = w->isHidden();
  w->setParent(QtOf(clientArea));
  w->move(left, top);
  if (!hidden) w->show();
  AnnounceChild(w);
}

void TQtWSControl::RemoveChild(TWidgetHandle clientArea, TWidgetHandle child) {
  QWidget* w = QtOf(child);
  if (w->parentWidget() != QtOf(clientArea)) return;
  w->hide();
  w->setParent(nullptr);
}

// Only what changed reaches the toolkit: every move or resize lays the
// window out again.
void TQtWSControl::SetChildBounds(TWidgetHandle, TWidgetHandle child, int left, int top, int width, int height) {
  QWidget* w = QtOf(child);
  const QRect wanted(left, top, std::max(1, width), std::max(1, height));
  if (w->geometry() != wanted) w->setGeometry(wanted);
}

void TQtWSControl::SetFocusChain(TWidgetHandle clientArea, const std::vector<TWidgetHandle>& chain) {
  auto* area = static_cast<TQtClientArea*>(QtOf(clientArea));
  area->FocusChain.clear();
  for (TWidgetHandle h : chain) area->FocusChain.emplace_back(QtOf(h));
  // Qt lets Tab reach every widget that takes the focus, in the chain or
  // not: a custom-drawn control outside it (a label) is passed by.
  for (QObject* child : area->children())
    if (auto* custom = dynamic_cast<TQtCustomWidget*>(child)) {
      const bool inChain =
          std::any_of(chain.begin(), chain.end(), [custom](TWidgetHandle h) { return QtOf(h) == custom; });
      custom->setFocusPolicy(inChain ? Qt::TabFocus : Qt::NoFocus);
    }
  ApplyFocusOrder(area);
}

void TQtWSControl::ConnectFocusEvents(TWidgetHandle widget, TWinControl* control) {
  QWidget* w = QtOf(widget);
  w->setProperty(FOCUS_CONTROL, QVariant::fromValue<void*>(control));
  w->installEventFilter(&FocusWatch());
}

bool TQtWSControl::HasFocus(TWidgetHandle widget) { return QtOf(widget)->hasFocus(); }

void TQtWSControl::SetFocus(TWidgetHandle widget) {
  QWidget* w = QtOf(widget);
  // A frame hands the focus to its first item.
  if (auto* box = qobject_cast<QWidget*>(w->property(ITEM_BOX).value<QObject*>())) {
    for (const QPointer<QWidget>& item : static_cast<TQtItemBox*>(box)->Items)
      if (item && item->isVisibleTo(box) && item->isEnabled()) {
        item->setFocus(Qt::OtherFocusReason);
        return;
      }
  }
  w->setFocus(Qt::OtherFocusReason);
}

// ---- TQtWSButton

namespace {

// Return presses a focused push button, as it does on GTK: Qt's own does
// so only for a dialog's buttons, which also take the default's frame
// while they have the focus.
class TReturnClicks : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
        (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
      return false;
    auto* button = qobject_cast<QPushButton*>(watched);
    if (!button || !button->isEnabled()) return false;
    button->click();
    return true;
  }
};

}  // namespace

TWidgetHandle TQtWSButton::Create(TButton* button) {
  auto* b = new QPushButton;
  b->setAutoDefault(false);
  b->installEventFilter(new TReturnClicks(b));  // owned by the button
  QObject::connect(b, &QPushButton::clicked, b, [button] { GuardedCall([button] { button->Click(); }); });
  return Owned(b);
}

void TQtWSButton::SetLabel(TWidgetHandle button, const TUtf8Text& label) {
  static_cast<QPushButton*>(QtOf(button))->setText(QtMnemonicText(label));
}

void TQtWSButton::SetDefault(TWidgetHandle button, bool isDefault) {
  static_cast<QPushButton*>(QtOf(button))->setDefault(isDefault);
}

// Images are made for 96 dpi, as designs are; on a finer screen they grow
// with the text beside them.
void TQtWSButton::SetImage(TWidgetHandle button, GdkPixbuf* image) {
  auto* b = static_cast<QPushButton*>(QtOf(button));
  if (!image) {
    b->setIcon(QIcon());
    return;
  }
  // Qt never draws an icon larger than its picture: the picture is scaled.
  const QImage picture = ImageOfPixbuf(image);
  const QSize size(Screen->ScaleDesign(picture.width()), Screen->ScaleDesign(picture.height()));
  const QImage shown =
      size == picture.size() ? picture : picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  b->setIcon(QIcon(QPixmap::fromImage(shown)));
  b->setIconSize(size);
}

QString WithoutMnemonic(const QString& caption) {
  QString shown;
  shown.reserve(caption.size());
  for (qsizetype i = 0; i < caption.size(); ++i) {
    if (caption[i] == u'&' && ++i == caption.size()) break;
    shown += caption[i];
  }
  return shown;
}

QString MnemonicOf(const QString& caption) {
  for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != u'&') continue;
    if (caption[i + 1] != u'&') return caption.mid(i + 1, 1).toLower();
    ++i;
  }
  return {};
}

// What the caption and image need inside the style's frame and margins:
// the style's minimum width for buttons with text would grow a designed
// button past its designed size.
TSize TQtWSButton::PreferredSize(TWidgetHandle button) {
  auto* b = static_cast<QPushButton*>(QtOf(button));
  QStyle* style = b->style();
  const QString text = WithoutMnemonic(b->text());
  int width = b->fontMetrics().horizontalAdvance(text);
  int height = b->fontMetrics().height();
  if (!b->icon().isNull()) {
    width += b->iconSize().width() + (text.isEmpty() ? 0 : 4);
    height = std::max(height, b->iconSize().height());
  }
  const int frame = style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b);
  const int margin = style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b);
  return TSize{width + margin + 2 * frame, height + margin + 2 * frame};
}

// ---- TQtWSLabel

TWidgetHandle TQtWSLabel::Create() {
  auto* label = new QLabel;
  // Its text as it shows, also when it is named otherwise for a listener:
  // Qt's own label offers screen readers its name alone.
  InstallAccessibleFactory();
  label->setProperty("lcl-described", true);
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return Owned(label);
}

void TQtWSLabel::SetText(TWidgetHandle label, const TUtf8Text& mnemonicText) {
  static_cast<QLabel*>(QtOf(label))->setText(QtMnemonicText(mnemonicText));
}

TSize TQtWSLabel::PreferredSize(TWidgetHandle label) {
  const QSize size = QtOf(label)->sizeHint();
  return TSize{size.width(), size.height()};
}

// ---- TQtWSEdit

namespace {
// Entered from the keyboard, Qt's line edit selects its text before Qt
// tells the accessibility bus that it is focused: a screen reader then
// took the selection for the focus moving there silently, and said the
// text without the field's name or role. The text is selected once the
// focus has been told.
class TQtLineEdit : public QLineEdit {
 protected:
  void focusInEvent(QFocusEvent* event) override {
    const Qt::FocusReason reason = event->reason();
    const bool selects =
        (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason) &&
        inputMask().isEmpty() && !hasSelectedText();
    if (!selects) {
      QLineEdit::focusInEvent(event);
      return;
    }
    QFocusEvent unselected(event->type(), Qt::OtherFocusReason);
    QLineEdit::focusInEvent(&unselected);
    QTimer::singleShot(0, this, [this] {
      if (hasFocus() && !hasSelectedText()) selectAll();
    });
  }
};
}  // namespace

TWidgetHandle TQtWSEdit::Create(TEdit* edit) {
  auto* line = new TQtLineEdit;
  // Qt cuts an edit's text at 32767 characters; a message may be longer.
  line->setMaxLength(std::numeric_limits<int>::max());
  QObject::connect(line, &QLineEdit::textChanged, line, [edit] { GuardedCall([edit] { edit->HandleTextChanged(); }); });
  return Owned(line);
}

std::string TQtWSEdit::GetText(TWidgetHandle edit) { return Utf8Of(static_cast<QLineEdit*>(QtOf(edit))->text()); }

void TQtWSEdit::SetText(TWidgetHandle edit, const TUtf8Text& text) {
  static_cast<QLineEdit*>(QtOf(edit))->setText(QtText(text));
}

// ---- TQtWSGroupBox

TWidgetHandle TQtWSGroupBox::Create() { return Owned(new TQtFrame); }

void TQtWSGroupBox::SetCaption(TWidgetHandle frame, const TUtf8Text& caption) {
  static_cast<TQtFrame*>(QtOf(frame))->SetCaption(QtText(caption));
}

namespace {

// The radio items of a group and the hidden one that stands for no
// selection: one exclusive group, which the anchor owns.
QButtonGroup* GroupOf(QWidget* anchor) {
  return static_cast<QButtonGroup*>(anchor->property("lcl-button-group").value<QObject*>());
}

// On a group: the library's radio group it shows.
constexpr const char* RADIO_GROUP = "lcl-radio-group";

// Tab enters a radio group at the group's entry item only: Qt would
// otherwise leave every item out of the way while the hidden anchor is
// checked, as it does the unchecked items of a group with a checked one.
void FixRadioFocus(QButtonGroup* group) {
  auto* radio = static_cast<TRadioGroup*>(group->property(RADIO_GROUP).value<void*>());
  QWidget* entry = radio ? QtOf(radio->EntryItem()) : nullptr;
  for (QAbstractButton* b : group->buttons()) b->setFocusPolicy(b == entry ? Qt::StrongFocus : Qt::ClickFocus);
}

}  // namespace

// ---- TQtWSItemGroup

TWidgetHandle TQtWSItemGroup::Create(int spacing, TWidgetHandle& box) {
  auto* frame = new TQtFrame;
  auto* items = new TQtItemBox(frame);
  ForgetStaleAccessible(items);
  items->Spacing = spacing;
  frame->Inside = items;
  frame->setProperty(ITEM_BOX, QVariant::fromValue<QObject*>(items));
  frame->Place();
  items->show();
  box = HandleOf(items);
  return Owned(frame);
}

void TQtWSItemGroup::AddItem(TWidgetHandle box, TWidgetHandle item) {
  auto* items = static_cast<TQtItemBox*>(QtOf(box));
  QtOf(item)->setParent(items);
  AnnounceChild(QtOf(item));
  items->Items.emplace_back(QtOf(item));
  items->Spread();
  QtOf(item)->show();
  if (auto* radio = qobject_cast<QRadioButton*>(QtOf(item)); radio && radio->group()) FixRadioFocus(radio->group());
  ApplyFocusOrder(items);
}

void TQtWSItemGroup::DestroyItem(TWidgetHandle item) { delete QtOf(item); }

TWidgetHandle TQtWSItemGroup::CreateRadioAnchor() {
  auto* anchor = new QRadioButton;
  auto* group = new QButtonGroup(anchor);
  group->setExclusive(true);
  group->addButton(anchor);
  anchor->setProperty("lcl-button-group", QVariant::fromValue<QObject*>(group));
  anchor->setChecked(true);
  // After Qt's own fixing of the items' focus, which follows the toggle.
  QObject::connect(group, &QButtonGroup::buttonToggled, group, [group] {
    QMetaObject::invokeMethod(
        group, [group] { FixRadioFocus(group); }, Qt::QueuedConnection);
  });
  return Owned(anchor);
}

TWidgetHandle TQtWSItemGroup::CreateRadioItem(TWidgetHandle anchor, const TUtf8Text& mnemonicText,
                                              TRadioGroup* radio) {
  auto* item = new QRadioButton(QtMnemonicText(mnemonicText));
  ForgetStaleAccessible(item);
  item->setStyle(ItemStyle());
  QButtonGroup* group = GroupOf(QtOf(anchor));
  group->setProperty(RADIO_GROUP, QVariant::fromValue<void*>(radio));
  group->addButton(item);
  item->setFocusPolicy(Qt::ClickFocus);
  return HandleOf(item);
}

TWidgetHandle TQtWSItemGroup::CreateCheckItem(const TUtf8Text& mnemonicText) {
  auto* item = new QCheckBox(QtMnemonicText(mnemonicText));
  ForgetStaleAccessible(item);
  item->setStyle(ItemStyle());
  item->setFocusPolicy(Qt::StrongFocus);
  return HandleOf(item);
}

bool TQtWSItemGroup::IsChecked(TWidgetHandle item) { return static_cast<QAbstractButton*>(QtOf(item))->isChecked(); }

void TQtWSItemGroup::SetChecked(TWidgetHandle item, bool checked) {
  static_cast<QAbstractButton*>(QtOf(item))->setChecked(checked);
}

// ---- TQtWSImage

TWidgetHandle TQtWSImage::Create(TImage* image) {
  auto* w = new TQtImageWidget(image);
  w->setFocusPolicy(Qt::NoFocus);
  return Owned(w);
}

// ---- TQtWSCustomControl

TWidgetHandle TQtWSCustomControl::Create(TCustomControl* control) {
  InstallAccessibleFactory();
  return Owned(new TQtCustomWidget(control));
}

void TQtWSCustomControl::Detach(TWidgetHandle widget) { static_cast<TQtCustomWidget*>(QtOf(widget))->Detach(); }

void TQtWSCustomControl::NotifyAccessibleNameChanged(TWidgetHandle widget) {
  if (!QAccessible::isActive()) return;
  QAccessibleEvent event(QtOf(widget), QAccessible::NameChanged);
  QAccessible::updateAccessibility(&event);
}

void TQtWSCustomControl::NotifyAccessibleValueChanged(TWidgetHandle widget) {
  if (!QAccessible::isActive()) return;
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(QtOf(widget));
  QAccessibleValueInterface* value = accessible ? accessible->valueInterface() : nullptr;
  if (!value) return;
  QAccessibleValueChangeEvent event(QtOf(widget), value->currentValue());
  QAccessible::updateAccessibility(&event);
}

void TQtWSCustomControl::NotifyAccessibleStateChanged(TWidgetHandle widget, TAccessibleState state, bool) {
  if (!QAccessible::isActive()) return;
  QAccessible::State changed;
  switch (state) {
    case TAccessibleState::Pressed:
    case TAccessibleState::Armed: changed.pressed = true; break;
    case TAccessibleState::Focused: changed.focused = true; break;
    case TAccessibleState::Checked: changed.checked = true; break;
    case TAccessibleState::Expanded:
      changed.expanded = true;
      changed.collapsed = true;
      break;
  }
  QAccessibleStateChangeEvent event(QtOf(widget), changed);
  QAccessible::updateAccessibility(&event);
}

// ---- TQtWSForm

TWidgetHandle TQtWSForm::Create() {
  FilterShortCuts();
  InstallAccessibleFactory();
  return Owned(new TQtWindow);
}

void TQtWSForm::Attach(TWidgetHandle window, TForm* form) { static_cast<TQtWindow*>(QtOf(window))->Form = form; }

void TQtWSForm::SetTitle(TWidgetHandle window, const TUtf8Text& title) { QtOf(window)->setWindowTitle(QtText(title)); }

void TQtWSForm::SetKeepAbove(TWidgetHandle window, bool above) {
  QWidget* w = QtOf(window);
  if (w->testAttribute(Qt::WA_WState_Created) ? (w->windowFlags() & Qt::WindowStaysOnTopHint) == above : !above) return;
  w->setWindowFlag(Qt::WindowStaysOnTopHint, above);
}

void TQtWSForm::SetDialogFrame(TWidgetHandle window, bool dialog) {
  QWidget* w = QtOf(window);
  const bool visible = w->isVisible();
  w->setWindowFlag(Qt::Dialog, dialog);
  w->setProperty("lcl-dialog-frame", dialog);
  if (dialog)
    w->setFixedSize(w->size());
  else {
    w->setMinimumSize(0, 0);
    w->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  }
  if (visible) w->show();
}

void TQtWSForm::SetBounds(TWidgetHandle window, int left, int top, int width, int height) {
  QWidget* w = QtOf(window);
  width = std::max(1, width);
  height = std::max(1, height);
  // A dialog's size is the one set, which the user cannot change.
  if (w->property("lcl-dialog-frame").toBool()) w->setFixedSize(width, height);
  w->move(left, top);
  w->resize(width, height);
}

bool TQtWSForm::GetShownBounds(TWidgetHandle window, TRect& bounds) {
  QWidget* w = QtOf(window);
  if (!w->isVisible()) return false;
  const QRect g = w->geometry();
  bounds = TRect{g.x(), g.y(), g.x() + g.width(), g.y() + g.height()};
  return true;
}

TSize TQtWSForm::ScreenSize(TWidgetHandle window) {
  QScreen* screen = QtOf(window)->screen();
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (!screen) return TSize{640, 480};
  return TSize{screen->size().width(), screen->size().height()};
}

// Qt's own way makes the dialog a child of its opener, which would then
// free it: only the window system hears of the relation.
void TQtWSForm::SetTransientFor(TWidgetHandle window, TWidgetHandle parent) {
  QWidget* w = QtOf(window);
  QWidget* p = parent ? QtOf(parent) : nullptr;
  w->winId();
  if (p) p->winId();
  if (QWindow* handle = w->windowHandle()) handle->setTransientParent(p ? p->windowHandle() : nullptr);
}

void TQtWSForm::SetModal(TWidgetHandle window, bool modal) {
  QWidget* w = QtOf(window);
  const Qt::WindowModality wanted = modal ? Qt::ApplicationModal : Qt::NonModal;
  if (w->windowModality() == wanted) return;
  // Qt takes a new modality only with the window's next showing.
  const bool visible = w->isVisible();
  if (visible) w->hide();
  w->setWindowModality(wanted);
  if (visible) w->show();
  if (!modal && !visible) ActivateWindowAfterModal(w);
}

namespace {
QWidget* WidgetOfWindow(QWindow* window) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (window && w->windowHandle() == window) return w;
  return nullptr;
}

QWidget* WindowToActivateAfter(QWidget* gone) {
  if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != gone) return modal;
  QWindow* handle = gone->windowHandle();
  if (QWidget* opener = WidgetOfWindow(handle ? handle->transientParent() : nullptr); opener && opener->isVisible())
    return opener;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w != gone && w->isVisible() && !(w->windowFlags() & Qt::Popup) && w->windowType() != Qt::ToolTip) return w;
  return nullptr;
}
}  // namespace

void ActivateWindowAfterModal(QWidget* gone) {
  if (QWidget* next = WindowToActivateAfter(gone)) next->activateWindow();
}

void TQtWSForm::Present(TWidgetHandle window) {
  QWidget* w = QtOf(window);
  w->raise();
  w->activateWindow();
}
