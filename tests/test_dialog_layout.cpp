// Where a message dialog's parts go, for given measured sizes: the designed
// examples at 96 dpi first, then what a long message, a narrow screen and a
// dialog with its row at the right make of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "lcl/components/controls.h"
#include "lcl/dialogsupport/dialoglayout.h"

namespace {

// The custom-drawn dialog's distances at 96 dpi.
TDialogMetrics CustomMetrics() {
  return {.Margin = 10,
          .IconGap = 8,
          .ButtonsGap = 10,
          .ButtonGap = 8,
          .RowEndGap = 8,
          .MessageMinHeight = 20,
          .TitleBarReserve = 64};
}

// The library's prompt form at 96 dpi: no room kept after the row, which
// sits at the right, and a minimum width.
TDialogMetrics PromptMetrics() {
  return {.Margin = 12, .IconGap = 12, .ButtonsGap = 16, .ButtonGap = 6, .MinWidth = 200, .RowsAtRight = true};
}

struct LayoutCase {
  const char* Name;
  TDialogMetrics Metrics;
  TSize Icon;
  std::vector<TSize> Buttons;
  TSize Message;  // what the message takes once fitted
  TRect WorkArea;
  // Expected
  TRect IconAt;
  TRect MessageAt;
  std::vector<TRect> ButtonsAt;
  TSize Client;
  int TitleWidth = 0;
};

const TRect kFullHD{0, 0, 1920, 1080};
const TSize kShort{75, 25};

std::vector<TSize> Row(int count, TSize size = kShort) { return std::vector<TSize>(count, size); }

TEST(DialogLayout, PlacesIconMessageAndRows) {
  const std::vector<LayoutCase> cases = {
      {"a warning with Yes and No and a 100-pixel message",
       CustomMetrics(),
       {48, 48},
       Row(2),
       {100, 17},
       kFullHD,
       {10, 10, 58, 58},
       {66, 10, 166, 30},
       {{10, 68, 85, 93}, {93, 68, 168, 93}},
       {186, 103}},
      {"no picture keeps a narrow column, the buttons stay below its height",
       CustomMetrics(),
       {8, 48},
       Row(1),
       {30, 17},
       kFullHD,
       {10, 10, 18, 58},
       {26, 10, 56, 30},
       {{10, 68, 85, 93}},
       {103, 103}},
      {"a row longer than the message ends 18 pixels before the edge",
       CustomMetrics(),
       {48, 48},
       {{75, 25}, {107, 25}, {75, 25}},
       {40, 17},
       kFullHD,
       {10, 10, 58, 58},
       {66, 10, 106, 30},
       {{10, 68, 85, 93}, {93, 68, 200, 93}, {208, 68, 283, 93}},
       {301, 103}},
      {"a message longer than the row sets the width",
       CustomMetrics(),
       {48, 48},
       Row(1),
       {400, 17},
       kFullHD,
       {10, 10, 58, 58},
       {66, 10, 466, 30},
       {{10, 68, 85, 93}},
       {476, 103}},
      {"a message taller than the icon pushes the row down",
       CustomMetrics(),
       {48, 48},
       Row(1),
       {300, 85},
       kFullHD,
       {10, 10, 58, 58},
       {66, 10, 366, 95},
       {{10, 105, 85, 130}},
       {376, 140}},
      {"a row too wide for the work area goes on below",
       CustomMetrics(),
       {48, 48},
       Row(3, {100, 30}),
       {20, 17},
       {0, 0, 250, 600},
       {10, 10, 58, 58},
       {66, 10, 86, 30},
       {{10, 68, 110, 98}, {118, 68, 218, 98}, {10, 106, 110, 136}},
       {236, 146}},
      {"the prompt's row sits at the right of its minimum width",
       PromptMetrics(),
       {32, 32},
       Row(2),
       {50, 17},
       kFullHD,
       {12, 12, 44, 44},
       {56, 12, 106, 29},
       {{32, 60, 107, 85}, {113, 60, 188, 85}},
       {200, 97}},
      {"a prompt without an icon starts its message at the margin",
       PromptMetrics(),
       {0, 0},
       Row(1),
       {300, 40},
       kFullHD,
       {},
       {12, 12, 312, 52},
       {{237, 68, 312, 93}},
       {324, 105}},
      {"a prompt without buttons ends below its message",
       PromptMetrics(),
       {32, 32},
       {},
       {300, 17},
       kFullHD,
       {12, 12, 44, 44},
       {56, 12, 356, 29},
       {},
       {368, 56}},
      {"a title narrower than the dialog changes nothing",
       CustomMetrics(),
       {48, 48},
       Row(2),
       {100, 17},
       kFullHD,
       {10, 10, 58, 58},
       {66, 10, 166, 30},
       {{10, 68, 85, 93}, {93, 68, 168, 93}},
       {186, 103},
       122},
      {"a wider title widens the dialog by its title bar's buttons",
       CustomMetrics(),
       {48, 48},
       Row(2),
       {100, 17},
       kFullHD,
       {10, 10, 58, 58},
       {66, 10, 166, 30},
       {{10, 68, 85, 93}, {93, 68, 168, 93}},
       {264, 103},
       200},
      {"a title beyond the size limit widens the dialog to the limit only",
       CustomMetrics(),
       {48, 48},
       Row(1),
       {100, 17},
       kFullHD,
       {10, 10, 58, 58},
       {66, 10, 166, 30},
       {{10, 68, 85, 93}},
       {1440, 103},
       5000},
      {"the prompt's row stays at the right of a dialog widened by its title",
       PromptMetrics(),
       {32, 32},
       Row(1),
       {50, 17},
       kFullHD,
       {12, 12, 44, 44},
       {56, 12, 106, 29},
       {{213, 60, 288, 85}},
       {300, 97},
       300},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TDialogParts parts;
    parts.Metrics = c.Metrics;
    parts.Icon = c.Icon;
    parts.Buttons = c.Buttons;
    parts.WorkArea = c.WorkArea;
    parts.TitleWidth = c.TitleWidth;
    parts.FitMessage = [&](const TMessageRoom&) { return TFittedMessage{c.Message}; };
    const TDialogLayout layout = LayOutDialog(parts);
    EXPECT_EQ(layout.Icon, c.IconAt);
    EXPECT_EQ(layout.Message, c.MessageAt);
    EXPECT_EQ(layout.Buttons, c.ButtonsAt);
    EXPECT_EQ(layout.ClientSize, c.Client);
  }
}

struct RoomCase {
  const char* Name;
  std::vector<TSize> Buttons;
  TRect WorkArea;
  int ReadingMeasure;
  TMessageRoom Expected;
};

// The message may take three quarters of the work area less the margins,
// the icon's column and the rows; it wraps at the reading measure unless
// the button row is wider.
TEST(DialogLayout, GivesTheMessageWhatTheLimitLeaves) {
  const std::vector<RoomCase> cases = {
      {"one row on a full HD screen", Row(2), kFullHD, 560, {1364, 810 - 20 - 10 - 25, 560}},
      {"a row wider than the measure widens it", Row(12, {90, 25}), kFullHD, 560, {1364, 755, 10 + 12 * 98 - 8 - 66}},
      {"a row wider than the limit widens the room",
       Row(12, {90, 25}),
       {0, 0, 1200, 800},
       560,
       {10 + 12 * 98 - 66, 600 - 20 - 10 - 25, 10 + 12 * 98 - 8 - 66}},
      {"two rows take their height from the room",
       Row(3, {100, 30}),
       {0, 0, 250, 600},
       100,
       {10 + 208 + 8 - 66, 450 - 20 - 10 - 68, 10 + 208 - 66}},
      {"a work area too small for anything leaves a room of one pixel", {}, {0, 0, 40, 20}, 100, {1, 1, 100}},
  };
  for (const RoomCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TDialogParts parts;
    parts.Metrics = CustomMetrics();
    parts.Icon = {48, 48};
    parts.Buttons = c.Buttons;
    parts.WorkArea = c.WorkArea;
    parts.ReadingMeasure = c.ReadingMeasure;
    TMessageRoom seen;
    parts.FitMessage = [&](const TMessageRoom& room) {
      seen = room;
      return TFittedMessage{{10, 10}};
    };
    LayOutDialog(parts);
    EXPECT_EQ(seen.MaxWidth, c.Expected.MaxWidth);
    EXPECT_EQ(seen.MaxHeight, c.Expected.MaxHeight);
    EXPECT_EQ(seen.Measure, c.Expected.Measure);
  }
}

struct WideningCase {
  const char* Name;
  int WholeFrom;  // the narrowest measure at which the fake message shows whole; 0: never
  // Expected
  int CallsAtMost;
  int MeasureFrom, MeasureTo;  // the measure of the fit that is laid out
  bool Cut;
};

// A message cut at the reading measure is wrapped wider before it is cut:
// at the narrowest measure that shows it whole (to a sixty-fourth of the
// way), else at the whole room's width. A message that fits is fitted once.
TEST(DialogLayout, WidensACutMessageBeforeCuttingIt) {
  const int measure = 560, widest = 1364, close = (widest - measure) / 64;
  const std::vector<WideningCase> cases = {
      {"whole at the reading measure", measure, 1, measure, measure, false},
      {"whole a little wider", 700, 10, 700, 700 + close, false},
      {"whole only at the full width", widest, 10, widest, widest, false},
      {"cut even at the full width", 0, 2, widest, widest, true},
  };
  for (const WideningCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TDialogParts parts;
    parts.Metrics = CustomMetrics();
    parts.Icon = {48, 48};
    parts.Buttons = Row(2);
    parts.WorkArea = kFullHD;
    parts.ReadingMeasure = measure;
    int calls = 0;
    TMessageRoom last;
    bool lastCut = false;
    parts.FitMessage = [&](const TMessageRoom& room) {
      ++calls;
      last = room;
      lastCut = c.WholeFrom == 0 || room.Measure < c.WholeFrom;
      return TFittedMessage{{room.Measure, lastCut ? 755 : 700}, lastCut};
    };
    const TDialogLayout layout = LayOutDialog(parts);
    EXPECT_LE(calls, c.CallsAtMost);
    EXPECT_EQ(last.MaxWidth, widest);
    EXPECT_GE(last.Measure, c.MeasureFrom);
    EXPECT_LE(last.Measure, c.MeasureTo);
    EXPECT_EQ(lastCut, c.Cut);
    EXPECT_EQ(layout.Message.Width(), last.Measure);
  }
}

// A button alone on its row may take the work area less the margins and the
// gap kept after a row, whichever of the gaps is larger.
TEST(DialogLayout, AButtonMayTakeTheWorkAreaLessItsMargins) {
  EXPECT_EQ(MaxButtonWidth(CustomMetrics(), {0, 0, 1280, 1024}), 1280 - 20 - 8);
  EXPECT_EQ(MaxButtonWidth(PromptMetrics(), {0, 0, 1280, 1024}), 1280 - 24 - 6);
  EXPECT_EQ(MaxButtonWidth(CustomMetrics(), {0, 0, 20, 20}), 1);
}

// Even a message that would be wider than a window can be stays inside one.
TEST(DialogLayout, AMessageNeverReachesPastTheLargestWindow) {
  TDialogParts parts;
  parts.Metrics = CustomMetrics();
  parts.Icon = {48, 48};
  parts.Buttons = Row(1);
  parts.WorkArea = kFullHD;
  parts.FitMessage = [](const TMessageRoom&) { return TFittedMessage{{100000, 17}}; };
  EXPECT_EQ(LayOutDialog(parts).Message.Right, 32767);
}

}  // namespace

