// The prompt's rules as the library decides them, before any toolkit: which
// buttons a request shows, its default, what a close request answers, which
// captions a toolkit may replace by its own labels, and how the answer is
// waited for, through a layer that plays the user.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lcl/dialogsupport/dialogvocabulary.h"
#include "lcl/dialogsupport/promptrequest.h"
#include "lcl/port/interfacebase.h"
#include "lcl/support/debuglog.h"
#include "support/resource_strings.h"
#include "support/test_widgetset.h"

namespace {

std::vector<int32_t> IdsOf(const TPromptRequest& r) {
  std::vector<int32_t> ids;
  for (const TPromptButton& b : r.Buttons) ids.push_back(b.Id);
  return ids;
}

TEST(PromptRequest, ButtonsDefaultAndCloseAnswer) {
  constexpr int32_t Yes = idButtonYes, No = idButtonNo, Cancel = idButtonCancel, Retry = idButtonRetry, OK = idButtonOK;
  const struct {
    const char* Name;
    std::vector<int32_t> Buttons;
    int32_t DefaultIndex, Escape;
    std::vector<int32_t> Shown;
    int32_t DefaultId, CloseAnswer;
    bool CloseAllowed;
  } cases[] = {
      {"Escape answer wins", {Yes, No}, 0, Cancel, {Yes, No}, Yes, Cancel, true},
      {"Cancel after the default", {Yes, No, Cancel}, 0, 0, {Yes, No, Cancel}, Yes, Cancel, true},
      {"default after Cancel", {Cancel, Retry}, 1, 0, {Cancel, Retry}, Retry, Retry, true},
      {"neither Cancel nor default: refused", {Yes, No}, -1, 0, {Yes, No}, 0, 0, false},
      {"default index past the end", {Yes, No}, 2, 0, {Yes, No}, 0, 0, false},
      {"no buttons: dismissable", {}, 0, 0, {}, 0, 0, true},
      // Identifiers beyond the prompt's buttons show nothing and default nothing.
      {"strangers dropped", {0, OK, 16, idButtonShield, -4}, 1, 0, {OK, idButtonShield}, OK, OK, true},
      {"default on a stranger", {16, OK}, 0, 0, {OK}, 0, 0, false},
      {"Cancel is the default", {OK, Cancel}, 1, 0, {OK, Cancel}, Cancel, Cancel, true},
  };
  for (const auto& c : cases) {
    const TPromptRequest r = MakePromptRequest("t", "m", idDialogInfo, c.Buttons.data(),
                                               static_cast<int32_t>(c.Buttons.size()), c.DefaultIndex, c.Escape);
    EXPECT_EQ(IdsOf(r), c.Shown) << c.Name;
    EXPECT_EQ(r.DefaultId, c.DefaultId) << c.Name;
    EXPECT_EQ(r.CloseAnswer(), c.CloseAnswer) << c.Name;
    EXPECT_EQ(r.CloseAllowed(), c.CloseAllowed) << c.Name;
    for (const TPromptButton& b : r.Buttons) EXPECT_EQ(b.Default, b.Id == c.DefaultId) << c.Name;
  }
}

TEST(PromptRequest, TitleCaptionsAndLimits) {
  const int32_t ids[] = {idButtonYes, idButtonAbort};
  TPromptRequest r = MakePromptRequest("", "m", idDialogWarning, ids, 2, 0, 0);
  EXPECT_EQ(r.Title, "Warning");
  EXPECT_EQ(MakePromptRequest("", "m", idDialogBase, ids, 2, 0, 0).Title, "");
  EXPECT_EQ(MakePromptRequest("<b>Backup</b>", "m", idDialogError, ids, 2, 0, 0).Title, "<b>Backup</b>");
  EXPECT_EQ(r.Buttons[0].Caption, "&Yes");
  EXPECT_TRUE(r.Buttons[0].BuiltInCaption);
  EXPECT_TRUE(r.Buttons[1].BuiltInCaption);

  // A translated caption is the caption to show: no toolkit label replaces it.
  rsMbYes.SetValue("&Ja");
  r = MakePromptRequest("", "m", idDialogWarning, ids, 2, 0, 0);
  ResetResourceStrings();
  EXPECT_EQ(r.Buttons[0].Caption, "&Ja");
  EXPECT_FALSE(r.Buttons[0].BuiltInCaption);

  // Three quarters of the test layer's 1280x1024 work area; the row may take all of its width.
  EXPECT_EQ(r.SizeLimit.cx, 960);
  EXPECT_EQ(r.SizeLimit.cy, 768);
  EXPECT_EQ(r.RowWidthLimit, 1280);
}

// A layer whose native prompt replays what a user does, one event per turn
// of the event loop.
class TScriptedPromptLayer : public TTestWidgetSet {
 public:
  using TStep = std::function<void(const TPromptEvents&)>;
  std::unique_ptr<TWSPrompt> ShowPrompt(const TPromptRequest& r, const TPromptEvents& events) override {
    Shown = r;
    FEvents = events;
    Turns = 0;
    OnHandleMessage = [this] {
      if (Turns < Steps.size()) return Steps[Turns++](FEvents);
      ADD_FAILURE() << "the prompt waited past its last step";
      FEvents.ButtonClicked(-1);
    };
    return std::make_unique<TWSPrompt>();
  }
  std::vector<TStep> Steps;
  size_t Turns = 0;
  TPromptRequest Shown;

