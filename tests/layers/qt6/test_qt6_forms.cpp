// How the Qt 6 layer's forms meet Qt's own rules, beside the tests every
// layer runs (test_layer_input, test_lifetimes).
#include <gtest/gtest.h>

#include <QAccessible>
#include <QEvent>
#include <QWidget>

#include "lcl/components/forms.h"
#include "lcl/customdrawncontrols.h"
#include "lcl/interfaces/qt6/qt6widgets.h"
#include "support/modal_helper.h"
#include "support/qt6/qt_input.h"

namespace {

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

// Qt's accessibility reads a custom-drawn check box as a check box, with
// its ticked state as the control has it.
TEST(CustomControlAccessibility, ACheckBoxIsCheckableAndTellsItsState) {
  TForm form(nullptr, 0);
  auto* box = TCDControl::Create<TCDCheckBox>(&form);
  box->SetParent(&form);
  box->SetCaption("Do not ask again");
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(QtOf(box->Widget()));
  ASSERT_NE(accessible, nullptr);
  EXPECT_EQ(accessible->role(), QAccessible::CheckBox);
  EXPECT_EQ(accessible->text(QAccessible::Name), QString::fromUtf8("Do not ask again"));
  EXPECT_TRUE(accessible->state().checkable);
  EXPECT_FALSE(accessible->state().checked);
  box->HandleKeyPress(VK_SPACE, {});
  box->HandleKeyRelease(VK_SPACE, {});
  EXPECT_TRUE(accessible->state().checked);
}

}  // namespace