// A part under the message (a check box) sits below it, aligned with it,
// above the rows; its height and gap come out of the message's room, and a
// wide one widens the dialog.
TEST(DialogLayout, APartUnderTheMessageGoesBetweenItAndTheRows) {
  for (const TSize under : {TSize{150, 20}, TSize{900, 20}}) {
    SCOPED_TRACE(under.cx);
    TDialogParts parts;
    parts.Metrics = CustomMetrics();
    parts.Icon = {48, 48};
    parts.Buttons = Row(2);
    parts.WorkArea = kFullHD;
    parts.ReadingMeasure = 560;
    parts.UnderMessage = under;
    TMessageRoom seen;
    parts.FitMessage = [&](const TMessageRoom& room) {
      seen = room;
      return TFittedMessage{{200, 60}};
    };
    const TDialogLayout layout = LayOutDialog(parts);
    EXPECT_EQ(seen.MaxHeight, 810 - 20 - 10 - 25 - 8 - 20);
    EXPECT_EQ(layout.Message, (TRect{66, 10, 266, 70}));
    EXPECT_EQ(layout.UnderMessage, (TRect{66, 78, 66 + under.cx, 98}));
    EXPECT_EQ(layout.Buttons.at(0).Top, 98 + 10);
    EXPECT_EQ(layout.ClientSize.cx, 66 + std::max(under.cx, 200) + 10);
    EXPECT_EQ(layout.ClientSize.cy, 98 + 10 + 25 + 10);
  }
}

// The details take what the work area leaves below the dialog, their own
// height at most and a few lines at least; the first count of their lines
// follows every kind of line break and never passes what a screen has.
TEST(DialogLayout, DetailsTakeWhatTheWorkAreaLeavesBelowTheDialog) {
  const TRect area{0, 0, 1280, 1024};  // the frame allowance is 30 above and 6 below
  struct Case {
    int Text, Min, Dialog, Expected;
  } cases[] = {
      {300, 51, 200, 300},   // all of it fits
      {5000, 51, 200, 788},  // what is left
      {5000, 51, 1000, 51},  // little is left: a few lines all the same
      {30, 51, 1000, 30},    // and no more than the text
  };
  for (const Case& c : cases)
    EXPECT_EQ(DetailsViewHeight(c.Text, c.Min, c.Dialog, area), c.Expected) << c.Text << " under " << c.Dialog;
  EXPECT_EQ(DetailsTextHeight("one", 17, 8), 25);
  EXPECT_EQ(DetailsTextHeight("a\nb\r\nc\rd\n", 10, 0), 50);
  EXPECT_EQ(DetailsTextHeight(std::string(100000, '\n'), 17, 8), MAX_CONTROL_EXTENT + 8);
}
