// Lifetimes a user of the library meets through the Qt 6 layer: handlers
// that free the form they run in, from a click, a key or a press, the
// release list run from Qt's loop, and a handler that throws inside a Qt
// event. The sanitizer build turns any access to freed memory here into a
// failure. (The GTK layers' version: tests/test_lifetimes.cpp.)
#include <gtest/gtest.h>

#include <QEvent>
#include <QWidget>

#include <stdexcept>
#include <string>

#include "lcl/components/application.h"
#include "lcl/customdrawncontrols.h"
#include "lcl/components/forms.h"
#include "lcl/interfaces/qt6/qt6widgets.h"
#include "lcl/support/sysutils.h"
#include "support/qt6/qt_input.h"

namespace {

struct TInputCase {
  const char* Name;
  void (*Send)(QWidget*);
};

TEST(FreedByAHandler, AClickThatFreesTheModalFormEndsItsLoopWithCancel) {
  const TInputCase clicks[] = {
      {"mouse", [](QWidget* w) { SendClick(w); }},
      {"Space", [](QWidget* w) {
         SendKey(w, true, Qt::Key_Space, Qt::NoModifier, " ");
         SendKey(w, false, Qt::Key_Space, Qt::NoModifier, " ");
       }},
      {"Return", [](QWidget* w) {
         SendKey(w, true, Qt::Key_Return);
         SendKey(w, false, Qt::Key_Return);
       }},
  };
  for (const TInputCase& input : clicks) {
    auto* form = new TForm(nullptr, 0);  // freed by the click handler
    const TLiveness formAlive = form->Liveness();
    auto* button = TCDControl::Create<TCDButton>(form);
    button->SetParent(form);
    button->SetModalResult(mrOK);  // would end the loop, were the form still there
    int upEvents = 0;
    button->OnClick = [&](TObject*) { delete form; };
    button->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int, int) { ++upEvents; };
    button->OnKeyUp = [&](TObject*, uint16_t&, TShiftState) { ++upEvents; };
    TModalAnswer answer(WhenModal(form), [&] { input.Send(QtOf(button->Widget())); });
    EXPECT_EQ(form->ShowModal(), mrCancel) << input.Name;
    EXPECT_TRUE(answer.Done()) << input.Name;
    EXPECT_FALSE(formAlive) << input.Name;
    EXPECT_EQ(upEvents, 0) << input.Name << ": no event reaches the freed button";
  }
}

TEST(FreedByAHandler, APressHandlerThatFreesTheFormStopsThePress) {
  const TInputCase presses[] = {
      {"mouse", [](QWidget* w) { SendMouse(w, QEvent::MouseButtonPress, Qt::LeftButton, 5, 5, Qt::LeftButton); }},
      {"Space", [](QWidget* w) { SendKey(w, true, Qt::Key_Space, Qt::NoModifier, " "); }},
      {"Return", [](QWidget* w) { SendKey(w, true, Qt::Key_Return); }},
      {"a letter", [](QWidget* w) { SendKey(w, true, Qt::Key_A, Qt::NoModifier, "a"); }},
      {"Tab", [](QWidget* w) { SendKey(w, true, Qt::Key_Tab); }},
  };
  for (const TInputCase& input : presses) {
    auto* form = new TForm(nullptr, 0);  // freed by the press handler
    const TLiveness formAlive = form->Liveness();
    auto* button = TCDControl::Create<TCDButton>(form);
    button->SetParent(form);
    form->Show();
    ProcessEvents();
    button->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { delete form; };
    button->OnKeyDown = [&](TObject*, uint16_t&, TShiftState) { delete form; };
    input.Send(QtOf(button->Widget()));
    EXPECT_FALSE(formAlive) << input.Name;
  }
}

TEST(ReleaseList, AReleasedFormGoesFromQtsLoopOnce) {
  auto* form = new TForm(nullptr, 0);  // freed by the release list
  const TLiveness formAlive = form->Liveness();
  auto* button = TCDControl::Create<TCDButton>(form);
  const TLiveness buttonAlive = button->Liveness();
  Application->ReleaseComponent(button);
  form->Release();
  EXPECT_TRUE(WaitFor([&] { return !formAlive; }));
  ProcessEvents();
  EXPECT_FALSE(buttonAlive);
  EXPECT_FALSE(Application->IsReleasePending(button));
}

// Counts the shows of one widget.
class TShowCounter : public QObject {
 public:
  explicit TShowCounter(QWidget* widget) { widget->installEventFilter(this); }
  int Shows() const { return FShows; }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Show) ++FShows;
    return false;
  }

 private:
  int FShows = 0;
};

// Qt takes a new modality only by showing the window again: an answered
// modal form must go without being shown once more.
TEST(ModalForm, AnAnsweredFormGoesWithoutShowingAgain) {
  TForm form(nullptr, 0);
  QWidget* window = QtOf(form.Widget());
  TShowCounter counter(window);
  TModalAnswer answer(WhenModal(&form), [&] { form.SetModalResult(mrOK); });
  EXPECT_EQ(form.ShowModal(), mrOK);
  ProcessEvents();
  EXPECT_EQ(counter.Shows(), 1);
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(window->windowModality(), Qt::NonModal);
}

TEST(GuardedEvents, AThrowingPaintReachesTheApplicationAndQtGoesOn) {
  std::string seen;
  Application->OnException = [&](TObject*, const std::exception& e) { seen = e.what(); };
  TForm form(nullptr, 0);
  auto* button = TCDControl::Create<TCDButton>(&form);
  button->SetParent(&form);
  button->OnMouseDown = [](TObject*, TMouseButton, TShiftState, int, int) { throw Exception("press failed"); };
  form.Show();
  ProcessEvents();
  SendMouse(QtOf(button->Widget()), QEvent::MouseButtonPress, Qt::LeftButton, 5, 5, Qt::LeftButton);
  EXPECT_EQ(seen, "press failed");
  Application->OnException = nullptr;
}

}  // namespace
