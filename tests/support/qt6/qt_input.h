// Synthetic Qt input for the Qt 6 layer's in-process tests: events as Qt's
// platform plugin makes them from the display server's, handed to a widget
// through QApplication, which routes them as it routes real input (a
// disabled widget gets none, an ignored key goes on to the parent).
#pragma once
#include <QEvent>
#include <QWidget>

#include <functional>

// Press or release at widget coordinates; `buttons` are those held after it.
void SendMouse(QWidget* widget, QEvent::Type type, Qt::MouseButton button, int x, int y,
               Qt::MouseButtons buttons = Qt::NoButton, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Press and release of the left button inside the widget.
void SendClick(QWidget* widget);
// A key event; whether the widget (or a parent) took it.
bool SendKey(QWidget* widget, bool press, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
             const QString& text = {});
void SendCrossing(QWidget* widget, bool enter);
void SendFocusChange(QWidget* widget, bool in);
// Runs the event loop until nothing is pending.
void ProcessEvents();
// Runs the event loop until `cond` holds or the timeout passes; true when it held.
bool WaitFor(const std::function<bool()>& cond, int timeoutMs = 5000);

class TForm;
// Runs `action` once from the event loop when `ready` holds, as a user
// answering a modal loop would.
class TModalAnswer {
 public:
  TModalAnswer(std::function<bool()> ready, std::function<void()> action, int timeoutMs = 5000);
  ~TModalAnswer();
  TModalAnswer(const TModalAnswer&) = delete;
  TModalAnswer& operator=(const TModalAnswer&) = delete;
  bool Done() const { return FDone; }

 private:
  class QTimer* FTimer;
  bool FDone = false;
};
// When `form` is shown modally.
std::function<bool()> WhenModal(TForm* form);
