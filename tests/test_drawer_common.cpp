// The common drawer's operations, checked call by call on a recording canvas.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lcl/customdrawn_common.h"
#include "lcl/screen.h"
#include "lcl/sysutils.h"
#include "support/recording_canvas.h"
#include "support/test_widgetset.h"

namespace {

using Ops = std::vector<std::string>;

constexpr TColor kFace = 0xD8E9EC;

// Face and bevel of a raised 75 by 25 button, the first ten calls of every paint.
const Ops kRaisedBevel = {
    "Rectangle(0,0,74,24) pen=FFFFFF/solid brush=D8E9EC",
    "Line(0,0,74,0) pen=FFFFFF/solid",
    "Line(0,0,0,24) pen=FFFFFF/solid",
    "Line(0,24,74,24) pen=808080/solid",
    "Line(74,24,74,-1) pen=808080/solid",
    "Line(1,23,73,23) pen=99A8AC/solid",
    "Line(73,23,73,0) pen=99A8AC/solid",
    "Line(1,1,73,1) pen=E2EFF1/solid",
    "Line(1,1,1,23) pen=E2EFF1/solid",
};
const Ops kSunkenBevel = {
    "Rectangle(0,0,74,24) pen=FFFFFF/solid brush=D8E9EC",
    "Line(0,0,74,0) pen=808080/solid",
    "Line(0,0,0,24) pen=808080/solid",
    "Line(0,24,74,24) pen=FFFFFF/solid",
    "Line(74,24,74,-1) pen=FFFFFF/solid",
    "Line(1,23,73,23) pen=E2EFF1/solid",
    "Line(73,23,73,0) pen=E2EFF1/solid",
    "Line(1,1,73,1) pen=99A8AC/solid",
    "Line(1,1,1,23) pen=99A8AC/solid",
};
const Ops kFocusMark = {
    "Rectangle(3,3,71,21) pen=FFFFFF/solid brush=clear",
    "Rectangle(3,3,71,21) pen=000000/dot brush=clear",
};

Ops Concat(std::initializer_list<Ops> parts) {
  Ops all;
  for (const Ops& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

class CommonDrawer : public testing::Test {
 protected:
  CommonDrawer() {
    font.Color = clBlack;
    state.Font = &font;
    state.Glyph = &glyph;
    state.Caption = "OK";
    state.RGBColor = kFace;
    state.FPRGBColor = TColorToFPColor(kFace);
    state.ParentRGBColor = 0x00C0C0;
  }
  void SetGlyph16() {
    std::vector<uint32_t> pixels(16 * 16, 0xFF0000FF);
    glyph.LoadFromPixels(16, 16, pixels.data());
  }
  Ops PaintButton(TCDControlState flags, TSize size = {75, 25}) {
    drawer.DrawButton(canvas, size, flags, state);
    return canvas.Ops;
  }

  TCDDrawerCommon& drawer = dynamic_cast<TCDDrawerCommon&>(*GetDrawer(dsCommon));
  TFont font;
  TBitmap glyph;
  TCDButtonStateEx state;
  TRecordingCanvas canvas;
};

struct ButtonCase {
  const char* Name;
  TCDControlState Flags;
  Ops Expected;
};

TEST_F(CommonDrawer, ButtonWithoutGlyphInEachState) {
  const std::vector<ButtonCase> cases = {
      {"enabled", States(csfEnabled),
       Concat({kRaisedBevel, {"TextOut(29,4) \"OK\" font=000000 brush=clear"}})},
      {"hovered", States(csfEnabled, csfMouseOver, csfRaised),
       Concat({kRaisedBevel, {"TextOut(29,4) \"OK\" font=000000 brush=clear"}})},
      {"focused", States(csfEnabled, csfHasFocus),
       Concat({kRaisedBevel, kFocusMark, {"TextOut(29,4) \"OK\" font=000000 brush=clear"}})},
      {"held down", States(csfEnabled, csfSunken),
       Concat({kRaisedBevel, kSunkenBevel, {"TextOut(30,5) \"OK\" font=000000 brush=clear"}})},
      {"held down with focus", States(csfEnabled, csfSunken, csfHasFocus),
       Concat({kRaisedBevel, kSunkenBevel, {"TextOut(30,5) \"OK\" font=000000 brush=clear"}})},
      {"disabled", 0,
       Concat({kRaisedBevel,
               {"TextOut(30,5) \"OK\" font=FFFFFF brush=clear", "TextOut(29,4) \"OK\" font=99A8AC brush=clear"}})},
      {"disabled and held down", States(csfSunken),
       Concat({kRaisedBevel, kSunkenBevel,
               {"TextOut(30,5) \"OK\" font=FFFFFF brush=clear", "TextOut(29,4) \"OK\" font=99A8AC brush=clear"}})},
  };
  for (const ButtonCase& c : cases) {
    canvas.Ops.clear();
    EXPECT_EQ(PaintButton(c.Flags), c.Expected) << c.Name;
  }
}

TEST_F(CommonDrawer, ButtonWithGlyphAndCaption) {
  SetGlyph16();
  canvas.DefaultExtent = TSize{30, 17};
  EXPECT_EQ(PaintButton(States(csfEnabled)),
            Concat({kRaisedBevel, {"Draw(14,5) 16x16", "TextOut(35,4) \"OK\" font=000000 brush=clear"}}));
  canvas.Ops.clear();
  EXPECT_EQ(PaintButton(States(csfEnabled, csfSunken)),
            Concat({kRaisedBevel, kSunkenBevel, {"Draw(15,6) 16x16", "TextOut(36,5) \"OK\" font=000000 brush=clear"}}));
}

TEST_F(CommonDrawer, AnOverWideCaptionStartsAtFive) {
  canvas.DefaultExtent = TSize{80, 17};
  EXPECT_EQ(PaintButton(States(csfEnabled)).back(), "TextOut(5,4) \"OK\" font=000000 brush=clear");
  canvas.Ops.clear();
  SetGlyph16();
  canvas.DefaultExtent = TSize{80, 30};
  const Ops ops = PaintButton(States(csfEnabled));
  // The glyph keeps its minimum position; the caption's Y has none.
  EXPECT_EQ(ops[ops.size() - 2], "Draw(5,5) 16x16");
  EXPECT_EQ(ops.back(), "TextOut(26,-2) \"OK\" font=000000 brush=clear");
}

TEST_F(CommonDrawer, CaptionIsMeasuredThreeTimesOnACopyOfTheFont) {
  font.Name = "DejaVu Serif";
  font.Color = 0x0000FF;
  PaintButton(0);
  EXPECT_EQ(canvas.Measured["OK"], 3);
  EXPECT_EQ(canvas.Measured.size(), 1u);
  EXPECT_EQ(canvas.Font.Name, "DejaVu Serif");
  // The disabled caption recoloured the canvas's copy, never the control's font.
  EXPECT_EQ(font.Color, 0x0000FF);
  EXPECT_EQ(canvas.Font.Color, WIN2000_DISABLED_TEXT);
}

TEST_F(CommonDrawer, BasicCanvasGetsFaceAndBevelOnly) {
  struct BasicCase {
    TCDControlState Flags;
    Ops Expected;
  };
  const std::vector<BasicCase> cases = {
      {States(csfEnabled, csfHasFocus), kRaisedBevel},
      {States(csfEnabled, csfSunken, csfHasFocus), Concat({kRaisedBevel, kSunkenBevel})},
      {0, kRaisedBevel},
  };
  state.Font = nullptr;  // not read on a basic canvas
  state.Glyph = nullptr;
  for (const BasicCase& c : cases) {
    TRecordingBasicCanvas basic;
    drawer.DrawButton(basic, TSize{75, 25}, c.Flags, state);
    EXPECT_EQ(basic.Ops, c.Expected) << c.Flags;
  }
}

TEST_F(CommonDrawer, MissingFontOrGlyphIsReportedNotDereferenced) {
  state.Glyph = nullptr;
  EXPECT_THROW(PaintButton(States(csfEnabled)), EInvalidOperation);
  state.Glyph = &glyph;
  state.Font = nullptr;
  EXPECT_THROW(PaintButton(States(csfEnabled)), EInvalidOperation);
  EXPECT_THROW(drawer.DrawStaticText(canvas, TSize{10, 10}, 0, state), EInvalidOperation);
}

// Where the text is said to be is where the paint puts it, as far as it reaches.
TEST_F(CommonDrawer, TextBoundsAreWhereTheCaptionIsPainted) {
  canvas.DefaultExtent = TSize{30, 17};
  const struct {
    const char* Name;
    TCDControlID Control;
    TCDControlState Flags;
    bool Glyph;
    std::string Caption;
    TRect Expected;
  } cases[] = {
      {"enabled", cidButton, States(csfEnabled), false, "OK", {22, 4, 52, 21}},
      {"held down", cidButton, States(csfEnabled, csfSunken), false, "OK", {23, 5, 53, 22}},
      {"disabled and held down: not moved", cidButton, States(csfSunken), false, "OK", {22, 4, 52, 21}},
      {"after the glyph", cidButton, States(csfEnabled), true, "OK", {35, 4, 65, 21}},
      {"static text at the origin", cidStaticText, 0, false, "Message", {0, 0, 30, 17}},
      {"no caption", cidButton, States(csfEnabled), false, "", {}},
      {"a control without text", cidPanel, States(csfEnabled), false, "OK", {}},
  };
  for (const auto& c : cases) {
    if (c.Glyph) SetGlyph16();
    state.Caption = c.Caption;
    EXPECT_EQ(drawer.GetTextBounds(canvas, TSize{75, 25}, c.Control, c.Flags, state), c.Expected) << c.Name;
  }
}

TEST_F(CommonDrawer, StaticTextIsParentColourWithTheCaptionAtTheOrigin) {
  state.Caption = "Message text";
  for (TCDControlState flags : {TCDControlState{0}, States(csfEnabled, csfHasFocus, csfMouseOver)}) {
    canvas.Ops.clear();
    drawer.DrawStaticText(canvas, TSize{70, 20}, flags, state);
    EXPECT_EQ(canvas.Ops, (Ops{"FillRect(0,0,70,20) brush=00C0C0",
                               "TextOut(0,0) \"Message text\" font=000000 brush=clear"}))
        << flags;
  }
  EXPECT_EQ(canvas.Pen.Style, psClear);
}

TEST_F(CommonDrawer, GenericControlIsFilledWithItsColour) {
  drawer.DrawControl(canvas, TSize{40, 30}, States(csfEnabled), state);
  EXPECT_EQ(canvas.Ops, (Ops{"FillRect(0,0,40,30) brush=D8E9EC"}));
}

TEST_F(CommonDrawer, FocusRectIsWhiteUnderBlackDots) {
  drawer.DrawFocusRect(canvas, TPoint{2, 4}, TSize{10, 6});
  EXPECT_EQ(canvas.Ops, (Ops{"Rectangle(2,4,12,10) pen=FFFFFF/solid brush=clear",
                             "Rectangle(2,4,12,10) pen=000000/dot brush=clear"}));
}

TEST_F(CommonDrawer, MeasuresAndColoursByIdentifier) {
  const std::vector<std::pair<int, int>> measures = {
      {TCDEDIT_LEFT_TEXT_SPACING, 6},         {TCDEDIT_RIGHT_TEXT_SPACING, 3},
      {TCDEDIT_TOP_TEXT_SPACING, 3},          {TCDEDIT_BOTTOM_TEXT_SPACING, 3},
      {TCDCHECKBOX_SQUARE_HEIGHT, 15},        {TCDCHECKBOX_SQUARE_HALF_HEIGHT, 7},
      {TCDRADIOBUTTON_CIRCLE_HEIGHT, 15},     {TCDSCROLLBAR_BUTTON_WIDTH, 17},
      {TCDSCROLLBAR_LEFT_SPACING, 17},        {TCDSCROLLBAR_RIGHT_SPACING, 17},
      {TCDSCROLLBAR_LEFT_BUTTON_POS, 0},      {TCDSCROLLBAR_RIGHT_BUTTON_POS, -17},
      {TCDTRACKBAR_LEFT_SPACING, 9},          {TCDTRACKBAR_RIGHT_SPACING, 9},
      {TCDTRACKBAR_TOP_SPACING, 5},           {TCDTRACKBAR_FRAME_HEIGHT, 17},
      {TCDLISTVIEW_COLUMN_LEFT_SPACING, 10},  {TCDLISTVIEW_COLUMN_RIGHT_SPACING, 10},
      {TCDLISTVIEW_COLUMN_TEXT_LEFT_SPACING, 5}, {TCDLISTVIEW_LINE_TOP_SPACING, 3},
      {TCDLISTVIEW_LINE_BOTTOM_SPACING, 3},   {TCDCTABCONTROL_CLOSE_TAB_BUTTON_WIDTH, 10},
      {TCDCTABCONTROL_CLOSE_TAB_BUTTON_EXTRA_SPACING, 10}, {TCDCONTROL_CAPTION_WIDTH, 0},
      {12345, 0},
  };
  for (const auto& [id, value] : measures) EXPECT_EQ(drawer.GetMeasures(id), value) << id;

  const std::vector<std::pair<int, TColor>> colors = {
      {TCDEDIT_BACKGROUND_COLOR, 0xFFFFFF}, {TCDEDIT_TEXT_COLOR, 0},   {TCDEDIT_SELECTED_BACKGROUND_COLOR, 0xFF0000},
      {TCDEDIT_SELECTED_TEXT_COLOR, 0xFFFFFF}, {TCDBUTTON_DEFAULT_COLOR, 0xF1F5F5}, {TCDCONTROL_CAPTION_WIDTH, 0},
  };
  for (const auto& [id, color] : colors) EXPECT_EQ(drawer.GetColor(id), color) << id;
}

TEST_F(CommonDrawer, DPIAdjustmentScalesAbove125RoundingHalvesToEven) {
  struct DpiCase {
    int Dpi, Size, Expected;
  };
  const std::vector<DpiCase> cases = {
      {96, 15, 15},  {120, 15, 15}, {125, 15, 15}, {144, 15, 17}, {144, 17, 20},
      {150, 15, 18}, {150, 17, 20}, {250, 15, 30}, {130, 25, 26},  // 26.0
      {135, 25, 27} /* 27.0 */, {126, 125, 126},
  };
  for (const DpiCase& c : cases) {
    TestWidgetSet().PixelsPerInch = c.Dpi;
    EXPECT_EQ(drawer.DPIAdjustment(c.Size), c.Expected) << c.Dpi << " dpi, size " << c.Size;
  }
  TestWidgetSet().PixelsPerInch = 144;
  EXPECT_EQ(drawer.GetMeasures(TCDCHECKBOX_SQUARE_HEIGHT), 17);
  EXPECT_EQ(drawer.GetMeasures(TCDCHECKBOX_SQUARE_HALF_HEIGHT), 8);
  EXPECT_EQ(drawer.GetMeasures(TCDTRACKBAR_FRAME_HEIGHT), 20);
  TestWidgetSet().PixelsPerInch = 96;
}

TEST(Rounding, HalvesGoToTheEvenNeighbour) {
  EXPECT_EQ(RoundHalfToEven(2.5), 2);
  EXPECT_EQ(RoundHalfToEven(3.5), 4);
  EXPECT_EQ(RoundHalfToEven(-2.5), -2);
  EXPECT_EQ(RoundHalfToEven(19.58), 20);
  EXPECT_EQ(RoundHalfToEven(17.28), 17);
}

TEST_F(CommonDrawer, MeasuresExReadCaptionWidthAndMeasuringStringHeight) {
  font.Name = "DejaVu Sans";
  state.Caption = "Hello";
  canvas.Extents = {{"Hello", TSize{33, 17}}, {"\xC5\xB9\xC3\x87", TSize{20, 19}}};
  EXPECT_EQ(drawer.GetMeasuresEx(canvas, TCDCONTROL_CAPTION_WIDTH, 0, state), 33);
  EXPECT_EQ(canvas.Font.Name, "DejaVu Sans");
  EXPECT_EQ(drawer.GetMeasuresEx(canvas, TCDCONTROL_CAPTION_HEIGHT, 0, state), 19);
  EXPECT_EQ(drawer.GetMeasuresEx(canvas, TCDCTABCONTROL_TAB_HEIGHT, 0, state), 29);
  EXPECT_EQ(drawer.GetMeasuresEx(canvas, TCDCTABCONTROL_TAB_WIDTH, 0, state), 0);
  EXPECT_EQ(drawer.GetMeasuresEx(canvas, TCDEDIT_LEFT_TEXT_SPACING, 0, state), 0);
  EXPECT_EQ(canvas.Measured["Hello"], 1);
}

TEST_F(CommonDrawer, PreferredSizeByControlKind) {
  state.Caption = "Hello";
  canvas.Extents = {{"Hello", TSize{33, 17}}, {"\xC5\xB9\xC3\x87", TSize{20, 19}}};
  struct SizeCase {
    TCDControlID Id;
    bool AutoSize;
    int Width, Height;
  };
  const std::vector<SizeCase> cases = {
      // A button wants its glyph (none here) and caption inside the content margins.
      {cidButton, true, 43, 0},   {cidStaticText, true, 0, 0}, {cidControl, false, 0, 0},
      {cidEdit, true, 0, 27},     {cidCheckBox, true, 54, 19}, {cidRadioButton, false, 0, 19},
  };
  for (const SizeCase& c : cases) {
    state.AutoSize = c.AutoSize;
    canvas.Measured.clear();
    int w = -1, h = -1;
    drawer.CalculatePreferredSize(canvas, c.Id, 0, state, w, h, true);
    EXPECT_EQ(w, c.Width) << c.Id;
    EXPECT_EQ(h, c.Height) << c.Id;
    if (c.Width == 0 && c.Height == 0) {
      EXPECT_TRUE(canvas.Measured.empty()) << c.Id;
    }
  }
}

TEST_F(CommonDrawer, ClientAreaIsTheWholeControlExceptForTabControls) {
  canvas.Extents = {{"\xC5\xB9\xC3\x87", TSize{20, 19}}};
  EXPECT_EQ(drawer.GetClientArea(canvas, TSize{75, 25}, cidButton, 0, state), (TRect{0, 0, 75, 25}));
  EXPECT_EQ(drawer.GetClientArea(canvas, TSize{200, 100}, cidCTabControl, 0, state), (TRect{2, 31, 198, 98}));
}

}  // namespace
