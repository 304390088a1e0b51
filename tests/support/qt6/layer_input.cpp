// The layer tests' input in Qt's events.
#include "support/layer_input.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QWidget>
#include <vector>

#include "lcl/components/controls.h"
#include "lcl/interfaces/qt6/qt6widgets.h"
#include "support/qt6/qt_input.h"

const TLayerInputFacts kLayerInputFacts = {
    .TabLeftToToolkit = false,
    .PromptRowsKeepCaptionsWhole = true,
};

namespace {

QWidget* WidgetOf(TControl* control) { return QtOf(control->Widget()); }

Qt::MouseButton QtButton(TTestButton button) {
  switch (button) {
    case TTestButton::Left: return Qt::LeftButton;
    case TTestButton::Middle: return Qt::MiddleButton;
    case TTestButton::Right: return Qt::RightButton;
    case TTestButton::Back: return Qt::BackButton;
  }
  return Qt::NoButton;
}

Qt::KeyboardModifiers QtModifiers(TShiftState held) {
  Qt::KeyboardModifiers modifiers = Qt::NoModifier;
  if (held & ssShift) modifiers |= Qt::ShiftModifier;
  if (held & ssCtrl) modifiers |= Qt::ControlModifier;
  if (held & ssAlt) modifiers |= Qt::AltModifier;
  return modifiers;
}

// One key as Qt describes it: its code, the modifiers that belong to the key itself, and the text
// it types, empty where the table gives none.
struct TQtKey {
  int Key;
  Qt::KeyboardModifiers Modifiers;
  const char* Text;
};

TQtKey QtKey(TTestKey key) {
  switch (key) {
    case TTestKey::Space: return {Qt::Key_Space, Qt::NoModifier, " "};
    case TTestKey::Return: return {Qt::Key_Return, Qt::NoModifier, ""};
    // Qt tells the two Enter keys apart by code, and marks this one with the keypad modifier as
    // well.
    case TTestKey::KeypadEnter: return {Qt::Key_Enter, Qt::KeypadModifier, ""};
    case TTestKey::Tab: return {Qt::Key_Tab, Qt::NoModifier, ""};
    // Backtab is a key code of its own. The Shift modifier is not implied here and comes only from
    // `held`.
    case TTestKey::ShiftTab: return {Qt::Key_Backtab, Qt::NoModifier, ""};
    case TTestKey::LetterA: return {Qt::Key_A, Qt::NoModifier, "a"};
    case TTestKey::LetterC: return {Qt::Key_C, Qt::NoModifier, "c"};
    case TTestKey::Escape: return {Qt::Key_Escape, Qt::NoModifier, ""};
    case TTestKey::Menu: return {Qt::Key_Menu, Qt::NoModifier, ""};
  }
  return {Qt::Key_unknown, Qt::NoModifier, ""};
}

}  // namespace

// Qt's events say which buttons are held after them.
void SendPointerButton(TControl* control, bool press, TTestButton button, int x, int y, TShiftState held) {
  const Qt::MouseButton b = QtButton(button);
  // A left press reports the left button as held and its release reports none, so these events
  // describe one button at a time.
  SendMouse(WidgetOf(control), press ? QEvent::MouseButtonPress : QEvent::MouseButtonRelease, b, x, y,
            press ? Qt::MouseButtons(b) : Qt::MouseButtons(Qt::NoButton), QtModifiers(held));
}

void SendPointerClick(TControl* control) { SendClick(WidgetOf(control)); }

void SendSecondClick(TControl* control, int x, int y) {
  QWidget* w = WidgetOf(control);
  SendMouse(w, QEvent::MouseButtonDblClick, Qt::LeftButton, x, y, Qt::LeftButton);
  SendMouse(w, QEvent::MouseButtonRelease, Qt::LeftButton, x, y);
}

bool SendTestKey(TControl* control, bool press, TTestKey key, TShiftState held) {
  const TQtKey k = QtKey(key);
  // The key's own modifiers are joined with the held ones: KeypadEnter with ssShift is sent with
  // both the keypad and the Shift modifier.
  return SendKey(WidgetOf(control), press, k.Key, k.Modifiers | QtModifiers(held), QString::fromUtf8(k.Text));
}

void SendPointerCrossing(TControl* control, bool enter) { SendCrossing(WidgetOf(control), enter); }

void SendFocus(TControl* control, bool in) { SendFocusChange(WidgetOf(control), in); }

