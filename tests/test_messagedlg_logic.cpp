// MessageDlg's translation of a request into a prompt and of the answer
// into a modal result, seen through a toolkit layer that records requests.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "lcl/dialogs.h"
#include "lcl/dialogsupport/countdown.h"
#include "lcl/port/interfacebase.h"
#include "lcl/support/debuglog.h"
#include "support/test_widgetset.h"

namespace {

// Both recording paths fill this as a positional aggregate, so the order of the members is part of
// the contract: a new or moved field has to be matched in ShowPrompt and in RecordPositioned.
struct TPromptRecord {
  bool AtXY = false;
  std::string Caption;
  std::string Message;
  int32_t DialogType = -1;
  std::vector<int32_t> Buttons;
  int32_t DefaultIndex = -1;
  int32_t EscapeResult = -1;
  int32_t X = 0, Y = 0;
  // Filled only by the native path. The positioned prompt function is handed bare identifiers, so
  // its records leave this empty.
  std::vector<std::pair<std::string, bool>> Captions;  // shown caption, still the built-in one
};

// Records every request and answers with a chosen identifier: the native
// prompt at once, the positioned prompt through the prompt function.
class TRecordingWidgetSet : public TTestWidgetSet {
 public:
  // The previous function is saved in the initializer list, before the body overwrites the global.
  // Active has to be set as well, because the installed function is static and has no other way to
  // find this object.
  TRecordingWidgetSet() : FSavedFunction(PromptDialogFunction) {
    Active = this;
    PromptDialogFunction = RecordPositioned;
  }
  // Puts the global back so that later tests see the function that was installed before. Active
  // belongs to one layer at a time: a second live instance would take over the recording, and
  // destroying either would clear it.
  ~TRecordingWidgetSet() override {
    PromptDialogFunction = FSavedFunction;
    Active = nullptr;
  }

  // Flattens the request into a record, then reports the click before returning. The caller
  // therefore hears the answer before it holds the prompt object, which is how MessageDlg can
  // finish here with no message loop or window.
  std::unique_ptr<TWSPrompt> ShowPrompt(const TPromptRequest& r, const TPromptEvents& events) override {
    std::vector<int32_t> ids;
    std::vector<std::pair<std::string, bool>> captions;
    for (const TPromptButton& b : r.Buttons) {
      ids.push_back(b.Id);
      captions.emplace_back(b.Caption, b.BuiltInCaption);
    }
    Requests.push_back(
        {false, r.Title, r.Message, r.DialogType, ids, r.DefaultIndex(), r.EscapeResult, 0, 0, captions});
    events.ButtonClicked(Answer);
    return std::make_unique<TWSPrompt>();
  }

  // The identifier both paths answer with. It is not checked against the shown buttons, so a test
  // can feed in answers that no button has.
  int32_t Answer = idButtonOK;
  std::vector<TPromptRecord> Requests;

 private:
  // Has the signature of PromptDialogFunction and stands in for it. The unnamed bool, the flag for
  // the default position, is dropped, and AtXY is set to true to mark which path the request took.
  static int32_t RecordPositioned(const TUtf8Text& caption, const TUtf8Text& message, int32_t type,
                                  const int32_t* buttons, int32_t count, int32_t def, int32_t esc, bool, int32_t x,
                                  int32_t y) {
    Active->Requests.push_back(
        {true, caption, message, type, std::vector<int32_t>(buttons, buttons + count), def, esc, x, y, {}});
    return Active->Answer;
  }
  static inline TRecordingWidgetSet* Active = nullptr;
  TPromptDialogFunction FSavedFunction;
};

// A layer without a prompt of its own: the base class falls back to
// PromptDialogFunction.
class TBareWidgetSet : public TTestWidgetSet {};

// Swaps the global WidgetSet for a layer owned by the fixture. Each test gets a new fixture, so a
// recording layer starts with no requests and with OK as its answer.
template <class T>
class WithWidgetSet : public testing::Test {
 protected:
  WithWidgetSet() : FSaved(WidgetSet) { WidgetSet = &Layer; }
  // Runs before Layer is destroyed, so the global stops pointing at the layer while it still
  // exists.
  ~WithWidgetSet() override { WidgetSet = FSaved; }
  // Needs at least one recorded request, since back() on an empty vector is undefined. The
  // reference points into a growing vector, so the next dialog may invalidate it: copy the record
  // to compare it with a later one.
  const TPromptRecord& Last() const { return Layer.Requests.back(); }
  T Layer;

