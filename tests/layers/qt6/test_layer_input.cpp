// How the Qt 6 layer hands the user's input on to a custom control: which
// Qt events reach which of the control's operations, with what button,
// key, modifiers and coordinates, and which Qt may still act on. The rows
// are those of the GTK layers' table (tests/test_layer_input.cpp) in Qt's
// events; what the control then does is the core's (test_cdinput).
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include <functional>
#include <string>

#include "lcl/customdrawn/customcontrol.h"
#include "lcl/components/forms.h"
#include "lcl/interfaces/qt6/qt6widgets.h"
#include "support/qt6/qt_input.h"
#include "support/input_probe.h"

namespace {

constexpr auto Press = QEvent::MouseButtonPress;
constexpr auto Release = QEvent::MouseButtonRelease;

}  // namespace

TEST(LayerInput, QtEventsReachTheControlsOperations) {
  TForm form(nullptr, 0);
  form.SetBounds(0, 0, 200, 100);
  auto* probe = new TInputProbe(&form);
  probe->SetBounds(20, 30, 75, 25);
  probe->SetParent(&form);
  form.Show();
  ProcessEvents();
  QWidget* w = QtOf(probe->Widget());
  ASSERT_TRUE(w->isVisible());
  const auto shiftCtrl = Qt::ShiftModifier | Qt::ControlModifier;

  struct Row {
    const char* name;
    std::function<void()> send;
    const char* reached;
  } rows[] = {
      {"left press", [&] { SendMouse(w, Press, Qt::LeftButton, 5, 7, Qt::LeftButton); }, "down L 5,7"},
      {"left release", [&] { SendMouse(w, Release, Qt::LeftButton, 5, 7); }, "up L 5,7 l"},
      {"middle click", [&] {
         SendMouse(w, Press, Qt::MiddleButton, 1, 2, Qt::MiddleButton);
         SendMouse(w, Release, Qt::MiddleButton, 1, 2);
       }, "down M 1,2; up M 1,2 m"},
      {"right click, Shift and Ctrl held", [&] {
         SendMouse(w, Press, Qt::RightButton, 74, 24, Qt::RightButton, shiftCtrl);
         SendMouse(w, Release, Qt::RightButton, 74, 24, Qt::NoButton, shiftCtrl);
       }, "down R 74,24 SC; up R 74,24 SCr"},
      // Qt makes the second press an event of its own.
      {"double click", [&] {
         SendMouse(w, Press, Qt::LeftButton, 5, 5, Qt::LeftButton);
         SendMouse(w, Release, Qt::LeftButton, 5, 5);
         SendMouse(w, QEvent::MouseButtonDblClick, Qt::LeftButton, 5, 5, Qt::LeftButton);
         SendMouse(w, Release, Qt::LeftButton, 5, 5);
       }, "down L 5,5; up L 5,5 l; down L 5,5; up L 5,5 l"},
      {"a button beyond the third", [&] {
         SendMouse(w, Press, Qt::BackButton, 5, 5, Qt::BackButton);
         SendMouse(w, Release, Qt::BackButton, 5, 5);
       }, ""},
      {"a disabled control", [&] {
         probe->SetEnabled(false);
         SendMouse(w, Press, Qt::LeftButton, 5, 5, Qt::LeftButton);
         SendMouse(w, Release, Qt::LeftButton, 5, 5);
         probe->SetEnabled(true);
       }, ""},
      {"Space", [&] {
         EXPECT_TRUE(SendKey(w, true, Qt::Key_Space, Qt::NoModifier, " ")) << "the control keeps it";
         EXPECT_TRUE(SendKey(w, false, Qt::Key_Space, Qt::NoModifier, " "));
       }, "key 32; keyup 32"},
      {"Return and keypad Enter", [&] {
         EXPECT_TRUE(SendKey(w, true, Qt::Key_Return));
         EXPECT_TRUE(SendKey(w, false, Qt::Key_Enter, Qt::AltModifier | Qt::KeypadModifier));
       }, "key 13; keyup 13 A"},
      // Qt moves the focus on Tab in the same dispatch; the control hears of it first.
      {"Tab and Shift+Tab", [&] {
         SendKey(w, true, Qt::Key_Tab);
         SendKey(w, true, Qt::Key_Backtab, Qt::ShiftModifier);
       }, "key 9; key 9 S"},
      {"a letter and Escape", [&] {
         EXPECT_FALSE(SendKey(w, true, Qt::Key_A, Qt::ControlModifier, "a")) << "goes on to the window";
         EXPECT_FALSE(SendKey(w, false, Qt::Key_Escape));
       }, "key 65 C; keyup 27"},
      {"a key without a code", [&] { EXPECT_FALSE(SendKey(w, true, Qt::Key_Menu)); }, "key 0"},
      {"pointer out and in", [&] {
         SendCrossing(w, false);
         SendCrossing(w, true);
       }, "out; in"},
      {"focus in and out", [&] {
         SendFocusChange(w, true);
         SendFocusChange(w, false);
       }, "focus; blur"},
  };
  for (const Row& row : rows) {
    SendCrossing(w, true);
    ProcessEvents();
    probe->Log.clear();
    row.send();
    ProcessEvents();
    EXPECT_EQ(probe->Log, row.reached) << row.name;
  }
}
