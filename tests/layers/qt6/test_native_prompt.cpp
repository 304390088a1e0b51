// A prompt request becomes Qt's message box, in-process: twelve buttons
// with wordy captions go on rows that fit the screen with every caption
// whole, the box lies inside the work area, the message shows as the
// planned lines without Qt wrapping them again, and what the user does
// reaches the core as events: a click, Escape, the close box, Ctrl+C. (The
// GTK layers' version: tests/layers/gtk-shared/test_native_prompt.cpp.)
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <set>
#include <vector>

#include "lcl/dialogsupport/dialogvocabulary.h"
#include "lcl/dialogsupport/promptrequest.h"
#include "lcl/port/interfacebase.h"
#include "support/resource_strings.h"

namespace {

// A box that exists but is hidden does not count, so null tells Show to keep running the event
// loop.
QMessageBox* ShownBox() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) return box;
  return nullptr;
}

struct TRecorder {
  std::vector<int32_t> Clicked;
  int Closes = 0;
  int Copies = 0;
  // The callbacks hold a pointer to this recorder, so it must stay in place and outlive the prompt
  // they are given to.
  TPromptEvents Events() {
    return {.ButtonClicked = [this](int32_t id) { Clicked.push_back(id); },
            .CloseRequested = [this] { ++Closes; },
            .CopyRequested = [this] { ++Copies; },
            .KeyPressed = {},
            .CheckBoxToggled = {}};
  }
};

class NativePrompt : public testing::Test {
 protected:
  // The captions are global resource strings; without the reset, one test's wordy ones would still
  // be set for the next.
  ~NativePrompt() override { ResetResourceStrings(); }

  QMessageBox* Show(const TPromptRequest& request) {
    FShown = WidgetSet->ShowPrompt(request, FRecorder.Events());
    EXPECT_TRUE(FShown);
    QMessageBox* box = nullptr;
    // Stops at the first visible box and gives up after 200 passes with null, which the caller has
    // to check.
    for (int i = 0; i < 200 && !(box = ShownBox()); ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // A visible box may still have layout and focus events queued; these passes let them run
    // before sizes and focus are read.
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return box;
  }

  // sendEvent delivers before it returns, so the events can live on the stack and their effects
  // show right after the call.
  static void Key(QWidget* w, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(w, &release);
  }

  // Declared before FShown, so it is destroyed after it: the prompt's callbacks never point at a
  // dead recorder.
  TRecorder FRecorder;
  std::unique_ptr<TWSPrompt> FShown;
};

const std::vector<int32_t> AllButtons = {idButtonYes,     idButtonNo,       idButtonOK,     idButtonCancel,
                                         idButtonAbort,   idButtonRetry,    idButtonIgnore, idButtonAll,
                                         idButtonNoToAll, idButtonYesToAll, idButtonHelp,   idButtonClose};

TEST_F(NativePrompt, WrappedRowsFitWithWholeCaptionsAndEveryWayOfAnsweringReachesTheCore) {
  for (TResourceString* caption : {&rsMbYes, &rsMbNo, &rsMbOK, &rsMbCancel, &rsMbAbort, &rsMbRetry, &rsMbIgnore,
                                   &rsMbAll, &rsMbNoToAll, &rsMbYesToAll, &rsMbHelp, &rsMbClose})
    caption->SetValue(caption->Default().str() + " and go on with the rest");
  // The run of 5000 letters has no space to wrap at, so the planned lines can only fit by breaking
  // inside the word.
  const std::string message = std::string(5000, 'W') + "\tand\ta\ttable";
  const TPromptRequest request = MakePromptRequest("Warning", message, idDialogWarning, AllButtons.data(),
                                                   static_cast<int32_t>(AllButtons.size()), 0, idButtonCancel);
  QMessageBox* box = Show(request);
  ASSERT_TRUE(box);
  const QRect area = box->screen()->availableGeometry();
  EXPECT_TRUE(area.contains(box->geometry())) << box->width() << "x" << box->height();
  const QList<QAbstractButton*> buttons = box->buttons();
  ASSERT_EQ(buttons.size(), 12);
  // Buttons of one row share a y inside the box, so the set keeps one entry per row: y values 10,
  // 10 and 50 would make two rows.
  std::set<int> rows;
  for (QAbstractButton* b : buttons) {
    // A button narrower than its size hint would cut its caption.
    EXPECT_GE(b->width(), b->sizeHint().width()) << b->text().toStdString();
    EXPECT_TRUE(area.contains(QRect(b->mapToGlobal(QPoint(0, 0)), b->size()))) << b->text().toStdString();
    rows.insert(b->mapTo(box, QPoint(0, 0)).y());
  }
  EXPECT_GE(rows.size(), 2u) << "the buttons in one row";
  // Qt's own object name for the label that shows a message box's text.
  auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
  ASSERT_TRUE(label);
  EXPECT_FALSE(label->wordWrap());
  // The message was given without a line feed, so each one found here was put in when its lines
  // were planned.
  EXPECT_GT(label->text().count('\n'), 0);
  EXPECT_EQ(box->focusWidget(), static_cast<QWidget*>(box->defaultButton()));

  // While it shows: a click hides the box until the core frees it.
  Key(box, Qt::Key_C, Qt::ControlModifier);
  box->close();
  Key(box, Qt::Key_Escape);
  box->defaultButton()->click();
  // Escape arrives as a click on Cancel and not as a close, which is why Closes stays at 1; Yes
  // comes from the default button's click after it.
  EXPECT_EQ(FRecorder.Clicked, (std::vector<int32_t>{idButtonCancel, idButtonYes}));
  EXPECT_EQ(FRecorder.Closes, 1);
  EXPECT_EQ(FRecorder.Copies, 1);
}

}  // namespace
