// The Qt 6 layer's widgets behind the library's controls, and what its
// files share: handles, the key and mouse words of the library, the
// painted widget of the custom-drawn controls.
#pragma once
#include <cairo.h>

#include <QWidget>
#include <string>
#include <vector>

#include "lcl/port/widgethandle.h"
#include "lcl/support/lcltype.h"
#include "lcl/text/utf8text.h"

class TCustomControl;
class TForm;
class TImage;
class QKeyEvent;

inline QWidget* QtOf(TWidgetHandle handle) { return reinterpret_cast<QWidget*>(handle); }
inline TWidgetHandle HandleOf(QWidget* widget) { return reinterpret_cast<TWidgetHandle>(widget); }

inline QString QtText(const TUtf8Text& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
inline std::string Utf8Of(const QString& text) { return text.toUtf8().toStdString(); }

// The library marks a mnemonic with "_" ("__" for the character); Qt with
// "&" ("&&" for the character).
QString QtMnemonicText(const TUtf8Text& mnemonicText);
// The text Qt shows for a caption: "&&" is one "&", a single "&" only marks
// the mnemonic; and that mnemonic's character, in lower case (empty for none).
QString WithoutMnemonic(const QString& caption);
QString MnemonicOf(const QString& caption);

uint16_t QtKeyToVirtualKey(int key);
TShiftState QtShiftState(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons = Qt::NoButton);

// Paints `paint` into a cairo image at the widget's device pixels and shows
// it through QPainter: the library's drawer makes the same pixels on every
// toolkit. `paint` gets a context whose unit is one of the widget's pixels.
template <class F>
void PaintThroughCairo(QWidget* widget, const QRect& area, F&& paint);
void PaintCairoImage(QWidget* widget, const QRect& area, void (*paint)(cairo_t*, void*), void* data);
template <class F>
void PaintThroughCairo(QWidget* widget, const QRect& area, F&& paint) {
  PaintCairoImage(
      widget, area, [](cairo_t* cr, void* f) { (*static_cast<F*>(f))(cr); }, &paint);
}

// The widget a custom-drawn control paints itself in; input goes to the
// control's Handle* operations until Detach.
class TQtCustomWidget : public QWidget {
 public:
  explicit TQtCustomWidget(TCustomControl* control);
  TCustomControl* Control() const { return FControl; }
  void Detach() { FControl = nullptr; }

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  TCustomControl* FControl;
};

// A modal window has gone: the window it kept from the keyboard takes it
// again (the next modal one, else the one it stood over, else the first
// window shown). Qt leaves that to the window system, and a window
// manager that gave the keyboard to no window left the main window
// inactive, so that a screen reader said nothing of it.
void ActivateWindowAfterModal(QWidget* gone);

// Installs the factory that describes custom-drawn controls to Qt's
// accessibility, once.
void InstallAccessibleFactory();
// Lets go of an accessible object Qt still keeps for a dead widget at the
// new widget's address.
void ForgetStaleAccessible(QWidget* widget);