// True once the widget and its ancestors are shown, even if another window covers it.
bool WidgetShown(TControl* control) { return WidgetOf(control)->isVisible(); }

// ---- The native prompt

namespace {

// Searched anew on each call, so a box that has closed is not returned by a later one. Hidden
// boxes are passed over, and null means none is shown.
QMessageBox* ShownBox() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) return box;
  return nullptr;
}

constexpr const char* MODAL_RESULT_KEY = "modal_result";

// A button without the property gives an invalid variant, which converts to 0, the value for "no
// answer button".
int32_t IdOf(const QAbstractButton* b) { return b->property(MODAL_RESULT_KEY).toInt(); }

QAbstractButton* ButtonOf(int32_t id) {
  if (QMessageBox* box = ShownBox())
    for (QAbstractButton* b : box->buttons())
      if (IdOf(b) == id) return b;
  return nullptr;
}

// Sent to the widget holding the focus, which hands on what it does not take.
void Type(QWidget* target, TTestKey key, TShiftState held) {
  const TQtKey k = QtKey(key);
  SendKey(target, true, k.Key, k.Modifiers | QtModifiers(held), QString::fromUtf8(k.Text));
  // The release goes to the same target as the press, even if the press moved the focus.
  SendKey(target, false, k.Key, k.Modifiers | QtModifiers(held), QString::fromUtf8(k.Text));
}

}  // namespace

bool WaitForNativePrompt() {
  // Ends as soon as the box is visible. Otherwise it makes 200 passes of about 10 ms at most, a
  // ceiling of some 2 seconds that is reached only while events keep coming.
  for (int i = 0; i < 200 && !ShownBox(); ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  // The box can be visible before its layout and focus are settled, so a few more passes follow
  // before anything is measured.
  for (int i = 0; i < 20; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  return ShownBox() != nullptr;
}

TSize NativePromptSize() {
  QMessageBox* box = ShownBox();
  // This is the size without the window manager's frame, matching the coordinates that
  // NativePromptButtons reports.
  return box ? TSize{box->width(), box->height()} : TSize{};
}

std::vector<TTestPromptButton> NativePromptButtons() {
  std::vector<TTestPromptButton> shown;
  if (QMessageBox* box = ShownBox())
    for (QAbstractButton* b : box->buttons()) {
      // A button's own position is relative to its parent, which need not be the box, so its
      // corner is mapped. A corner at 100,60 with a size of 80 by 24 gives 100,60,180,84.
      const QPoint p = b->mapTo(box, QPoint(0, 0));
      // The size hint is the width the button asks for, whatever the layout gave it, so a test can
      // compare the two.
      shown.push_back({IdOf(b), {p.x(), p.y(), p.x() + b->width(), p.y() + b->height()}, b->sizeHint().width()});
    }
  return shown;
}

int32_t NativePromptFocus() {
  QMessageBox* box = ShownBox();
  // This is the box's own record of its focused child, so it does not depend on the window being
  // active. A child that is no button counts as none.
  auto* focus = box ? qobject_cast<QAbstractButton*>(box->focusWidget()) : nullptr;
  return focus ? IdOf(focus) : 0;
}

void ClickNativePromptButton(int32_t id) {
  // click() runs the button's whole press and release, and does nothing on a disabled button.
  if (QAbstractButton* b = ButtonOf(id)) b->click();
  ProcessEvents();
}

// Qt's box answers through done(): with a standard button's code, or
// Rejected for none.
void RespondNativePrompt(int32_t id) {
  QMessageBox* box = ShownBox();
  QAbstractButton* b = id ? ButtonOf(id) : nullptr;
  // An `id` that matches no button is answered like 0. A button without a standard code gives
  // NoButton, which has the same value 0 as Rejected.
  if (box) box->done(b ? static_cast<int>(box->standardButton(b)) : static_cast<int>(QDialog::Rejected));
  ProcessEvents();
}

void CloseNativePrompt() {
  // Goes through the box's close event, as the close box does. QMessageBox ignores it when it has
  // no button to stand for Escape.
  if (QMessageBox* box = ShownBox()) box->close();
  ProcessEvents();
}

void TypeNativePromptKey(TTestKey key, TShiftState held) {
  QMessageBox* box = ShownBox();
  QWidget* focus = box ? box->focusWidget() : nullptr;
  // With no focused child the box itself gets the key.
  if (box) Type(focus ? focus : box, key, held);
  ProcessEvents();
}