 private:
  TPromptEvents FEvents;
};

class PromptRun : public testing::Test {
 protected:
  PromptRun() : FSaved(WidgetSet) { WidgetSet = &Layer; }
  ~PromptRun() override { WidgetSet = FSaved; }
  int32_t Run(std::vector<int32_t> ids, int32_t defaultIndex, int32_t escape,
              std::vector<TScriptedPromptLayer::TStep> steps) {
    Layer.Steps = std::move(steps);
    return WidgetSet->PromptUser("t", "the whole message", idDialogInfo, ids.data(), static_cast<int32_t>(ids.size()),
                                 defaultIndex, escape);
  }
  TScriptedPromptLayer Layer;

 private:
  TWidgetSet* FSaved;
};

const auto Close = [](const TPromptEvents& e) { e.CloseRequested(); };
auto Click(int32_t id) {
  return [id](const TPromptEvents& e) { e.ButtonClicked(id); };
}
// An answer the toolkit's dialog gave without a click, naming a button (0: none).
auto Respond(int32_t id) {
  return [id](const TPromptEvents& e) { e.Responded(id); };
}

TEST_F(PromptRun, WhatTheUserDoesGivesTheAnswer) {
  EXPECT_EQ(Run({idButtonYes, idButtonNo}, 0, idButtonCancel, {Click(idButtonNo)}), idButtonNo);
  EXPECT_EQ(Run({idButtonYes, idButtonNo}, 0, idButtonCancel, {Close}), idButtonCancel);
  EXPECT_EQ(Run({idButtonYes, idButtonNo, idButtonCancel}, 0, 0, {Close}), idButtonCancel);
  // Help answers like any other button.
  EXPECT_EQ(Run({idButtonOK, idButtonHelp}, 0, idButtonCancel, {Click(idButtonHelp)}), idButtonHelp);
}

TEST_F(PromptRun, AnUnansweredCloseIsRefusedAndTheDialogStays) {
  TDebugLogCapture log;
  EXPECT_EQ(Run({idButtonYes, idButtonNo}, -1, 0, {Close, Close, Click(idButtonYes)}), idButtonYes);
  EXPECT_EQ(Layer.Turns, 3u);
  EXPECT_EQ(log.Text(), "Do not close !!!\nDo not close !!!\n");
}

// A response that names a shown button answers as its click would; one
// that names none, or a button the prompt does not show, is a close request.
TEST_F(PromptRun, AnAnswerWithoutAClickIsDecidedByThePrompt) {
  TDebugLogCapture log;
  EXPECT_EQ(Run({idButtonYes, idButtonNo}, 0, idButtonCancel, {Respond(idButtonNo)}), idButtonNo);
  EXPECT_EQ(Run({idButtonYes, idButtonNo}, 0, idButtonCancel, {Respond(0)}), idButtonCancel);
  EXPECT_EQ(Run({idButtonYes, idButtonNo}, 0, idButtonCancel, {Respond(idButtonRetry)}), idButtonCancel);
  // Refused like the close box where nothing answers a close.
  EXPECT_EQ(Run({idButtonYes, idButtonNo}, -1, 0, {Respond(0), Click(idButtonYes)}), idButtonYes);
  EXPECT_EQ(log.Text(), "Do not close !!!\n");
}

// Ctrl+C copies the whole message and is taken, unless part of the
// message is selected; no other key is taken, and none answers.
TEST_F(PromptRun, TheCopyShortcutIsTheOnlyKeyThePromptTakes) {
  const struct {
    const char* Name;
    uint16_t Key;
    TShiftState Shift;
    bool Selected, Taken;
  } cases[] = {
      {"Ctrl+C", 'C', ssCtrl, false, true},
      {"Ctrl+Shift+C", 'C', ssCtrl | ssShift, false, true},
      {"Ctrl+C over a selection", 'C', ssCtrl, true, false},
      {"C alone", 'C', 0, false, false},
      {"Escape", VK_ESCAPE, 0, false, false},
      {"Return", VK_RETURN, ssCtrl, false, false},
  };
  for (const auto& c : cases) {
    Layer.Clipboard.clear();
    bool taken = !c.Taken;
    const auto press = [&](const TPromptEvents& e) { taken = e.KeyPressed(c.Key, c.Shift, c.Selected); };
    EXPECT_EQ(Run({idButtonOK}, 0, idButtonCancel, {press, Click(idButtonOK)}), idButtonOK) << c.Name;
    EXPECT_EQ(taken, c.Taken) << c.Name;
    EXPECT_EQ(Layer.Clipboard, c.Taken ? "the whole message" : "") << c.Name;
  }
}

TEST(PromptReadBack, ButtonsAreReadByRowThenLeftToRight) {
  const auto at = [](int x, int y, int32_t id) {
    TPlacedPromptButton placed{{x, y}, {}};
    placed.Button.Id = id;
    return placed;
  };
  std::vector<int32_t> ids;
  for (const TShownPromptButton& b :
       InReadingOrder({at(200, 40, 3), at(10, 40, 2), at(300, 0, 1), at(10, 0, 4), at(10, 40, 5)}))
    ids.push_back(b.Id);
  EXPECT_EQ(ids, (std::vector<int32_t>{4, 1, 2, 5, 3}));
}

TEST_F(PromptRun, TheFirstAnswerOfATurnHolds) {
  const TScriptedPromptLayer::TStep both = [](const TPromptEvents& e) {
    e.ButtonClicked(idButtonNo);
    e.CloseRequested();
    e.ButtonClicked(idButtonYes);
  };
  EXPECT_EQ(Run({idButtonYes, idButtonNo}, 0, idButtonCancel, {both}), idButtonNo);
}

// A layer without a native prompt gets the library's own prompt form.
TEST(PromptRunFallback, ALayerWithoutANativePromptShowsTheForm) {
  TTestWidgetSet bare;
  int32_t answer = -1;
  const TPromptRequest r = MakePromptRequest("t", "m", idDialogInfo, nullptr, 0, 0, 0);
  EXPECT_FALSE(RunNativePrompt(bare, r, answer));
  EXPECT_EQ(answer, -1);
}

}  // namespace
