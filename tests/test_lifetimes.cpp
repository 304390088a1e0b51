// Lifetimes a user of the library meets: drawers replaced under live
// controls, handlers that free the form they run in, the release list, a
// dialog whose build fails, and a handler that throws inside a toolkit's
// event. The sanitizer build turns any access to freed memory here into a
// failure. Built once per layer, each sending the input as its toolkit's
// events (support/layer_input.h).
#include <gtest/gtest.h>

#include <string>

#include "lcl/components/application.h"
#include "lcl/components/forms.h"
#include "lcl/customdrawn_common.h"
#include "lcl/customdrawncontrols.h"
#include "lcl/lazdialogs.h"
#include "lcl/support/sysutils.h"
#include "support/layer_input.h"
#include "support/modal_helper.h"

namespace {

// A drawer that asks for a fixed size, so sizing shows which drawer answered.
template <int W, int H>
class TSizedDrawer : public TCDDrawerCommon {
 public:
  // The answer ignores the canvas, the state and the control, so a control's measured size names
  // the template instance that was asked.
  void CalculatePreferredSize(TCanvas&, TCDControlID, TCDControlState, const TCDControlStateEx&, int& PreferredWidth,
                              int& PreferredHeight, bool) override {
    PreferredWidth = W;
    PreferredHeight = H;
  }
};

// Restores the common drawer's style and frees what a test registered.
class RegistryTest : public testing::Test {
 protected:
  // Runs after the test body, whose local forms have by then taken their controls with them. A
  // null registration empties the two extra styles, and the common style gets a fresh drawer
  // because a test may have put its own there.
  void TearDown() override {
    for (TCDDrawStyle style : {dsExtra2, dsExtra3}) RegisterDrawer(nullptr, style);
    RegisterDrawer(TCDDrawer::Create<TCDDrawerCommon>(), dsCommon);
  }
};

TEST_F(RegistryTest, AControlSizedAfterItsDrawerWasReplacedAsksTheNewDrawer) {
  TForm form(nullptr, 0);
  RegisterDrawer(TCDDrawer::Create<TSizedDrawer<40, 20>>(), dsExtra2);
  auto* button = TCDControl::Create<TCDButton>(&form);
  button->SetParent(&form);
  button->SetDrawStyle(dsExtra2);
  button->SetAutoSize(true);
  EXPECT_EQ((TSize{button->Width(), button->Height()}), (TSize{40, 20}));

  // Autosizing is switched off before the replacement and on again after it, so the second
  // measurement is taken with the new drawer registered and the 40 by 20 left from the first one
  // cannot pass for an answer.
  button->SetAutoSize(false);
  RegisterDrawer(TCDDrawer::Create<TSizedDrawer<60, 30>>(), dsExtra2);  // frees the first
  button->SetAutoSize(true);
  EXPECT_EQ((TSize{button->Width(), button->Height()}), (TSize{60, 30}));
  // Compares addresses: the control has to find its drawer through the registry, since a pointer
  // kept from the first sizing would refer to a freed object.
  EXPECT_EQ(button->Drawer(), GetDrawer(dsExtra2));
}

TEST_F(RegistryTest, OneDrawerServesTwoStylesAndIsFreedOnceWhenNeitherUsesIt) {
  auto drawer = TCDDrawer::Create<TSizedDrawer<40, 20>>();
  // The raw address is taken before the move, after which the local pointer no longer holds the
  // drawer.
  TCDDrawer* shared = drawer.get();
  RegisterDrawer(std::move(drawer), dsExtra2);
  // A second owning pointer is made from the same address, so two styles now hold one object. The
  // test relies on the registry to see this and free the drawer once.
  RegisterDrawer(TCDDrawerPtr(shared), dsExtra3);
  EXPECT_EQ(GetDrawer(dsExtra3), shared);

  TForm form(nullptr, 0);
  auto* button = TCDControl::Create<TCDButton>(&form);
  button->SetParent(&form);
  button->SetDrawStyle(dsExtra3);
  RegisterDrawer(nullptr, dsExtra2);  // still serves dsExtra3
  button->SetAutoSize(true);
  EXPECT_EQ(button->Width(), 40);
  // The teardown unregisters dsExtra3: the sanitizer sees a second free.
}

// ---- handlers that free the form they run in

struct TInputCase {
  const char* Name;
  void (*Send)(TControl*);
};

const TInputCase kClickInputs[] = {
    {"mouse", [](TControl* c) { SendPointerClick(c); }},
    {"Space",
     [](TControl* c) {
       SendTestKey(c, true, TTestKey::Space);
       SendTestKey(c, false, TTestKey::Space);
     }},
    {"Return",
     [](TControl* c) {
       SendTestKey(c, true, TTestKey::Return);
       SendTestKey(c, false, TTestKey::Return);
     }},
};

TEST(FreedByAHandler, AClickThatFreesTheModalFormEndsItsLoopWithCancel) {
  for (const TInputCase& input : kClickInputs) {
    auto* form = new TForm(nullptr, 0);  // freed by the click handler
    const TLiveness formAlive = form->Liveness();
    auto* button = TCDControl::Create<TCDButton>(form);
    button->SetParent(form);
    button->SetModalResult(mrOK);  // would end the loop, were the form still there
    int upEvents = 0;
    button->OnClick = [&](TObject*) { delete form; };
    button->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int, int) { ++upEvents; };
    button->OnKeyUp = [&](TObject*, uint16_t&, TShiftState) { ++upEvents; };
    TModalAnswer answer(WhenModal(form), [&] { input.Send(button); });
    EXPECT_EQ(form->ShowModal(), mrCancel) << input.Name;
    EXPECT_TRUE(answer.Done()) << input.Name;
    EXPECT_FALSE(formAlive) << input.Name;
    EXPECT_EQ(upEvents, 0) << input.Name << ": no event reaches the freed button";
  }
}