 private:
  TWidgetSet* FSaved;
};

using MessageDlgLogic = WithWidgetSet<TRecordingWidgetSet>;

// A set of buttons is shown in one fixed order, its default picked by
// priority: Yes, OK, YesToAll, All, Retry, Cancel, No, NoToAll, Abort,
// Ignore; failing those Close, then Help. Each case below has its default
// after a button the previous step would have lost to, so that a step out
// of place picks another button.
TEST_F(MessageDlgLogic, ButtonSetsBecomeOrderedListsWithTheirDefault) {
  // List is in shown order, whatever the order in Set. Default is a button identifier and not an
  // index: for Cancel, Abort, Retry and Ignore the prompt must report index 2, which is looked up
  // in the list to give Retry.
  const struct {
    const char* Name;
    TMsgDlgButtons Set;
    std::vector<int32_t> List;
    int32_t Default;
  } cases[] = {
      {"every button: the fixed order, Yes first",
       AllMsgDlgButtons,
       {idButtonYes, idButtonNo, idButtonOK, idButtonCancel, idButtonAbort, idButtonRetry, idButtonIgnore, idButtonAll,
        idButtonNoToAll, idButtonYesToAll, idButtonHelp, idButtonClose},
       idButtonYes},
      {"OK before the others",
       MsgDlgButtons({mbYesToAll, mbCancel, mbOK, mbNo}),
       {idButtonNo, idButtonOK, idButtonCancel, idButtonYesToAll},
       idButtonOK},
      {"YesToAll before All",
       MsgDlgButtons({mbNo, mbCancel, mbRetry, mbAll, mbNoToAll, mbYesToAll}),
       {idButtonNo, idButtonCancel, idButtonRetry, idButtonAll, idButtonNoToAll, idButtonYesToAll},
       idButtonYesToAll},
      {"All before Retry",
       MsgDlgButtons({mbNo, mbCancel, mbRetry, mbAll}),
       {idButtonNo, idButtonCancel, idButtonRetry, idButtonAll},
       idButtonAll},
      {"Retry before Cancel",
       MsgDlgButtons({mbCancel, mbAbort, mbRetry, mbIgnore}),
       {idButtonCancel, idButtonAbort, idButtonRetry, idButtonIgnore},
       idButtonRetry},
      {"Cancel before No",
       MsgDlgButtons({mbNo, mbCancel, mbIgnore, mbNoToAll}),
       {idButtonNo, idButtonCancel, idButtonIgnore, idButtonNoToAll},
       idButtonCancel},
      {"No before NoToAll",
       MsgDlgButtons({mbNoToAll, mbIgnore, mbAbort, mbNo}),
       {idButtonNo, idButtonAbort, idButtonIgnore, idButtonNoToAll},
       idButtonNo},
      {"NoToAll before Abort",
       MsgDlgButtons({mbAbort, mbIgnore, mbNoToAll}),
       {idButtonAbort, idButtonIgnore, idButtonNoToAll},
       idButtonNoToAll},
      {"Abort before Ignore",
       MsgDlgButtons({mbAbort, mbIgnore, mbHelp, mbClose}),
       {idButtonAbort, idButtonIgnore, idButtonHelp, idButtonClose},
       idButtonAbort},
      {"Ignore before Close",
       MsgDlgButtons({mbIgnore, mbHelp, mbClose}),
       {idButtonIgnore, idButtonHelp, idButtonClose},
       idButtonIgnore},
      {"Close before Help", MsgDlgButtons({mbHelp, mbClose}), {idButtonHelp, idButtonClose}, idButtonClose},
      {"Close alone", MsgDlgButtons({mbClose}), {idButtonClose}, idButtonClose},
      // A prompt needs a button that answers: Help alone or nothing gets OK.
      {"Help alone", MsgDlgButtons({mbHelp}), {idButtonOK, idButtonHelp}, idButtonOK},
      {"no buttons", NoMsgDlgButtons, {idButtonOK}, idButtonOK},
      // Bits beyond the twelve buttons name nothing and are ignored.
      {"No and bits beyond", 0xF000u | MsgDlgButtons({mbNo}), {idButtonNo}, idButtonNo},
      {"only bits beyond", 0xFFFFF000u, {idButtonOK}, idButtonOK},
  };
  for (const auto& c : cases) {
    MessageDlg("m", mtInformation, c.Set, 0);
    EXPECT_EQ(Last().Buttons, c.List) << c.Name;
    // The two range checks are fatal assertions because the next step indexes Buttons with this
    // value, and a negative or too large index would read outside the vector.
    ASSERT_GE(Last().DefaultIndex, 0) << c.Name;
    ASSERT_LT(Last().DefaultIndex, static_cast<int32_t>(Last().Buttons.size())) << c.Name;
    EXPECT_EQ(Last().Buttons[Last().DefaultIndex], c.Default) << c.Name;
    // Escape answers Cancel even for the sets that show no Cancel button.
    EXPECT_EQ(Last().EscapeResult, idButtonCancel) << c.Name;
  }
}

// A caller's captions, default and escape button reach the prompt as asked;
// a default or escape that is not shown leaves the fixed rule.
TEST_F(MessageDlgLogic, OptionsGiveCaptionsDefaultAndEscape) {
  const TMsgDlgButtons set = MsgDlgButtons({mbYes, mbNo, mbCancel});
  TMsgDlgOptions options;
  options.Labels[mbYes] = "&Delete";
  options.DefaultButton = mbNo;
  options.EscapeButton = mbYes;
  MessageDlg("", "m", mtWarning, set, options);
  EXPECT_EQ(Last().Buttons, (std::vector<int32_t>{idButtonYes, idButtonNo, idButtonCancel}));
  // The second member is false because the caller's label replaced the built-in caption. No keeps
  // its own caption, so the next check expects true there.
  EXPECT_EQ(Last().Captions[0], (std::pair<std::string, bool>{"&Delete", false}));
  EXPECT_TRUE(Last().Captions[1].second);
  // No is second in the order Yes, No, Cancel, hence index 1. The priority rule alone would have
  // given Yes at index 0.
  EXPECT_EQ(Last().DefaultIndex, 1);
  EXPECT_EQ(Last().EscapeResult, idButtonYes);

  // Clearing the options also drops the "&Delete" label, which is why Yes is expected to show its
  // built-in caption again. Neither OK nor Help is in the set, so the default returns to Yes at
  // index 0 and Escape to Cancel.
  options = {};
  options.DefaultButton = mbOK;
  options.EscapeButton = mbHelp;
  MessageDlg("", "m", mtWarning, set, options);
  EXPECT_EQ(Last().DefaultIndex, 0);
  EXPECT_EQ(Last().EscapeResult, idButtonCancel);
  EXPECT_TRUE(Last().Captions[0].second);
}

TEST(DialogOptions, ProblemsNameTheBadValue) {
  const TMsgDlgButtons shown = MsgDlgButtons({mbOK, mbHelp});
  // Seven value-initialized pairs, so a case whose text is not set expects no problem. That covers
  // the first three: no options at all, Help as the default, and a label for a button that is not
  // shown.
  std::vector<std::pair<TMsgDlgOptions, std::string>> cases(7);
  cases[1].first.DefaultButton = mbHelp;
  cases[2].first.Labels[mbNo] = "Keep";
  cases[3] = {{}, "the default button \"No\" is not one of the dialog's buttons"};
  cases[3].first.DefaultButton = mbNo;
  cases[4] = {{}, "the escape button \"Cancel\" is not one of the dialog's buttons"};
  cases[4].first.EscapeButton = mbCancel;
  cases[5] = {{}, "the escape button cannot be \"Help\": Help gives no answer"};
  cases[5].first.EscapeButton = mbHelp;
  cases[6] = {{}, "the label of \"OK\" is empty"};
  // A lone "&" leaves no caption to read, so it is reported in the same way as an empty label.
  cases[6].first.Labels[mbOK] = "&";
  for (const auto& [options, problem] : cases) EXPECT_EQ(DialogOptionsProblem(shown, options), problem) << problem;
}

// Both paths follow the options as far as the shown buttons allow.
TEST(DialogOptions, EffectiveOptionsDropWhatNoShownButtonCanDo) {
  TMsgDlgOptions asked;
  asked.DefaultButton = mbNo;
  asked.EscapeButton = mbHelp;
  asked.TimeoutButton = mbCancel;
  asked.TimeoutSeconds = 5;
  TMsgDlgOptions o = EffectiveOptions(MsgDlgButtons({mbOK, mbHelp}), asked);
  // No and Cancel are not among the shown buttons. Help is shown, but it gives no answer and so
  // cannot serve Escape; it is dropped for the second set below for the same reason.
  EXPECT_FALSE(o.DefaultButton || o.EscapeButton || o.TimeoutButton);
  // Losing the timeout button does not cancel the countdown: the seconds stay.
  EXPECT_EQ(o.TimeoutSeconds, 5);
  o = EffectiveOptions(MsgDlgButtons({mbNo, mbCancel, mbHelp}), asked);
  EXPECT_EQ(o.DefaultButton, mbNo);
  EXPECT_EQ(o.TimeoutButton, mbCancel);
  EXPECT_FALSE(o.EscapeButton);
  // One second over the limit turns the timeout off, giving 0, and is not cut down to the maximum.
  asked.TimeoutSeconds = MaxTimeoutSeconds + 1;
  EXPECT_EQ(EffectiveOptions(AllMsgDlgButtons, asked).TimeoutSeconds, 0);
}

// A catalogue's pattern may put the seconds first, or leave a part out; a
// caption's own "%2" stays as it is.
TEST(DialogOptions, CountdownCaptionFollowsTheCataloguesPattern) {
  // The last case guards against replacing in two passes: putting "50%2" in for %1 first and then
  // filling %2 would turn the caption into "505", where "50%2 (5 s)" is expected.
  const struct {
    const char* Pattern;
    const char* Caption;
    const char* Shown;
  } cases[] = {
      {"%1 (%2 s)", "&No", "&No (5 s)"}, {"(%2) %1", "Keep", "(5) Keep"},     {"%1", "Keep", "Keep"},
      {"wait", "Keep", "wait"},          {"%1 (%2 s)", "50%2", "50%2 (5 s)"},
  };
  for (const auto& c : cases) {
    // This changes a string shared by the whole program. The check in the loop is non-fatal so
    // that a failing case still reaches the Reset below and later tests get the default pattern.
    rsCountdownCaption.SetValue(c.Pattern);
    EXPECT_EQ(CountdownCaption(c.Caption, 5).str(), c.Shown) << c.Pattern;
  }
  rsCountdownCaption.Reset();
}

TEST(DialogOptions, AnswersAreNamedByTheirButtonsCaption) {
  EXPECT_EQ(ModalResultDisplayName(mrNo), "No");
  EXPECT_EQ(ModalResultDisplayName(mrNoToAll), "No to all");
  // Help is the button whose modal result is mrNone, so that value is named "Help". A result that
  // belongs to no button, such as 42, is shown as its number.
  EXPECT_EQ(ModalResultDisplayName(mrNone), "Help");
  EXPECT_EQ(ModalResultDisplayName(42), "42");
}

// What holds for every one of the 4096 sets: each requested button is shown
// once and in the order all twelve are shown in, Escape answers Cancel, and
// the default is a shown button that taking any other button away leaves
// the default.
TEST_F(MessageDlgLogic, EverySetShowsEachButtonOnceInOneOrderWithAStableDefault) {
  // Learned from the prompts themselves, so the test does not repeat the mapping it checks. Taking
  // the last button matters for Help: alone it is shown as OK, Help, and the front would be the
  // added OK.
  std::array<int32_t, MsgDlgBtnCount> idOf{};  // as a set of that button alone shows it
  for (int b = 0; b < MsgDlgBtnCount; ++b) {
    MessageDlg("m", mtWarning, MsgDlgButtonBit(static_cast<TMsgDlgBtn>(b)), 0);
    idOf[b] = Last().Buttons.back();
  }
  MessageDlg("m", mtWarning, AllMsgDlgButtons, 0);
  // A copy, because the thousands of dialogs that follow make the vector of requests reallocate.
  const std::vector<int32_t> order = Last().Buttons;
  // Position in the full list. An identifier missing from it gives the list's size, one past the
  // last valid place.
  auto place = [&](int32_t id) { return std::find(order.begin(), order.end(), id) - order.begin(); };

  // Indexed by the set's own bits, so it needs one slot more than the largest set: 4096 slots for
  // 0 to 4095.
  std::vector<int32_t> defaults(AllMsgDlgButtons + 1);
  for (TMsgDlgButtons set = 0; set <= AllMsgDlgButtons; ++set) {
    SCOPED_TRACE(testing::Message() << "set 0x" << std::hex << set);
    MessageDlg("m", mtWarning, set, 0);
    const TPromptRecord& r = Last();
    size_t requested = 0;
    for (int b = 0; b < MsgDlgBtnCount; ++b)
      if (HasButton(set, static_cast<TMsgDlgBtn>(b))) {
        ++requested;
        ASSERT_EQ(std::count(r.Buttons.begin(), r.Buttons.end(), idOf[b]), 1) << "button " << b;
      }
    // True for just two sets, the empty one and Help alone, where the prompt adds an OK. Help
    // alone thus has one requested button and two shown.
    const bool okAdded = (set & ~MsgDlgButtonBit(mbHelp)) == 0;
    // Each requested button was found exactly once, so a matching total leaves no room for an
    // unrequested one.
    ASSERT_EQ(r.Buttons.size(), requested + (okAdded ? 1 : 0));
    // Strictly rising places check the order and rule out repeats, for an added OK too.
    for (size_t i = 1; i < r.Buttons.size(); ++i) ASSERT_LT(place(r.Buttons[i - 1]), place(r.Buttons[i]));
    ASSERT_GE(r.DefaultIndex, 0);
    ASSERT_LT(r.DefaultIndex, static_cast<int32_t>(r.Buttons.size()));
    ASSERT_EQ(r.EscapeResult, idButtonCancel);
    defaults[set] = r.Buttons[r.DefaultIndex];
  }
  for (TMsgDlgButtons set = 0; set <= AllMsgDlgButtons; ++set)
    for (int b = 0; b < MsgDlgBtnCount; ++b)
      if (HasButton(set, static_cast<TMsgDlgBtn>(b)) && idOf[b] != defaults[set]) {
        // Only buttons that lost are taken away. From Yes, No, Cancel with Yes as the default,
        // removing No or Cancel must leave Yes. Help alone is covered too: its default is the
        // added OK, and the empty set left without Help also defaults to OK.
        ASSERT_EQ(defaults[WithoutButton(set, static_cast<TMsgDlgBtn>(b))], defaults[set])
            << "set 0x" << std::hex << set << " without button " << std::dec << b;
      }
}

TEST_F(MessageDlgLogic, AnswersBecomeModalResults) {
  const struct {
    int32_t answer;
    TModalResult result;
  } cases[] = {
      {idButtonOK, mrOK},
      {idButtonCancel, mrCancel},
      {idButtonHelp, mrNone},
      {idButtonYes, mrYes},
      {idButtonNo, mrNo},
      {idButtonClose, mrClose},
      {idButtonAbort, mrAbort},
      {idButtonRetry, mrRetry},
      {idButtonIgnore, mrIgnore},
      {idButtonAll, mrAll},
      {idButtonYesToAll, mrYesToAll},
      {idButtonNoToAll, mrNoToAll},
      // Answers that name no button count as a dismissal.
      {0, mrCancel},
      {13, mrCancel},
      {-1, mrCancel},
      {idDialogBase, mrCancel},
  };
  for (const auto& c : cases) {
    // The layer returns this identifier whatever was asked, so each pass exercises only the
    // translation of the answer into a modal result.
    Layer.Answer = c.answer;
    EXPECT_EQ(MessageDlg("m", mtWarning, AllMsgDlgButtons, 0), c.result) << "answer " << c.answer;
  }
}

TEST_F(MessageDlgLogic, DialogTypesBecomeDialogIdentifiers) {
  const struct {
    TMsgDlgType type;
    int32_t id;
  } cases[] = {{mtWarning, 256}, {mtError, 257}, {mtInformation, 258}, {mtConfirmation, 259}, {mtCustom, 255}};
  // The expected identifiers are written as numbers, so a changed constant fails here instead of
  // changing both sides of the comparison. mtCustom lies just below the other four.
  for (const auto& c : cases) {
    MessageDlg("cap", "m", c.type, MsgDlgButtons({mbOK}), 0);
    EXPECT_EQ(Last().DialogType, c.id) << "type " << c.type;
  }
}

TEST_F(MessageDlgLogic, OverloadsPassCaptionMessageAndDefault) {
  // Without a caption the prompt is titled by its type.
  MessageDlg("just the message", mtError, MsgDlgButtons({mbOK}), 0);
  EXPECT_EQ(Last().Caption, "Error");
  EXPECT_EQ(Last().Message, "just the message");

  MessageDlg("  ", "m", mtError, MsgDlgButtons({mbOK}), 0);
  // A caption of blanks counts as given: it is neither trimmed nor replaced by the title of the
  // type.
  EXPECT_EQ(Last().Caption, "  ");

  const TMsgDlgButtons yesNoCancel = MsgDlgButtons({mbYes, mbNo, mbCancel});
  MessageDlg("cap", "m", mtConfirmation, yesNoCancel, 0, mbCancel);
  // The explicit default overrides the priority rule, which would pick Yes. The indexes count in
  // shown order: Yes 0, No 1, Cancel 2.
  EXPECT_EQ(Last().DefaultIndex, 2);
  MessageDlg("cap", "m", mtConfirmation, yesNoCancel, 0, mbNo);
  EXPECT_EQ(Last().DefaultIndex, 1);
  // A default button outside the set makes the first button the default.
  MessageDlg("cap", "m", mtConfirmation, MsgDlgButtons({mbNo, mbCancel}), 0, mbYes);
  // This differs from TMsgDlgOptions, where a default that is not shown leaves the priority rule
  // in force. Here that rule would give Cancel at index 1, but the first button, No, is expected.
  EXPECT_EQ(Last().DefaultIndex, 0);
  // The explicit default replaces the computed one even when it is Help.
  MessageDlg("cap", "m", mtConfirmation, MsgDlgButtons({mbOK, mbHelp}), 0, mbHelp);
  EXPECT_EQ(Last().DefaultIndex, 1);
}

TEST_F(MessageDlgLogic, HelpContextAndKeywordChangeNothing) {
  const TMsgDlgButtons set = MsgDlgButtons({mbYes, mbNo, mbHelp});
  MessageDlg("cap", "m", mtWarning, set, 0);
  // Copied, since Last() refers to the newest record and the calls below add more.
  const TPromptRecord plain = Last();
  for (int32_t ctx : {1, -1, INT32_MAX}) {
    MessageDlg("cap", "m", mtWarning, set, ctx);
    EXPECT_EQ(Last().Buttons, plain.Buttons);
    EXPECT_EQ(Last().DefaultIndex, plain.DefaultIndex);
  }
  MessageDlg("cap", "m", mtWarning, set, std::string("some.keyword"));
  EXPECT_EQ(Last().Caption, "cap");
  EXPECT_EQ(Last().Buttons, plain.Buttons);
  EXPECT_EQ(Last().DefaultIndex, plain.DefaultIndex);
  // The keyword overload takes the native path, not the positioned one.
  EXPECT_FALSE(Last().AtXY);
}

TEST_F(MessageDlgLogic, PositionedDialogsGoThroughPromptUserAtXY) {
  Layer.Answer = idButtonNo;
  EXPECT_EQ(MessageDlgPos("m", mtError, MsgDlgButtons({mbYes, mbNo}), 0, 40, -7), mrNo);
  EXPECT_TRUE(Last().AtXY);
  // The positioned call passes an empty caption on, whereas MessageDlg without a caption fills in
  // the title of the type.
  EXPECT_EQ(Last().Caption, "");
  EXPECT_EQ(Last().X, 40);
  // The negative coordinate must arrive unchanged, neither clamped nor read as a request for the
  // default position.
  EXPECT_EQ(Last().Y, -7);
  EXPECT_EQ(Last().Buttons, (std::vector<int32_t>{idButtonYes, idButtonNo}));

  // Created after the first positioned call, so the text compared below is what the second call
  // alone logs.
  TDebugLogCapture log;
  EXPECT_EQ(MessageDlgPosHelp("m", mtError, MsgDlgButtons({mbYes, mbNo}), 0, 3, 4, "help.chm"), mrNo);
  EXPECT_EQ(log.Text(), "MessageDlgPosHelp ****** NOT YET FULLY IMPLEMENTED ********\n");
  EXPECT_TRUE(Last().AtXY);
  EXPECT_EQ(Last().X, 3);
  EXPECT_EQ(Last().Y, 4);
}

// ---- The base layer's fallback to PromptDialogFunction ----

struct TFallbackCall {
  std::string Caption;
  std::vector<int32_t> Buttons;
  // The starting values differ from what the first recorded call should bring (index 1, position
  // 0, 0, default position on), so a function that was never called cannot pass for one that was.
  int32_t DefaultIndex = -1, EscapeResult = -1;
  bool UseDefaultPos = false;
  int32_t X = -1, Y = -1;
};
// A global, because the prompt function is a plain function pointer with no object to write to. It
// is not cleared between tests; each call replaces it whole.
TFallbackCall LastFallbackCall;

// Copies the button array during the call, so the record does not depend on how long the caller
// keeps it. It answers Retry whatever is shown, so tests using it offer Retry and expect mrRetry.
int32_t RecordingPromptFunction(const TUtf8Text& DialogCaption, const TUtf8Text&, int32_t, const int32_t* Buttons,
                                int32_t ButtonCount, int32_t DefaultIndex, int32_t EscapeResult, bool UseDefaultPos,
                                int32_t X, int32_t Y) {
  LastFallbackCall = {DialogCaption,
                      std::vector<int32_t>(Buttons, Buttons + ButtonCount),
                      DefaultIndex,
                      EscapeResult,
                      UseDefaultPos,
                      X,
                      Y};
  return idButtonRetry;
}

class BaseLayerFallback : public WithWidgetSet<TBareWidgetSet> {
 protected:
  // TBareWidgetSet leaves PromptDialogFunction alone, so the fixture saves it. Tests may then
  // replace or clear it freely, and the destructor restores it even after a fatal assertion.
  BaseLayerFallback() : FSavedFunction(PromptDialogFunction) {}
  ~BaseLayerFallback() override { PromptDialogFunction = FSavedFunction; }

