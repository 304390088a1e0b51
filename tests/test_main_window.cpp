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
#include "support/message_dialog_driver.h"
#include "support/modal_helper.h"

namespace {

// Drives the application's main window through its real controls and checks what its stored
// design, its option fields and its dialog buttons produce. The fixture makes and shows a fresh
// form for each test and deletes it afterwards, so a test may leave controls changed but must not
// free the form. Tests that open a dialog install a helper first and then emit GTK's clicked
// signal, because the click returns only once the dialog has been answered. The option parsing is
// also tested without a window, by passing plain field values to ReadOptionFields.
class MainWindow : public testing::Test {
 protected:
  void SetUp() override {
    // The flag is global, so it is set before the form is built and cleared again in TearDown;
    // otherwise it would stay on for tests outside this fixture.
    RequireDerivedFormResource = true;
    Application->CreateForm(form);
    form->Show();
  }
  void TearDown() override {
    // If SetUp failed before the form was made, the pointer is still null and the delete does
    // nothing.
    delete form;
    RequireDerivedFormResource = false;
  }
  TDialogTest* form = nullptr;
};

}  // namespace

// The dialog options come after "LazMsg" in the Tab order, before the Close
// buttons.
TEST_F(MainWindow, ControlsHaveTheirDesignedPlacesAndTabOrder) {
  // Two Tab sequences are mixed here: edCaption and edText count from 0 on their own, while the
  // other eight controls take 0 to 7 without a gap.
  struct {
    TControl* control;
    int left, top, width, height;
    int tabOrder;  // -1 for controls outside the Tab order
  } cases[] = {
      {form->rgDlgType, 8, 8, 185, 140, 0},    {form->cgButtons, 16, 152, 185, 280, 1},
      {form->gbCaption, 216, 16, 393, 120, 2}, {form->edCaption, 12, 7, 360, 25, 0},
      {form->edText, 12, 53, 360, 25, 1},      {form->btnMsg, 233, 190, 75, 25, 3},
      {form->btnLaz, 235, 232, 75, 25, 4},     {form->BitBtn2, 536, 416, 75, 30, 6},
      {form->CDButton1, 537, 369, 75, 25, 7},  {form->gbOptions, 216, 262, 288, 212, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.control->Name());
    // The table holds sizes but TRect holds edges: rgDlgType at 8, 8 with size 185 by 140 must
    // give 8, 8, 193, 148.
    EXPECT_EQ(c.control->BoundsRect(), (TRect{c.left, c.top, c.left + c.width, c.top + c.height}));
    // The cast's result is used directly, so each row has to name a TWinControl.
    EXPECT_EQ(dynamic_cast<TWinControl*>(c.control)->TabOrder(), c.tabOrder);
  }
  EXPECT_EQ(form->Caption(), "DialogTest");
  // These are edges as well: 989 - 349 gives a width of 640 and 797 - 317 a height of 480, the
  // size the centring test relies on.
  EXPECT_EQ(form->BoundsRect(), (TRect{349, 317, 989, 797}));
  EXPECT_EQ(Application->MainForm(), form);
}

TEST_F(MainWindow, StartsWithNothingChosenAndDesignedTexts) {
  EXPECT_EQ(form->rgDlgType->ItemIndex(), -1);
  EXPECT_EQ(form->rgDlgType->ItemCount(), 5);
  // Fatal on a mismatch, since the loop below indexes twelve items.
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
  // Checked first and fatally, so the pixel loops don't run on a missing or differently sized
  // image. Inside them ASSERT stops at the first differing pixel instead of reporting up to 256.
  ASSERT_EQ(b->Glyph().Width(), 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) ASSERT_EQ(b->Glyph().GetPixel(x, y), expected.GetPixel(x, y));
}

TEST_F(MainWindow, RequestReadsTypeButtonsAndTexts) {
  // No choice (-1) and item 4 both read as mtCustom. The check indexes follow the button order, so
  // 0 and 1 give Yes and No, 2 and 3 give OK and Cancel, and all twelve ticked give the twelve low
  // bits, 0xFFF.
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
    // The form is shared by all rows, so old ticks are cleared first; without this, Yes and No
    // from the second row would still be set in the third.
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
  // The pointer is null until the dialog exists, so it is tested before the state. Waiting for
  // fsModal makes the click land inside the running modal loop. Yes is the only button ticked, so
  // it is BtnList[0].
  TModalAnswer answer([] { return LazMessageDialog && (LazMessageDialog->FormState() & fsModal); },
                      [] { LazMessageDialog->BtnList[0]->Click(); });
  gtk_button_clicked(GTK_BUTTON(GtkOf(form->btnLaz->Widget())));
  EXPECT_TRUE(answer.Done());
  EXPECT_EQ(form->Label2->Caption(), "mr= 6");
  EXPECT_EQ(form->Label1->Caption(), "mr=");
}