// Tab as well: the toolkit moves the focus on from a control it has just
// lost.
TEST(FreedByAHandler, APressHandlerThatFreesTheFormStopsThePress) {
  const TInputCase presses[] = {
      {"mouse", [](TControl* c) { SendPointerButton(c, true, TTestButton::Left, 5, 5); }},
      {"Space", [](TControl* c) { SendTestKey(c, true, TTestKey::Space); }},
      {"Return", [](TControl* c) { SendTestKey(c, true, TTestKey::Return); }},
      {"a letter", [](TControl* c) { SendTestKey(c, true, TTestKey::LetterA); }},
      {"Tab", [](TControl* c) { SendTestKey(c, true, TTestKey::Tab); }},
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
    input.Send(button);
    EXPECT_FALSE(formAlive) << input.Name;
  }
}

// ---- the release list

TEST(ReleaseList, AReleasedComponentFreedMeanwhileIsNotFreedAgain) {
  struct TCase {
    const char* Name;
    void (*Act)(TForm* form, TCDButton* button);
  };
  const TCase cases[] = {
      {"owner deleted",
       [](TForm* form, TCDButton* button) {
         Application->ReleaseComponent(button);
         delete form;
       }},
      {"owner released after it",
       [](TForm* form, TCDButton* button) {
         Application->ReleaseComponent(button);
         form->Release();
       }},
      {"owner released before it",
       [](TForm* form, TCDButton* button) {
         form->Release();
         Application->ReleaseComponent(button);
       }},
  };
  for (const TCase& c : cases) {
    auto* form = new TForm(nullptr, 0);  // freed by the case
    const TLiveness formAlive = form->Liveness();
    auto* button = TCDControl::Create<TCDButton>(form);
    const TLiveness buttonAlive = button->Liveness();
    c.Act(form, button);
    EXPECT_TRUE(WaitFor([&] { return !formAlive; })) << c.Name;
    ProcessEvents();
    EXPECT_FALSE(buttonAlive) << c.Name;
    EXPECT_FALSE(Application->IsReleasePending(button)) << c.Name;
  }
}

// ---- a custom dialog whose build fails

// Serves the dialog's message, then fails for its first button.
class TFailingDrawer : public TCDDrawerCommon {
 public:
  bool PalDefaultUsesNativePalette() override {
    // The count goes from 0 to 1 for the message, which gets its answer, and from 1 to 2 for the
    // first button, which throws. This rests on one call per control, in that order, while the
    // dialog is built.
    if (++FControlsServed == 2) throw Exception("no drawer for buttons");
    return false;
  }

 private:
  int FControlsServed = 0;
};

// Searches the application's components because LazMessageDialog is null after a failed build and
// so cannot show whether a dialog object is left over.
bool AnyLazDialogOwnedByApplication() {
  for (int i = 0; i < Application->ComponentCount(); ++i)
    if (dynamic_cast<TLazMessageDialog*>(Application->Components(i))) return true;
  return false;
}

TEST_F(RegistryTest, AnExceptionWhileTheCustomDialogIsBuiltLeavesNoDialogAndTheToolGoesOn) {
  auto failing = TCDDrawer::Create<TFailingDrawer>();
  failing->PaletteKind = palDefault;
  RegisterDrawer(std::move(failing), dsCommon);
  try {
    LazMessageDlg("", "Text", mtWarning, MsgDlgButtons({mbOK}), 0);
    FAIL() << "no exception";
  } catch (const Exception& e) {
    EXPECT_STREQ(e.what(), "no drawer for buttons");
  }
  EXPECT_EQ(LazMessageDialog, nullptr);
  EXPECT_TRUE(WaitFor([] { return !AnyLazDialogOwnedByApplication(); }));

  RegisterDrawer(TCDDrawer::Create<TCDDrawerCommon>(), dsCommon);
  TModalAnswer answer([] { return LazMessageDialog && WhenModal(LazMessageDialog)(); },
                      [] { SendPointerClick(LazMessageDialog->BtnList[0]); });
  EXPECT_EQ(LazMessageDlg("", "Text", mtWarning, MsgDlgButtons({mbOK}), 0), mrOK);
  EXPECT_EQ(LazMessageDialog, nullptr);
}

// ---- a handler that throws inside a toolkit's event

TEST(ThrowingHandler, AThrowingPressHandlerReachesTheApplicationAndTheToolkitGoesOn) {
  std::string seen;
  Application->OnException = [&](TObject*, const std::exception& e) { seen = e.what(); };
  TForm form(nullptr, 0);
  auto* button = TCDControl::Create<TCDButton>(&form);
  button->SetParent(&form);
  int releases = 0;
  button->OnMouseDown = [](TObject*, TMouseButton, TShiftState, int, int) { throw Exception("press failed"); };
  button->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int, int) { ++releases; };
  form.Show();
  ProcessEvents();
  SendPointerButton(button, true, TTestButton::Left, 5, 5);
  EXPECT_EQ(seen, "press failed");
  SendPointerButton(button, false, TTestButton::Left, 5, 5);
  ProcessEvents();
  EXPECT_EQ(releases, 1) << "the next event is handled";
  Application->OnException = nullptr;
}

}  // namespace
