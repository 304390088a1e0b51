// A prompt request becomes the layer's own message dialog, in-process, on
// every layer: twelve buttons with wordy captions go on rows inside the
// dialog, each as wide as its caption asks, the dialog no larger than the
// work area, the default button holding the focus whichever row it went
// to (so Return answers it); what the dialog reports of itself matches;
// and what the user does reaches the core as the toolkit tells it: a
// click, an answer without a click, the close box, Escape, keys with
// Ctrl+C among them. What each means is the core's (test_prompt_request).
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "lcl/components/screen.h"
#include "lcl/dialogsupport/dialogvocabulary.h"
#include "lcl/dialogsupport/promptrequest.h"
#include "lcl/port/interfacebase.h"
#include "support/layer_input.h"
#include "support/resource_strings.h"

namespace {

// What the core hears of the shown prompt.
struct TRecorder {
  std::vector<int32_t> Clicked, Responded;
  int Closes = 0;
  std::vector<std::tuple<uint16_t, TShiftState, bool>> Keys;
  bool TakeKeys = false;
  TPromptEvents Events() {
    return {.ButtonClicked = [this](int32_t id) { Clicked.push_back(id); },
            .Responded = [this](int32_t id) { Responded.push_back(id); },
            .CloseRequested = [this] { ++Closes; },
            .KeyPressed =
                [this](uint16_t key, TShiftState shift, bool selected) {
                  Keys.emplace_back(key, shift, selected);
                  return TakeKeys;
                },
            .CheckBoxToggled = {}};
  }
};

class NativePrompt : public testing::Test {
 protected:
  ~NativePrompt() override { ResetResourceStrings(); }

  bool Show(const TPromptRequest& request) {
    FShown = WidgetSet->ShowPrompt(request, FRecorder.Events());
    return FShown && WaitForNativePrompt();
  }