// The option fields read as the command line's options: a value typed is
// what the option gives, and each bad one is refused naming it.
TEST(OptionFields, GiveTheOptionsOrNameTheBadValue) {
  // OK and Cancel are left out on purpose: they are known names that this dialog lacks, which must
  // be told apart from an unknown name such as "maybe".
  const TMsgDlgButtons shown = MsgDlgButtons({mbYes, mbNo, mbHelp});
  // Starts from default fields and applies one change, so each row differs from a blank form only
  // in what it sets.
  const auto fields = [](auto set) {
    TOptionFields f;
    set(f);
    return f;
  };
  using F = TOptionField;
  // The field pointed at is the one to correct, not always the one filled in: a timeout button
  // without seconds points at Timeout, and a label without a button at LabelButton. Button names
  // match regardless of case and surrounding spaces, as " NO " shows. A lone "&" counts as empty
  // text.
  struct {
    TOptionFields fields;
    const char* problem;  // a part of the problem's text; empty: none
    TOptionField field;   // the field pointed at
  } cases[] = {
      {fields([](TOptionFields&) {}), "", F::NoField},
      {fields([](TOptionFields& f) { f.DefaultButton = " NO "; }), "", F::NoField},
      {fields([](TOptionFields& f) { f.DefaultButton = "maybe"; }), "unknown button \"maybe\" for the default",
       F::Default},
      {fields([](TOptionFields& f) { f.DefaultButton = "cancel"; }), "\"Cancel\" is not one of the dialog's buttons",
       F::Default},
      {fields([](TOptionFields& f) { f.EscapeButton = "help"; }), "Help gives no answer", F::Escape},
      {fields([](TOptionFields& f) { f.TimeoutSeconds = "0"; }), "the timeout \"0\"", F::Timeout},
      {fields([](TOptionFields& f) { f.TimeoutSeconds = "-5"; }), "the timeout \"-5\"", F::Timeout},
      {fields([](TOptionFields& f) { f.TimeoutSeconds = "86401"; }), "the timeout \"86401\"", F::Timeout},
      {fields([](TOptionFields& f) { f.TimeoutSeconds = "2.5"; }), "the timeout \"2.5\"", F::Timeout},
      {fields([](TOptionFields& f) { f.TimeoutButton = "no"; }), "needs a timeout in seconds", F::Timeout},
      {fields([](TOptionFields& f) { f.TimeoutSeconds = "5", f.TimeoutButton = "ok"; }), "\"OK\" is not one",
       F::TimeoutButton},
      {fields([](TOptionFields& f) { f.Label = "Delete"; }), "the label \"Delete\" names no button", F::LabelButton},
      {fields([](TOptionFields& f) { f.LabelButton = "zz", f.Label = "Delete"; }), "unknown button \"zz\"",
       F::LabelButton},
      {fields([](TOptionFields& f) { f.LabelButton = "yes", f.Label = "&"; }), "the label of \"Yes\" is empty",
       F::Label},
      {fields([](TOptionFields& f) { f.Checked = true; }), "ticked but has no caption", F::Checked},
      {fields([](TOptionFields& f) { f.CheckBox = "&"; }), "the check box's caption is empty", F::CheckBox},
      // The first field in the window's order is the one pointed at.
      {fields([](TOptionFields& f) { f.DefaultButton = "ok", f.EscapeButton = "maybe"; }), "\"OK\" is not one",
       F::Default},
  };
  for (const auto& c : cases) {
    const TOptionsReading r = ReadOptionFields(c.fields, TButtonLabels{}, shown);
    SCOPED_TRACE(c.problem);
    // An empty problem needs an exact comparison, because find("") succeeds in any string and
    // would hide an unexpected message.
    if (*c.problem)
      EXPECT_NE(r.Problem.find(c.problem), std::string::npos) << r.Problem;
    else
      EXPECT_EQ(r.Problem, "");
    EXPECT_EQ(r.ProblemField, c.field);
  }

  TOptionFields all;
  all.LabelButton = "yes";
  all.Label = "&Delete";
  all.DefaultButton = "No";
  all.EscapeButton = "no";
  all.TimeoutSeconds = "30";
  all.TimeoutButton = "yes";
  all.Details = "More";
  all.CheckBox = "&Again";
  all.Checked = true;
  // The fields hold the label of one button at a time, so the other buttons' labels come in
  // separately. The result must join both: Yes from the fields, No from here.
  TButtonLabels kept{};
  kept[mbNo] = TUtf8Text("Keep");
  const TOptionsReading r = ReadOptionFields(all, kept, shown);
  ASSERT_EQ(r.Problem, "");
  EXPECT_EQ(r.Options.Labels[mbYes], TUtf8Text("&Delete"));
  EXPECT_EQ(r.Options.Labels[mbNo], TUtf8Text("Keep"));
  EXPECT_EQ(r.Options.DefaultButton, mbNo);
  EXPECT_EQ(r.Options.EscapeButton, mbNo);
  EXPECT_EQ(r.Options.TimeoutSeconds, 30);
  EXPECT_EQ(r.Options.TimeoutButton, mbYes);
  EXPECT_EQ(r.Options.Details, TUtf8Text("More"));
  EXPECT_EQ(r.Options.CheckBoxCaption, TUtf8Text("&Again"));
  EXPECT_TRUE(InitiallyChecked(r.Options));
  // What the fields show for options they were given reads back the same.
  const TOptionFields shownAgain = FieldsOfOptions(r.Options);
  // The labels are passed again beside the fields, which can't carry more than one of them.
  EXPECT_EQ(ReadOptionFields(shownAgain, r.Options.Labels, shown).Options.TimeoutButton, mbYes);
  EXPECT_EQ(shownAgain.DefaultButton, "No");
}

