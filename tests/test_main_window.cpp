// The main window built from its stored design, and its two handlers.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include "app/dialogtestform.h"
#include "lcl/components/application.h"
#include "lcl/controls/buttons.h"
#include "lcl/controls/extctrls.h"
#include "lcl/controls/stdctrls.h"
#include "lcl/customdrawncontrols.h"
#include "lcl/interfaces/gtk2-gtk3/gtkhandles.h"
#include "lcl/lazdialogs.h"
#include "support/modal_helper.h"

namespace {

class MainWindow : public testing::Test {
 protected:
  void SetUp() override {
    RequireDerivedFormResource = true;
    Application->CreateForm(form);
    form->Show();
  }
  void TearDown() override {
    delete form;
    RequireDerivedFormResource = false;
  }
  TDialogTest* form = nullptr;
};

}  // namespace

TEST_F(MainWindow, ControlsHaveTheirDesignedPlacesAndTabOrder) {
  struct {
    TControl* control;
    int left, top, width, height;
    int tabOrder;  // -1 for controls outside the Tab order
  } cases[] = {
      {form->rgDlgType, 8, 8, 185, 140, 0},    {form->cgButtons, 16, 152, 185, 280, 1},
      {form->gbCaption, 216, 16, 393, 120, 2}, {form->edCaption, 12, 7, 360, 25, 0},
      {form->edText, 12, 53, 360, 25, 1},      {form->btnMsg, 233, 190, 75, 25, 3},
      {form->btnLaz, 235, 232, 75, 25, 4},     {form->BitBtn2, 536, 416, 75, 30, 5},
      {form->CDButton1, 537, 369, 75, 25, 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.control->Name());
    EXPECT_EQ(c.control->BoundsRect(), (TRect{c.left, c.top, c.left + c.width, c.top + c.height}));
    EXPECT_EQ(dynamic_cast<TWinControl*>(c.control)->TabOrder(), c.tabOrder);
  }
  EXPECT_EQ(form->Caption(), "DialogTest");
  EXPECT_EQ(form->BoundsRect(), (TRect{349, 317, 989, 797}));
  EXPECT_EQ(Application->MainForm(), form);
}

TEST_F(MainWindow, StartsWithNothingChosenAndDesignedTexts) {
  EXPECT_EQ(form->rgDlgType->ItemIndex(), -1);
  EXPECT_EQ(form->rgDlgType->ItemCount(), 5);
  ASSERT_EQ(form->cgButtons->ItemCount(), 12);
  for (int i = 0; i < 12; ++i) {
    EXPECT_FALSE(form->cgButtons->Checked(i));
    EXPECT_TRUE(form->cgButtons->CheckEnabled(i));
  }
  EXPECT_EQ(form->edCaption->Text(), "");
  EXPECT_EQ(form->edText->Text(), "Message text here");
  EXPECT_EQ(form->Label1->Caption(), "mr=");
  EXPECT_EQ(form->Label2->Caption(), "mr=");
  EXPECT_EQ(form->BitBtn2->Caption(), "&Close");
  EXPECT_EQ(form->BitBtn2->ModalResult(), mrClose);
  EXPECT_FALSE(form->BitBtn2->Default());
  EXPECT_FALSE(form->BitBtn2->Cancel());
}

TEST_F(MainWindow, CustomDrawnCloseButtonTakesItsKindOverTheStoredCaptionAndImage) {
  TCDButton* b = form->CDButton1;
  EXPECT_EQ(b->Caption(), "Close");
  EXPECT_EQ(b->Kind(), bkClose);
  EXPECT_EQ(b->ModalResult(), mrClose);
  EXPECT_TRUE(b->TabStop());
  TBitmap expected;
  expected.LoadFromResourceName("btn_close");
  ASSERT_EQ(b->Glyph().Width(), 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) ASSERT_EQ(b->Glyph().GetPixel(x, y), expected.GetPixel(x, y));
}

TEST_F(MainWindow, RequestReadsTypeButtonsAndTexts) {
  struct {
    int item;
    std::vector<int> checked;
    const char* caption;
    TMsgDlgType type;
    TMsgDlgButtons buttons;
  } cases[] = {
      {-1, {}, "", mtCustom, 0},
      {0, {0, 1}, "x", mtWarning, MsgDlgButtons({mbYes, mbNo})},
      {3, {2, 3}, "  ", mtConfirmation, MsgDlgButtons({mbOK, mbCancel})},
      {4, {10}, "", mtCustom, MsgDlgButtons({mbHelp})},
      {1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, "", mtError, 0xFFF},
  };
  for (const auto& c : cases) {
    form->rgDlgType->SetItemIndex(c.item);
    for (int i = 0; i < 12; ++i) form->cgButtons->SetChecked(i, false);
    for (int i : c.checked) form->cgButtons->SetChecked(i, true);
    form->edCaption->SetText(c.caption);
    const auto r = form->ReadRequest();
    EXPECT_EQ(r.DlgType, c.type);
    EXPECT_EQ(r.Buttons, c.buttons);
    EXPECT_EQ(r.Caption, c.caption) << "a caption of spaces is kept";
    EXPECT_EQ(r.Text, "Message text here");
  }
}

TEST_F(MainWindow, LazMsgWritesItsResultIntoLabel2Only) {
  form->cgButtons->SetChecked(0, true);  // Yes
  TModalAnswer answer([] { return LazMessageDialog && (LazMessageDialog->FormState() & fsModal); },
                      [] { LazMessageDialog->BtnList[0]->Click(); });
  gtk_button_clicked(GTK_BUTTON(GtkOf(form->btnLaz->Widget())));
  EXPECT_TRUE(answer.Done());
  EXPECT_EQ(form->Label2->Caption(), "mr= 6");
  EXPECT_EQ(form->Label1->Caption(), "mr=");
}

// A form centred on the main form lands over the main window where it is
// now, moved since it was designed.
TEST_F(MainWindow, FormsCentredOnItLandOverTheMainWindowWhereItIs) {
  gtk_window_move(GtkWindowOf(form->Window()), 100, 80);
  ASSERT_TRUE(WaitFor([&] {
    int x = 0, y = 0;
    gdk_window_get_position(GTK_WIDGET(GtkOf(form->Window()))->window, &x, &y);
    return x == 100 && y == 80;
  }));
  TForm dialog(nullptr, 0);
  dialog.SetBounds(0, 0, 200, 100);
  dialog.SetPosition(poMainFormCenter);
  dialog.Show();
  EXPECT_EQ(dialog.BoundsRect(), (TRect{320, 270, 520, 370}));
}
