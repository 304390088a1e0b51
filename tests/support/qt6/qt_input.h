// Synthetic Qt input for the Qt 6 layer's in-process tests: events as Qt's
// platform plugin makes them from the display server's, handed to a widget
// through QApplication, which routes them as it routes real input (a
// disabled widget gets none, an ignored key goes on to the parent).
//
// Modal loops are answered as on GTK (support/modal_helper.h): the answer
// polls from GLib's main loop, which Qt's event loop runs on Linux;
// WhenModal, WaitFor and DrainEvents are Qt's.
#pragma once
#include <QEvent>
#include <QWidget>

#include "support/modal_helper.h"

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
