// The widget custom-drawn controls paint themselves in, the cairo picture
// it shows, and what Qt's accessibility is told about such a control.
#include <QAccessible>
#include <QAccessibleWidget>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <algorithm>

#include "lcl/customdrawn/customcontrol.h"
#include "lcl/interfaces/qt6/qt6widgets.h"
#include "lcl/support/exceptionhandling.h"
#include "lcl/support/ownedhandle.h"

// ---- Words of the library for Qt's input

uint16_t QtKeyToVirtualKey(int key) {
  switch (key) {
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Alt: return VK_MENU;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Delete: return VK_DELETE;
    default:
      if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return static_cast<uint16_t>(VK_F1 + (key - Qt::Key_F1));
      if (key >= Qt::Key_A && key <= Qt::Key_Z) return static_cast<uint16_t>(key);
      if (key >= Qt::Key_0 && key <= Qt::Key_9) return static_cast<uint16_t>(key);
      return VK_UNKNOWN;
  }
}

TShiftState QtShiftState(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons) {
  TShiftState s = 0;
  if (modifiers & Qt::ShiftModifier) s |= ssShift;
  if (modifiers & Qt::ControlModifier) s |= ssCtrl;
  if (modifiers & Qt::AltModifier) s |= ssAlt;
  if (buttons & Qt::LeftButton) s |= ssLeft;
  if (buttons & Qt::MiddleButton) s |= ssMiddle;
  if (buttons & Qt::RightButton) s |= ssRight;
  return s;
}

QString QtMnemonicText(const TUtf8Text& mnemonicText) {
  const QString text = QtText(mnemonicText);
  QString out;
  out.reserve(text.size() + 2);
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c == '&') {
      out += QStringLiteral("&&");
    } else if (c == '_' && i + 1 < text.size()) {
      out += text[i + 1] == '_' ? QChar('_') : QChar('&');
      if (text[i + 1] == '_') ++i;
    } else {
      out += c;
    }
  }
  return out;
}

// ---- Painting through cairo

// Qt's premultiplied ARGB32 is cairo's ARGB32 on a little-endian machine:
// one image, two views of it. The scale is integral, so every pixel the
// drawer places is one device pixel or a whole square of them.
void PaintCairoImage(QWidget* widget, const QRect& area, void (*paint)(cairo_t*, void*), void* data) {
  if (area.isEmpty()) return;
  const int scale = std::max(1, static_cast<int>(widget->devicePixelRatioF() + 0.5));
  QImage image(area.size() * scale, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    const TCairoSurfacePtr surface(cairo_image_surface_create_for_data(
        image.bits(), CAIRO_FORMAT_ARGB32, image.width(), image.height(), static_cast<int>(image.bytesPerLine())));
    cairo_surface_set_device_scale(surface.get(), scale, scale);
    const TCairoPtr cr(cairo_create(surface.get()));
    cairo_translate(cr.get(), -area.x(), -area.y());
    paint(cr.get(), data);
    cairo_surface_flush(surface.get());
  }
  image.setDevicePixelRatio(scale);
  QPainter painter(widget);
  painter.drawImage(area.topLeft(), image);
}

// ---- The widget

TQtCustomWidget::TQtCustomWidget(TCustomControl* control) : FControl(control) {
  setFocusPolicy(Qt::TabFocus);
  setAttribute(Qt::WA_Hover, false);
  setProperty("lcl-described", true);
}

void TQtCustomWidget::paintEvent(QPaintEvent*) {
  TCustomControl* control = FControl;
  if (!control) return;
  GuardedCall([&] { PaintThroughCairo(this, rect(), [control](cairo_t* cr) { control->PaintTo(cr); }); });
}

namespace {

bool ToMouseButton(Qt::MouseButton button, TMouseButton& out) {
  switch (button) {
    case Qt::LeftButton: out = TMouseButton::mbLeft; return true;
    case Qt::MiddleButton: out = TMouseButton::mbMiddle; return true;
    case Qt::RightButton: out = TMouseButton::mbRight; return true;
    default: return false;
  }
}

int Coordinate(double v) { return static_cast<int>(v); }

}  // namespace

