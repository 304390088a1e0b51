/*
 * Builds Qt input events on the stack and sends them synchronously to a widget, so a handler's
 * direct effects are in place when the call returns. What handlers post for later runs in
 * ProcessEvents, to which DrainEvents forwards. WaitFor turns the event loop until a condition
 * holds or time runs out, and WhenModal makes such a condition for a form.
 */
#include "support/qt6/qt_input.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEnterEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QThread>

#include "lcl/components/forms.h"
#include "lcl/interfaces/qt6/qt6widgets.h"

void SendMouse(QWidget* widget, QEvent::Type type, Qt::MouseButton button, int x, int y, Qt::MouseButtons buttons,
               Qt::KeyboardModifiers modifiers) {
  const QPointF local(x, y);
  QMouseEvent event(type, local, widget->mapToGlobal(local), button, buttons, modifiers);
  QApplication::sendEvent(widget, &event);
}

void SendClick(QWidget* widget) {
  SendMouse(widget, QEvent::MouseButtonPress, Qt::LeftButton, 5, 5, Qt::LeftButton);
  SendMouse(widget, QEvent::MouseButtonRelease, Qt::LeftButton, 5, 5, Qt::NoButton);
}

bool SendKey(QWidget* widget, bool press, int key, Qt::KeyboardModifiers modifiers, const QString& text) {
  QKeyEvent event(press ? QEvent::KeyPress : QEvent::KeyRelease, key, modifiers, text);
  QApplication::sendEvent(widget, &event);
  return event.isAccepted();
}

void SendCrossing(QWidget* widget, bool enter) {
  if (enter) {
    QEnterEvent event(QPointF(1, 1), QPointF(1, 1), widget->mapToGlobal(QPointF(1, 1)));
    QApplication::sendEvent(widget, &event);
  } else {
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(widget, &event);
  }
}

void SendFocusChange(QWidget* widget, bool in) {
  QFocusEvent event(in ? QEvent::FocusIn : QEvent::FocusOut, Qt::OtherFocusReason);
  QApplication::sendEvent(widget, &event);
}

void DrainEvents() { ProcessEvents(); }

void ProcessEvents() {
  QApplication::processEvents(QEventLoop::AllEvents);
  // Outside a running exec loop, processEvents does not carry out deleteLater, so those deletions
  // are sent separately.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool WaitFor(const std::function<bool()>& cond, int timeoutMs) {
  QElapsedTimer clock;
  clock.start();
  while (!cond()) {
    // Checked only after the condition has failed, so one that already holds succeeds even with a
    // timeout of 0.
    if (clock.elapsed() > timeoutMs) return false;
    QApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(1);
  }
  return true;
}

// The function keeps the bare pointer, so the form must outlive it.
std::function<bool()> WhenModal(TForm* form) {
  return [form] { return (form->FormState() & fsModal) && QtOf(form->Widget())->isVisible(); };
}
