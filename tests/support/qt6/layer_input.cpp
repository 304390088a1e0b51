// The layer tests' input in Qt's events.
#include "support/layer_input.h"

#include <QWidget>

#include "lcl/components/controls.h"
#include "lcl/interfaces/qt6/qt6widgets.h"
#include "support/qt6/qt_input.h"

const TLayerInputFacts kLayerInputFacts = {
    .TabLeftToToolkit = false,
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

struct TQtKey {
  int Key;
  Qt::KeyboardModifiers Modifiers;
  const char* Text;
};

TQtKey QtKey(TTestKey key) {
  switch (key) {
    case TTestKey::Space: return {Qt::Key_Space, Qt::NoModifier, " "};
    case TTestKey::Return: return {Qt::Key_Return, Qt::NoModifier, ""};
    case TTestKey::KeypadEnter: return {Qt::Key_Enter, Qt::KeypadModifier, ""};
    case TTestKey::Tab: return {Qt::Key_Tab, Qt::NoModifier, ""};
    case TTestKey::ShiftTab: return {Qt::Key_Backtab, Qt::NoModifier, ""};
    case TTestKey::LetterA: return {Qt::Key_A, Qt::NoModifier, "a"};
    case TTestKey::Escape: return {Qt::Key_Escape, Qt::NoModifier, ""};
    case TTestKey::Menu: return {Qt::Key_Menu, Qt::NoModifier, ""};
  }
  return {Qt::Key_unknown, Qt::NoModifier, ""};
}

}  // namespace

// Qt's events say which buttons are held after them.
void SendPointerButton(TControl* control, bool press, TTestButton button, int x, int y, TShiftState held) {
  const Qt::MouseButton b = QtButton(button);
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
  return SendKey(WidgetOf(control), press, k.Key, k.Modifiers | QtModifiers(held), QString::fromUtf8(k.Text));
}

void SendPointerCrossing(TControl* control, bool enter) { SendCrossing(WidgetOf(control), enter); }

void SendFocus(TControl* control, bool in) { SendFocusChange(WidgetOf(control), in); }

bool WidgetShown(TControl* control) { return WidgetOf(control)->isVisible(); }