// The buttons held as the toolkit tells them before the event: a press
// does not count its own button yet, a release still does.
void TQtCustomWidget::mousePressEvent(QMouseEvent* event) {
  TMouseButton b;
  TCustomControl* control = FControl;
  if (!control || !ToMouseButton(event->button(), b)) return event->ignore();
  const TShiftState shift = QtShiftState(event->modifiers(), event->buttons() & ~event->button());
  GuardedCall([&] {
    control->HandleMousePress(b, shift, Coordinate(event->position().x()), Coordinate(event->position().y()));
  });
}

// Qt makes the second press of a double click an event of its own; to the
// control it is a press like the first.
void TQtCustomWidget::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

void TQtCustomWidget::mouseReleaseEvent(QMouseEvent* event) {
  TMouseButton b;
  TCustomControl* control = FControl;
  if (!control || !ToMouseButton(event->button(), b)) return event->ignore();
  const TShiftState shift = QtShiftState(event->modifiers(), event->buttons() | event->button());
  GuardedCall([&] {
    control->HandleMouseRelease(b, shift, Coordinate(event->position().x()), Coordinate(event->position().y()));
  });
}

void TQtCustomWidget::enterEvent(QEnterEvent*) {
  if (TCustomControl* control = FControl) GuardedCall([&] { control->HandleMouseEnter(); });
}

void TQtCustomWidget::leaveEvent(QEvent*) {
  if (TCustomControl* control = FControl) GuardedCall([&] { control->HandleMouseLeave(); });
}

// Every key reaches the control; the keys it keeps stop there, the rest
// go on (Escape and Alt+letter to the window). Tab is reported before Qt
// moves the focus (see event()).
void TQtCustomWidget::keyPressEvent(QKeyEvent* event) {
  const uint16_t key = QtKeyToVirtualKey(event->key());
  // Where Qt finds nowhere to move the focus, Tab comes here after all;
  // the control heard of it already.
  if (key == VK_TAB) return event->ignore();
  const QPointer<QWidget> self(this);
  bool kept = false;
  if (TCustomControl* control = FControl)
    GuardedCall([&] { kept = control->HandleKeyPress(key, QtShiftState(event->modifiers())); });
  if (!self) return;
  if (kept) return event->accept();
  // An arrow the control does not act on moves the focus, as GTK's
  // containers move it: Left and Up back, Right and Down on.
  if (event->modifiers() == Qt::NoModifier && (key == VK_LEFT || key == VK_UP || key == VK_RIGHT || key == VK_DOWN)) {
    focusNextPrevChild(key == VK_RIGHT || key == VK_DOWN);
    return event->accept();
  }
  event->ignore();
}

// Without mouse tracking, Qt tells moves while a button is held.
void TQtCustomWidget::mouseMoveEvent(QMouseEvent* event) {
  if (TCustomControl* control = FControl)
    GuardedCall([&] {
      control->HandleMouseMove(QtShiftState(event->modifiers(), event->buttons()), Coordinate(event->position().x()),
                               Coordinate(event->position().y()));
    });
}

// A notch of the wheel (120 eighths of a degree), up or down.
void TQtCustomWidget::wheelEvent(QWheelEvent* event) {
  const int dy = event->angleDelta().y();
  TCustomControl* control = FControl;
  if (!control || dy == 0) return event->ignore();
  GuardedCall([&] { control->HandleMouseWheel(dy < 0 ? 1 : -1, QtShiftState(event->modifiers())); });
  event->accept();
}

void TQtCustomWidget::keyReleaseEvent(QKeyEvent* event) {
  const uint16_t key = QtKeyToVirtualKey(event->key());
  bool kept = false;
  if (TCustomControl* control = FControl)
    GuardedCall([&] { kept = control->HandleKeyRelease(key, QtShiftState(event->modifiers())); });
  event->setAccepted(kept);
}

// Tab and Shift+Tab reach the control as well before Qt moves the focus.
bool TQtCustomWidget::event(QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && FControl) {
      TCustomControl* control = FControl;
      const QPointer<QWidget> self(this);
      GuardedCall([&] { control->HandleKeyPress(VK_TAB, QtShiftState(key->modifiers())); });
      if (!self) return true;
    }
  }
  return QWidget::event(event);
}