 private:
  TPromptDialogFunction FSavedFunction;
};

// Relies on the other fixtures having put the function back: one left at null by an earlier test
// would fail this check.
TEST_F(BaseLayerFallback, TheDialogsModuleInstallsItsPromptForm) { EXPECT_NE(PromptDialogFunction, nullptr); }

TEST_F(BaseLayerFallback, PromptUserUsesTheDefaultPositionAndAtXYItsOwn) {
  PromptDialogFunction = RecordingPromptFunction;
  EXPECT_EQ(MessageDlg("cap", "m", mtWarning, MsgDlgButtons({mbAbort, mbRetry}), 0), mrRetry);
  EXPECT_EQ(LastFallbackCall.Caption, "cap");
  EXPECT_EQ(LastFallbackCall.Buttons, (std::vector<int32_t>{idButtonAbort, idButtonRetry}));
  // Abort is shown first, but Retry comes earlier in the priority, so the default is index 1.
  EXPECT_EQ(LastFallbackCall.DefaultIndex, 1);
  EXPECT_EQ(LastFallbackCall.EscapeResult, idButtonCancel);
  // With the default position asked for, the coordinates are passed as zeros. The positioned call
  // below clears the flag and passes its own 12 and 34.
  EXPECT_TRUE(LastFallbackCall.UseDefaultPos);
  EXPECT_EQ(LastFallbackCall.X, 0);
  EXPECT_EQ(LastFallbackCall.Y, 0);

  EXPECT_EQ(MessageDlgPos("m", mtWarning, MsgDlgButtons({mbRetry}), 0, 12, 34), mrRetry);
  EXPECT_FALSE(LastFallbackCall.UseDefaultPos);
  EXPECT_EQ(LastFallbackCall.X, 12);
  EXPECT_EQ(LastFallbackCall.Y, 34);
}

TEST_F(BaseLayerFallback, WithoutAnyPromptTheAnswerIsZeroAndMessageDlgSaysCancel) {
  PromptDialogFunction = nullptr;
  const int32_t ids[] = {idButtonOK};
  // With no function installed the base layer gives 0, not the escape result passed in as the last
  // argument.
  EXPECT_EQ(PromptUser("m", idDialogInfo, ids, 1, 0, idButtonCancel), 0);
  // Zero names no button, so it becomes mrCancel although OK is the only one offered. A caller
  // cannot mistake a prompt that was never shown for an accepted one.
  EXPECT_EQ(MessageDlg("m", mtInformation, MsgDlgButtons({mbOK}), 0), mrCancel);
  EXPECT_EQ(MessageDlgPos("m", mtInformation, MsgDlgButtons({mbOK}), 0, 1, 1), mrCancel);
}

}  // namespace