// Picking a button shows its label; typing changes it; every button keeps
// its own.
TEST_F(MainWindow, EachButtonKeepsTheLabelTypedForIt) {
  // Order matters: a label belongs to the button named at the time it is typed. Naming "no"
  // empties the label field, as No has none yet, and "Yes" brings back what was typed under "yes".
  form->edLabelButton->SetText("yes");
  form->edLabel->SetText("&Delete");
  form->edLabelButton->SetText("no");
  EXPECT_EQ(form->edLabel->Text(), "");
  form->edLabel->SetText("Keep");
  form->edLabelButton->SetText("Yes");
  EXPECT_EQ(form->edLabel->Text(), "&Delete");
  form->edLabel->SetText("");  // back to the standard caption
  form->cgButtons->SetChecked(0, true);
  form->cgButtons->SetChecked(1, true);
  const auto r = form->ReadRequest();
  EXPECT_EQ(r.Problem, "");
  // A cleared label reads as no label at all, not as an empty one.
  EXPECT_FALSE(r.Options.Labels[mbYes]);
  EXPECT_EQ(r.Options.Labels[mbNo], TUtf8Text("Keep"));
}

// A bad value is shown in a message box naming it, and the dialog asked
// for does not open; the answer beside the button stays.
TEST_F(MainWindow, ABadOptionIsShownAndOpensNoDialog) {
  form->edDefault->SetText("cancel");
  std::string shown;
  // The text is read before the click, which closes the box.
  TMessageDialogScript script({[&](GtkWidget* d) {
    shown = DialogMessageText(d);
    ClickButtonWithModalResult(d, idButtonOK);
  }});
  gtk_button_clicked(GTK_BUTTON(GtkOf(form->btnLaz->Widget())));
  EXPECT_TRUE(script.AllStepsRan());
  EXPECT_EQ(shown, "The default button \"Cancel\" is not one of the dialog's buttons.");
  EXPECT_EQ(LazMessageDialog, nullptr);
  // LazMessageDialog is also null once a dialog has closed, so the untouched label is what shows
  // that none was answered.
  EXPECT_EQ(form->Label2->Caption(), "mr=");
}

// The check box's state as the answer left it follows the answer.
TEST_F(MainWindow, TheCheckBoxStateFollowsTheAnswer) {
  form->cgButtons->SetChecked(0, true);  // Yes
  form->edCheckBox->SetText("&Again");
  // The script clicks only Yes and never touches the check box, so the 1 expected after "checked="
  // is this initial tick carried through the dialog.
  form->cgCheckBoxState->SetChecked(0, true);
  TModalAnswer answer([] { return LazMessageDialog && (LazMessageDialog->FormState() & fsModal); },
                      [] { LazMessageDialog->BtnList[0]->Click(); });
  gtk_button_clicked(GTK_BUTTON(GtkOf(form->btnLaz->Widget())));
  EXPECT_TRUE(answer.Done());
  EXPECT_EQ(form->Label2->Caption(), "mr= 6 checked= 1");
}

// A form centred on the main form lands over the main window where it is
// now, moved since it was designed.
TEST_F(MainWindow, FormsCentredOnItLandOverTheMainWindowWhereItIs) {
  gtk_window_move(GtkWindowOf(form->Window()), 100, 80);
  // The window system moves the window asynchronously, so the test waits for the new position
  // before centring anything on it.
  ASSERT_TRUE(WaitFor([&] {
    int x = 0, y = 0;
    gdk_window_get_position(GTK_WIDGET(GtkOf(form->Window()))->window, &x, &y);
    return x == 100 && y == 80;
  }));
  TForm dialog(nullptr, 0);
  dialog.SetBounds(0, 0, 200, 100);
  dialog.SetPosition(poMainFormCenter);
  dialog.Show();
  // Left is 100 + (640 - 200) / 2 = 320 and top is 80 + (480 - 100) / 2 = 270. Centring on the
  // designed position 349, 317 would give 569, 507 instead.
  EXPECT_EQ(dialog.BoundsRect(), (TRect{320, 270, 520, 370}));
}