void TQtCustomWidget::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  if (TCustomControl* control = FControl) GuardedCall([&] { control->HandleFocusChange(true); });
}

void TQtCustomWidget::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  if (TCustomControl* control = FControl) GuardedCall([&] { control->HandleFocusChange(false); });
}

// ---- Accessibility

namespace {

constexpr char CLICK_ACTION[] = "click";

QAccessible::Role QtRoleOf(TAccessibleRole role, QAccessible::Role fallback) {
  switch (role) {
    case TAccessibleRole::Unknown: return fallback;
    case TAccessibleRole::PushButton: return QAccessible::PushButton;
    case TAccessibleRole::Label: return QAccessible::StaticText;
    case TAccessibleRole::Alert: return QAccessible::AlertMessage;
    case TAccessibleRole::Icon: return QAccessible::Graphic;
    case TAccessibleRole::RadioItem: return QAccessible::RadioButton;
    case TAccessibleRole::CheckItem: return QAccessible::CheckBox;
    case TAccessibleRole::Text: return QAccessible::EditableText;
    case TAccessibleRole::ToggleButton: return QAccessible::Button;
    case TAccessibleRole::ScrollBar: return QAccessible::ScrollBar;
  }
  return fallback;
}

// What the library said of a widget of the layer (a window, a picture) or
// what a custom-drawn control says of itself.
class TQtAccessible : public QAccessibleWidget, public QAccessibleTextInterface, public QAccessibleValueInterface {
 public:
  explicit TQtAccessible(QWidget* widget)
      : QAccessibleWidget(widget, QtRoleOf(LibraryRole(widget), Fallback(widget))) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface && (Control() || Label()))
      return static_cast<QAccessibleTextInterface*>(this);
    int value = 0, minimum = 0, maximum = 0;
    if (type == QAccessible::ValueInterface && Control() && Control()->AccessibleValue(value, minimum, maximum))
      return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  // The value interface: what the control shows; it is set by input, not from outside.
  QVariant currentValue() const override { return Value(0); }
  void setCurrentValue(const QVariant&) override {}
  QVariant minimumValue() const override { return Value(1); }
  QVariant maximumValue() const override { return Value(2); }
  QVariant minimumStepSize() const override { return 1; }

