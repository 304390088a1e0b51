// The component model on the test layer, without toolkit or display: what
// controls ask of the toolkit, the Tab order, the radio group's "no item",
// and the custom-drawn dialog's layout from measured text.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "lcl/components/application.h"
#include "lcl/components/forms.h"
#include "lcl/controls/extctrls.h"
#include "lcl/controls/stdctrls.h"
#include "lcl/customdrawncontrols.h"
#include "lcl/lazdialogs.h"
#include "support/test_widgetset.h"

namespace {

// The cast is unchecked, so it holds only while the test layer is the installed widget set.
TTestWidgetSet& Layer() { return static_cast<TTestWidgetSet&>(*WidgetSet); }

// Each test gets a fresh form. Controls created with it as owner are freed along with it, which is
// why the tests never delete what they create with new.
struct OnAForm : testing::Test {
  std::unique_ptr<TForm> Form = std::make_unique<TForm>(nullptr, 0);
};

// The toolkit never gets a size that reaches past what X can map.
TEST_F(OnAForm, BoundsReachTheToolkitClampedToTheLargestWindow) {
  // The limit of 32767 holds for the size as well as for the right and bottom edges: 30000 + 5000
  // is cut to 32767, while a width of 40050 from -50 becomes 32767 and ends at 32717. The last row
  // asks for a negative size and gets an empty rectangle at the same corner.
  const struct {
    TRect asked;
    TRect given;
  } cases[] = {
      {{5, 6, 80, 31}, {5, 6, 80, 31}},
      {{30000, 0, 35000, 25}, {30000, 0, 32767, 25}},
      {{-50, -20, 40000, 40000}, {-50, -20, 32717, 32747}},
      {{10, 10, 5, 5}, {10, 10, 10, 10}},
  };
  for (const auto& c : cases) {
    auto* button = new TButton(Form.get());  // owned by the form
    button->SetParent(Form.get());
    button->SetBounds(c.asked.Left, c.asked.Top, c.asked.Width(), c.asked.Height());
    EXPECT_EQ(TestWidget(button->Widget()).Bounds, c.given) << c.asked.Left << "," << c.asked.Top;
  }
}

TEST_F(OnAForm, TabSkipsHiddenAndDisabledControlsEitherWay) {
  std::vector<TEdit*> edits;
  for (int i = 0; i < 4; ++i) {
    edits.push_back(new TEdit(Form.get()));  // owned by the form
    edits.back()->SetParent(Form.get());
  }
  edits[1]->Hide();
  edits[2]->SetEnabled(false);
  // Moving the last edit to the front makes the order 3, 0, 1, 2. With 1 hidden and 2 disabled,
  // only 3 and 0 can be reached.
  edits[3]->SetTabOrder(0);
  Form->Show();
  EXPECT_EQ(Form->FindNextControl(nullptr), edits[3]);
  EXPECT_EQ(Form->FindNextControl(edits[3]), edits[0]);
  // The search does not wrap: past the last reachable control it answers null. A null start means
  // the first control going forward and the last going backward.
  EXPECT_EQ(Form->FindNextControl(edits[0]), nullptr);
  EXPECT_EQ(Form->FindNextControl(nullptr, false), edits[0]);
  EXPECT_EQ(Form->FindNextControl(edits[0], false), edits[3]);
}

TEST_F(OnAForm, RadioGroupSelectsNoItemAgain) {
  auto* group = new TRadioGroup(Form.get());  // owned by the form
  group->SetParent(Form.get());
  group->SetItems({"a", "b", "c"});
  EXPECT_EQ(group->ItemIndex(), -1);
  group->SetItemIndex(1);
  EXPECT_EQ(group->ItemIndex(), 1);
  group->SetItemIndex(-1);
  EXPECT_EQ(group->ItemIndex(), -1);
  group->SetItemIndex(7);
  EXPECT_EQ(group->ItemIndex(), -1) << "an index past the items selects none";
}

// The keyboard enters a radio group at its selected item, else at the
// first that shows and is enabled, else nowhere.
TEST_F(OnAForm, RadioGroupEntry) {
  auto* group = new TRadioGroup(Form.get());  // owned by the form
  group->SetParent(Form.get());
  EXPECT_EQ(group->EntryItem(), nullptr);
  group->SetItems({"a", "b", "c"});
  const auto entry = [group] { return group->EntryItem() ? TestWidget(group->EntryItem()).Text : "none"; };
  EXPECT_EQ(entry(), "a");
  group->SetItemIndex(2);
  EXPECT_EQ(entry(), "c");
  group->SetItemIndex(-1);
  // The first one hidden, the second disabled: the third.
  TNativeWidget& a = TestWidget(group->EntryItem());
  a.Visible = false;
  TestWidget(group->EntryItem()).Enabled = false;
  EXPECT_EQ(entry(), "c");
  TestWidget(group->EntryItem()).Visible = false;
  EXPECT_EQ(entry(), "none");
  a.Visible = true;
  EXPECT_EQ(entry(), "a");
}

// One item a line, the lines sharing the height to a pixel, spacing in
// from every side; never an empty line however small the box.
TEST(ItemGroupLayout, OneItemALineSharingTheHeight) {
  const struct {
    int Count;
    TSize Size;
    int Spacing;
  } cases[] = {{3, {100, 61}, 4}, {1, {80, 20}, 0}, {7, {185, 105}, 6}, {4, {10, 3}, 2}, {2, {0, 0}, 0}};
  for (const auto& c : cases) {
    const int inner = std::max(0, c.Size.cy - 2 * c.Spacing);
    std::vector<TRect> lines;
    for (int i = 0; i < c.Count; ++i) lines.push_back(ItemLine(i, c.Count, c.Size, c.Spacing));
    int least = lines.front().Height(), most = least;
    for (size_t i = 0; i < lines.size(); ++i) {
      EXPECT_EQ(lines[i].Left, c.Spacing) << c.Count << " " << i;
      EXPECT_EQ(lines[i].Width(), std::max(1, c.Size.cx - 2 * c.Spacing)) << c.Count << " " << i;
      EXPECT_GE(lines[i].Height(), 1) << c.Count << " " << i;
      least = std::min(least, lines[i].Height());
      most = std::max(most, lines[i].Height());
      if (inner < c.Count) continue;  // too small for a pixel each: lines overlap
      EXPECT_EQ(lines[i].Top, i ? lines[i - 1].Bottom : c.Spacing) << c.Count << " " << i;
    }
    if (inner >= c.Count) {
      EXPECT_EQ(lines.back().Bottom, c.Size.cy - c.Spacing) << c.Count << ": the lines fill the box";
      EXPECT_LE(most - least, 1) << c.Count;
    }
  }
}

TEST_F(OnAForm, EditCaptionFollowsTheTextAndBack) {
  auto* edit = new TEdit(Form.get());  // owned by the form
  edit->SetText("typed");
  EXPECT_EQ(TestWidget(edit->Widget()).Text, "typed");
  // Writing the fake widget's text stands for typing. The control takes it over when the layer
  // calls HandleTextChanged.
  TestWidget(edit->Widget()).Text = "changed by the user";
  edit->HandleTextChanged();
  EXPECT_EQ(edit->Caption(), "changed by the user");
}

// The dialog as it stands while its modal loop runs, then answered.
struct TSeenButton {
  std::string Caption;
  TRect Bounds;
};

// LazMessageDlg returns only after the dialog is answered, so the buttons are read and clicked
// from the message hook, inside the modal loop. The click has to end the loop in the hook's first
// call, as a second call would append the buttons again.
std::vector<TSeenButton> ShowAndAnswer(TMsgDlgButtons buttons, int answer, int32_t& result) {
  std::vector<TSeenButton> seen;
  Layer().OnHandleMessage = [&] {
    TLazMessageDialog& dlg = *LazMessageDialog;
    for (int i = 0; i < dlg.NumButtons; ++i) seen.push_back({dlg.BtnList[i]->Caption(), dlg.BtnList[i]->BoundsRect()});
    dlg.BtnList[answer]->Click();
  };
  result = LazMessageDlg("Message", mtConfirmation, buttons, 0);
  // The hook captures this function's locals by reference, so it must be gone before they are.
  Layer().OnHandleMessage = nullptr;
  return seen;
}

TEST(CustomDialogLayout, AllTwelveButtonsInTheFixedOrderOnOneRowWithoutOverlap) {
  int32_t result = -1;
  const auto seen = ShowAndAnswer(AllMsgDlgButtons, 6, result);
  EXPECT_EQ(result, mrOK);
  const std::vector<std::string> order = {"Help", "Yes",   "Yes to All", "No",     "No to all", "All",
                                          "OK",   "Retry", "Ignore",     "Cancel", "Abort",     "Close"};
  ASSERT_EQ(seen.size(), order.size());
  for (size_t i = 0; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i].Caption, order[i]);
    EXPECT_GE(seen[i].Bounds.Width(), 75);
    EXPECT_GE(seen[i].Bounds.Height(), 25);
    EXPECT_EQ(seen[i].Bounds.Top, seen[0].Bounds.Top) << "one row";
    if (i > 0) {
      EXPECT_EQ(seen[i].Bounds.Left, seen[i - 1].Bounds.Right + 8) << order[i];
    }
  }
}

TEST(CustomDialogLayout, EveryButtonAnswersItsModalResult) {
  const TModalResult results[] = {mrNone, mrYes,   mrYesToAll, mrNo,     mrNoToAll, mrAll,
                                  mrOK,   mrRetry, mrIgnore,   mrCancel, mrAbort,   mrClose};
  for (int i = 1; i < 12; ++i) {
    int32_t result = -1;
    ShowAndAnswer(AllMsgDlgButtons, i, result);
    EXPECT_EQ(result, results[i]) << i;
  }
}

}  // namespace