  TRecorder FRecorder;
  std::unique_ptr<TWSPrompt> FShown;
};

const std::vector<int32_t> AllButtons = {idButtonYes,     idButtonNo,       idButtonOK,     idButtonCancel,
                                         idButtonAbort,   idButtonRetry,    idButtonIgnore, idButtonAll,
                                         idButtonNoToAll, idButtonYesToAll, idButtonHelp,   idButtonClose};

TEST_F(NativePrompt, WrappedRowsFitAndKeepTheDefaultFocused) {
  // Wordy translations: twelve of them are far wider than the screen.
  for (TResourceString* caption : {&rsMbYes, &rsMbNo, &rsMbOK, &rsMbCancel, &rsMbAbort, &rsMbRetry, &rsMbIgnore,
                                   &rsMbAll, &rsMbNoToAll, &rsMbYesToAll, &rsMbHelp, &rsMbClose})
    caption->SetValue(caption->Default().str() + " and go on with the rest");
  // With details too: Qt's box takes its row's buttons back as it adds
  // its details button on showing.
  for (const char* details : {"", "Step 1\nStep 2"}) {
    SCOPED_TRACE(*details ? "with details" : "without details");
    TPromptRequest request = MakePromptRequest("Warning", "Replace the file?", idDialogWarning, AllButtons.data(),
                                               static_cast<int32_t>(AllButtons.size()), 0, idButtonCancel);
    request.Details = TUtf8Text(details);
    ASSERT_TRUE(Show(request));
    const TSize size = NativePromptSize();
    const TRect area = Screen->WorkAreaRect();
    EXPECT_LE(size.cx, area.Width());
    EXPECT_LE(size.cy, area.Height());
    std::vector<TTestPromptButton> buttons = NativePromptButtons();
    std::erase_if(buttons, [](const TTestPromptButton& b) { return b.Id == 0; });  // Qt's details button answers none
    ASSERT_EQ(buttons.size(), AllButtons.size());
    std::set<int> rows;
    for (const TTestPromptButton& b : buttons) {
      if (kLayerInputFacts.PromptRowsKeepCaptionsWhole) {
        EXPECT_GE(b.Bounds.Width(), b.Wanted) << b.Id;
      }
      EXPECT_GE(b.Bounds.Left, 0) << b.Id;
      EXPECT_LE(b.Bounds.Right, size.cx) << b.Id;
      EXPECT_LE(b.Bounds.Bottom, size.cy) << b.Id;
      EXPECT_GT(b.Bounds.Height(), 0) << b.Id;
      rows.insert(b.Bounds.Top);
    }
    EXPECT_GE(rows.size(), 2u) << "the buttons in one row";
    // Return answers the focused button, which is the default.
    EXPECT_EQ(NativePromptFocus(), idButtonYes);

    // The dialog's own account of itself: every button, the default focused.
    const TShownPrompt shown = FShown->Shown();
    ASSERT_EQ(shown.Buttons.size(), AllButtons.size());
    std::set<int32_t> ids;
    for (const TShownPromptButton& b : shown.Buttons) {
      ids.insert(b.Id);
      EXPECT_EQ(b.Focused, b.Id == idButtonYes) << b.Id;
    }
    EXPECT_EQ(ids, std::set<int32_t>(AllButtons.begin(), AllButtons.end()));
    EXPECT_EQ(shown.Title, "Warning");
    EXPECT_EQ(std::pair(shown.HasDetails, shown.DetailsExpanded), std::pair(*details != 0, false));
  }
}

TEST_F(NativePrompt, WhatTheUserDoesReachesTheCoreAsTheToolkitTellsIt) {
  const std::vector<int32_t> ids = {idButtonYes, idButtonNo, idButtonCancel};
  const TPromptRequest request = MakePromptRequest("", "Replace the file?", idDialogConfirm, ids.data(),
                                                   static_cast<int32_t>(ids.size()), 0, idButtonCancel);
  ASSERT_TRUE(Show(request));
  // An answer asked without a click names its button, or none.
  RespondNativePrompt(idButtonCancel);
  ASSERT_FALSE(FRecorder.Responded.empty());
  EXPECT_EQ(FRecorder.Responded.back(), idButtonCancel);
  RespondNativePrompt(0);
  EXPECT_EQ(FRecorder.Responded.back(), 0);
  CloseNativePrompt();
  EXPECT_EQ(FRecorder.Closes, 1);
  // Last, as Qt's box hides on a click.
  ClickNativePromptButton(idButtonNo);
  ASSERT_FALSE(FRecorder.Clicked.empty());
  EXPECT_EQ(FRecorder.Clicked.back(), idButtonNo);
}

TEST_F(NativePrompt, KeysReachTheCoreFirstAndEscapeDoesWhatTheDialogSays) {
  const std::vector<int32_t> ids = {idButtonOK, idButtonCancel};
  const TPromptRequest request =
      MakePromptRequest("", "Copy me", idDialogInfo, ids.data(), static_cast<int32_t>(ids.size()), 0, idButtonCancel);
  ASSERT_TRUE(Show(request));
  // A key the core takes goes no further: Space would answer the focused OK.
  FRecorder.TakeKeys = true;
  TypeNativePromptKey(TTestKey::LetterC, ssCtrl);
  TypeNativePromptKey(TTestKey::Space);
  const auto heard = [&](uint16_t key, TShiftState shift) {
    return std::find(FRecorder.Keys.begin(), FRecorder.Keys.end(), std::make_tuple(key, shift, false)) !=
           FRecorder.Keys.end();
  };
  EXPECT_TRUE(heard('C', ssCtrl));
  EXPECT_TRUE(heard(VK_SPACE, 0));
  EXPECT_TRUE(FRecorder.Clicked.empty());
  EXPECT_EQ(FRecorder.Closes, 0);

  // Left to the toolkit, Escape is a close request, or the click of the
  // button the dialog says Escape answers.
  FRecorder.TakeKeys = false;
  const TShownPrompt shown = FShown->Shown();
  TypeNativePromptKey(TTestKey::Escape);
  if (shown.EscapeIsCloseRequest) {
    EXPECT_EQ(FRecorder.Closes, 1);
  } else {
    ASSERT_FALSE(FRecorder.Clicked.empty());
    EXPECT_EQ(FRecorder.Clicked.back(), shown.EscapeButton);
  }
}

// A direction override before a lone combining mark: a label that wraps
// inside words made the text engine abort while measuring it.
TEST_F(NativePrompt, AMessageTheTextEngineCouldNotWrapShows) {
  const int32_t ok[] = {idButtonOK};
  const TPromptRequest request =
      MakePromptRequest("", "\u202e rtl \u0301\u05e9\u05dc\u05d5\u05dd\u0301", idDialogInfo, ok, 1, 0, idButtonOK);
  ASSERT_TRUE(Show(request));
  ClickNativePromptButton(idButtonOK);
  ASSERT_FALSE(FRecorder.Clicked.empty());
  EXPECT_EQ(FRecorder.Clicked.front(), idButtonOK);
}

}  // namespace