  QAccessible::Role role() const override { return QtRoleOf(Role(), QAccessibleWidget::role()); }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
      if (TCustomControl* control = Control()) return QtText(control->AccessibleName());
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty() && widget()->isWindow())
      return widget()->windowTitle();
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
      if (QLabel* label = Label()) return label->text();
    return QAccessibleWidget::text(t);
  }

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    if (TCustomControl* control = Control()) {
      if (control->AccessiblePressed()) s.pressed = true;
      if (control->AccessibleRole() == TAccessibleRole::CheckItem) s.checkable = true;
      if (control->AccessibleChecked()) s.checked = true;
      if (control->AccessibleRole() == TAccessibleRole::ToggleButton) {
        s.expandable = true;
        s.expanded = control->AccessibleExpanded();
        s.collapsed = !s.expanded;
      }
      s.focusable = true;
    }
    return s;
  }

  // ---- the click

  QStringList actionNames() const override {
    TCustomControl* control = Control();
    if (!control) return QAccessibleWidget::actionNames();
    return control->HasAccessibleClick() ? QStringList{QString::fromLatin1(CLICK_ACTION)} : QStringList{};
  }
  QString localizedActionDescription(const QString& name) const override {
    return name == QLatin1String(CLICK_ACTION) ? QStringLiteral("Clicks the button") : QString();
  }
  // The core queues the click, or refuses it.
  void doAction(const QString& name) override {
    if (!Control()) return QAccessibleWidget::doAction(name);
    if (name == QLatin1String(CLICK_ACTION)) Control()->RequestAccessibleClick();
  }
  QStringList keyBindingsForAction(const QString& name) const override {
    return Control() ? QStringList{} : QAccessibleWidget::keyBindingsForAction(name);
  }

  // ---- the text as one line of characters

  // A label's text is what it shows, whatever name it was given.
  QString Whole() const {
    if (QLabel* label = Label()) return label->text();
    TCustomControl* control = Control();
    return control ? QtText(control->AccessibleText()) : QString();
  }
  void selection(int, int* start, int* end) const override { *start = *end = 0; }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  QString text(int start, int end) const override {
    const QString whole = Whole();
    start = std::clamp(start, 0, static_cast<int>(whole.size()));
    end = end < 0 ? static_cast<int>(whole.size()) : std::clamp(end, start, static_cast<int>(whole.size()));
    return whole.mid(start, end - start);
  }
  int characterCount() const override { return static_cast<int>(Whole().size()); }
  // As the control paints the character, in the screen's coordinates.
  QRect characterRect(int offset) const override {
    TCustomControl* control = Control();
    if (!control || offset < 0) return {};
    const TRect box = control->AccessibleRangeBounds(offset, offset + 1);
    if (box.Width() <= 0 || box.Height() <= 0) return {};
    const QPoint origin = widget()->mapToGlobal(QPoint(0, 0));
    return QRect(origin.x() + box.Left, origin.y() + box.Top, box.Width(), box.Height());
  }
  int offsetAtPoint(const QPoint&) const override { return -1; }
  void scrollToSubstring(int, int) override {}
  QString attributes(int, int* start, int* end) const override {
    *start = 0;
    *end = characterCount();
    return {};
  }

 private:
  static TAccessibleRole LibraryRole(QWidget* w) {
    auto* custom = dynamic_cast<TQtCustomWidget*>(w);
    if (custom && custom->Control()) return custom->Control()->AccessibleRole();
    const QVariant role = w->property("lcl-accessible-role");
    return role.isValid() ? static_cast<TAccessibleRole>(role.toInt()) : TAccessibleRole::Unknown;
  }
  static QAccessible::Role Fallback(QWidget* w) {
    if (w->isWindow()) return QAccessible::Window;
    if (w->property("lcl-grouping").toBool()) return QAccessible::Grouping;
    if (dynamic_cast<TQtCustomWidget*>(w)) return QAccessible::PushButton;
    if (qobject_cast<QLabel*>(w)) return QAccessible::StaticText;
    return QAccessible::Graphic;
  }
  TAccessibleRole Role() const { return LibraryRole(widget()); }
  QLabel* Label() const { return qobject_cast<QLabel*>(widget()); }
  TCustomControl* Control() const {
    auto* custom = dynamic_cast<TQtCustomWidget*>(widget());
    return custom ? custom->Control() : nullptr;
  }
  // The control's value (0), minimum (1) or maximum (2).
  QVariant Value(int which) const {
    int value = 0, minimum = 0, maximum = 0;
    if (!Control() || !Control()->AccessibleValue(value, minimum, maximum)) return {};
    return which == 0 ? value : which == 1 ? minimum : maximum;
  }
};

QAccessibleInterface* DescribedWidgets(const QString&, QObject* object) {
  if (!object || !object->isWidgetType() || !object->property("lcl-described").toBool()) return nullptr;
  return new TQtAccessible(static_cast<QWidget*>(object));
}

}  // namespace

// Qt finds a widget's accessible object by the widget's address, and may
// keep that address's identifier after the widget went (when it let go of
// the object once the widget was already gone): a new widget made at that
// address is then missing from the tree, and the bus gets a null child. A
// stand-in registered for the new widget takes the address over, and its
// removal lets go of it; Qt makes the right object when next asked.
void ForgetStaleAccessible(QWidget* widget) {
  if (!QAccessible::isActive()) return;
  QAccessibleInterface* known = QAccessible::queryAccessibleInterface(widget);
  if (known && known->isValid() && known->object() == widget) return;
  const QAccessible::Id standIn = QAccessible::registerAccessibleInterface(new QAccessibleWidget(widget));
  QAccessible::deleteAccessibleInterface(standIn);
}

void InstallAccessibleFactory() {
  static const bool installed = (QAccessible::installFactory(DescribedWidgets), true);
  (void)installed;
}
