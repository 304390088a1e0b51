// The common drawer on a recording canvas: what only the calls show (brushes,
// fonts, what a basic canvas gets) and the measures it answers. The pictures
// themselves are checked as pixels in test_drawer_pixels.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "lcl/components/screen.h"
#include "lcl/customdrawn_common.h"
#include "lcl/support/sysutils.h"
#include "support/recording_canvas.h"
#include "support/test_widgetset.h"

namespace {

using Ops = std::vector<std::string>;

// The recording canvas logs this fill as brush=D8E9EC, and ParentRGBColor differs from it, so a
// fill with the wrong one of the two colours shows up in the log.
constexpr TColor kFace = 0xD8E9EC;

// The caption calls of a paint, bottom layer first.
struct TCaptionCall {
  TPoint At;
  // True when the logged call ended in " brush=clear".
  bool ClearBrush;
};
// Picks the text calls out of a paint's log and keeps their order, so back() on the result is the
// layer painted last.
std::vector<TCaptionCall> CaptionCalls(const Ops& ops) {
  std::vector<TCaptionCall> calls;
  for (const std::string& op : ops) {
    TPoint at;
    // sscanf returns the number of values it read, so an op of another kind, such as FillRect,
    // yields 0 and is skipped.
    if (std::sscanf(op.c_str(), "TextOut(%d,%d)", &at.X, &at.Y) == 2)
      calls.push_back({at, op.ends_with(" brush=clear")});
  }
  return calls;
}

// Glyph and caption calls; removing them from a full canvas's log leaves what a basic canvas
// should also receive.
bool IsContent(const std::string& op) { return op.starts_with("TextOut(") || op.starts_with("Draw("); }

// Remembers the font each text was measured with.
class TFontNotingCanvas : public TRecordingCanvas {
 public:
  std::vector<std::string> MeasuredWith;
  // Notes the font name at the moment of measuring, then lets the base class answer, so the layout
  // still gets its usual extents.
  TSize TextExtent(const TUtf8Text& text) override {
    MeasuredWith.push_back(Font.Name);
    return TRecordingCanvas::TextExtent(text);
  }
};

class CommonDrawer : public testing::Test {
 protected:
  // The state points at the fixture's own font and glyph, so a test can change either one without
  // setting the state again. The glyph stays empty until SetGlyph16 runs, which is why a plain
  // paint logs no Draw call.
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
  // Returns a copy of the whole log. Nothing is cleared here, so a test that paints more than once
  // must empty canvas.Ops in between.
  Ops PaintButton(TCDControlState flags, TSize size = {75, 25}) {
    drawer.DrawButton(canvas, size, flags, state);
    return canvas.Ops;
  }

  // The cast is to a reference, so it throws std::bad_cast if the registered common drawer is of
  // another type.
  TCDDrawerCommon& drawer = dynamic_cast<TCDDrawerCommon&>(*GetDrawer(dsCommon));
  TFont font;
  TBitmap glyph;
  TCDButtonStateEx state;
  TRecordingCanvas canvas;
};

// The caption goes on a clear brush so that the face, the focus mark and
// the disabled caption's shadow show between its letters; its top layer is
// where the text bounds say the text is.
TEST_F(CommonDrawer, CaptionIsPaintedOnAClearBrushWhereItsBoundsSay) {
  canvas.DefaultExtent = TSize{30, 17};
  const struct {
    const char* Name;
    TCDControlState Flags;
    bool Glyph;
  } cases[] = {
      {"enabled", States(csfEnabled), false},
      {"focused", States(csfEnabled, csfHasFocus), false},
      {"held down with focus", States(csfEnabled, csfSunken, csfHasFocus), false},
      {"disabled", 0, false},
      {"disabled and held down", States(csfSunken), false},
      {"held down after the glyph", States(csfEnabled, csfSunken), true},
  };
  // A loaded glyph stays for the rest of the test, so the glyph case has to come last.
  for (const auto& c : cases) {
    if (c.Glyph) SetGlyph16();
    canvas.Ops.clear();
    const std::vector<TCaptionCall> calls = CaptionCalls(PaintButton(c.Flags));
    // Must stop the test here, because calls.back() below is undefined on an empty vector.
    ASSERT_FALSE(calls.empty()) << c.Name;
    for (const TCaptionCall& call : calls) EXPECT_TRUE(call.ClearBrush) << c.Name;
    const TRect bounds = drawer.GetTextBounds(canvas, TSize{75, 25}, cidButton, c.Flags, state);
    EXPECT_EQ(calls.back().At, (TPoint{bounds.Left, bounds.Top})) << c.Name;
  }
}

// Centring an 80-pixel caption in 75 pixels would give a negative X, so X is held at 5. With the
// glyph at 5 and 16 wide, the caption starts at 5 + 16 + 5 = 26. Its Y is still centred: (25 - 30)
// / 2 truncates to -2.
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

TEST_F(CommonDrawer, CaptionIsMeasuredOnACopyOfTheControlsFont) {
  TFontNotingCanvas noting;
  font.Name = "DejaVu Serif";
  font.Color = 0x0000FF;
  // Flags of 0 mean disabled, the state in which the drawer changes the text colour.
  drawer.DrawButton(noting, TSize{75, 25}, 0, state);
  // Without this the loop below would pass even if nothing had been measured.
  ASSERT_FALSE(noting.MeasuredWith.empty());
  for (const std::string& name : noting.MeasuredWith) EXPECT_EQ(name, "DejaVu Serif");
  // The disabled caption recoloured the canvas's copy, never the control's font.
  EXPECT_EQ(font.Color, 0x0000FF);
  EXPECT_EQ(noting.Font.Color, WIN2000_DISABLED_TEXT);
}

// A basic canvas can neither measure text nor draw bitmaps: it gets the face
// and bevel a full canvas gets, and no focus mark, glyph or caption.
TEST_F(CommonDrawer, BasicCanvasGetsFaceAndBevelOnly) {
  SetGlyph16();
  for (TCDControlState flags :
       {States(csfEnabled, csfHasFocus), States(csfEnabled, csfSunken, csfHasFocus), TCDControlState{0}}) {
    canvas.Ops.clear();
    // The expected log comes from a full canvas painted without focus, with the glyph and caption
    // calls then removed. This has to run before Font and Glyph are set to null, since a full
    // canvas throws without them; they are put back for the next round.
    Ops bevel = PaintButton(Without(flags, csfHasFocus));
    std::erase_if(bevel, IsContent);
    ASSERT_FALSE(bevel.empty());

    state.Font = nullptr;  // not read on a basic canvas
    state.Glyph = nullptr;
    TRecordingBasicCanvas basic;
    drawer.DrawButton(basic, TSize{75, 25}, flags, state);
    EXPECT_EQ(basic.Ops, bevel) << flags;
    state.Font = &font;
    state.Glyph = &glyph;
  }
}

// One pointer is null at a time, so each throw has a single cause. An empty bitmap is not a
// missing one: other tests paint with it and nothing is thrown.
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
  // A 30 by 17 caption in 75 by 25 starts at (75 - 30) / 2 = 22 and (25 - 17) / 2 = 4, and so ends
  // at 52 and 21. Holding an enabled button down adds 1 to all four sides.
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
  // The glyph loaded for the fourth case remains for the later ones, whose expected bounds don't
  // depend on it.
  for (const auto& c : cases) {
    if (c.Glyph) SetGlyph16();
    state.Caption = c.Caption;
    EXPECT_EQ(drawer.GetTextBounds(canvas, TSize{75, 25}, c.Control, c.Flags, state), c.Expected) << c.Name;
  }
}

// A text that has the focus (one that scrolls) shows the focus mark around it.
TEST_F(CommonDrawer, StaticTextIsParentColourWithTheCaptionAtTheOrigin) {
  state.Caption = "Message text";
  const Ops text{"FillRect(0,0,70,20) brush=00C0C0", "TextOut(0,0) \"Message text\" font=000000 brush=clear"};
  // The focus mark is a solid white outline with a dotted black one over it, so the gaps between
  // the dots come out white.
  Ops focused = text;
  focused.insert(focused.end(), {"Rectangle(0,0,69,19) pen=FFFFFF/solid brush=clear",
                                 "Rectangle(0,0,69,19) pen=000000/dot brush=clear"});
  for (const auto& [flags, expected] :
       {std::pair{States(csfEnabled, csfMouseOver), text},
        std::pair{States(csfEnabled, csfHasFocus, csfMouseOver), focused}, std::pair{TCDControlState{0}, text}}) {
    canvas.Ops.clear();
    drawer.DrawStaticText(canvas, TSize{70, 20}, flags, state);
    EXPECT_EQ(canvas.Ops, expected) << flags;
  }
  // Holds after the last round, which painted without focus.
  EXPECT_EQ(canvas.Pen.Style, psClear);
}

// The caption is still "OK" here, yet the single fill is all that is logged: no bevel and no text.
TEST_F(CommonDrawer, GenericControlIsFilledWithItsColour) {
  drawer.DrawControl(canvas, TSize{40, 30}, States(csfEnabled), state);
  EXPECT_EQ(canvas.Ops, (Ops{"FillRect(0,0,40,30) brush=D8E9EC"}));
}

TEST_F(CommonDrawer, DPIAdjustmentScalesAbove125RoundingHalvesToEven) {
  struct DpiCase {
    int Dpi, Size, Expected;
  };
  // Up to 125 dpi a size is unchanged; above that it becomes size * dpi / 125, rounded. At 144
  // dpi, 15 gives 17.28 and so 17, while 17 gives 19.58 and so 20.
  const std::vector<DpiCase> cases = {
      {96, 15, 15},
      {120, 15, 15},
      {125, 15, 15},
      {144, 15, 17},
      {144, 17, 20},
      {150, 15, 18},
      {150, 17, 20},
      {250, 15, 30},
      {130, 25, 26},  // 26.0
      {135, 25, 27} /* 27.0 */,
      {126, 125, 126},
  };
  for (const DpiCase& c : cases) {
    TestWidgetSet().PixelsPerInch = c.Dpi;
    EXPECT_EQ(drawer.DPIAdjustment(c.Size), c.Expected) << c.Dpi << " dpi, size " << c.Size;
  }
  TestWidgetSet().PixelsPerInch = 144;
  EXPECT_EQ(drawer.GetMeasures(TCDCHECKBOX_SQUARE_HEIGHT), 17);
  EXPECT_EQ(drawer.GetMeasures(TCDCHECKBOX_SQUARE_HALF_HEIGHT), 8);
  // The widget set is shared with the other tests, whose expected sizes would shift at 144 dpi.
  // The checks above are EXPECTs, so a failed one still reaches this reset.
  TestWidgetSet().PixelsPerInch = 96;
}

// A whole number divided by 125 never ends in exactly .5, so ties are tested here directly.
// Rounding halves away from zero would give 3 and -3 for the first and third values.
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
  // The two strings have different heights, so the results show which one was measured: caption
  // height is 19, not 17, and the tab height is 19 + 10 = 29.
  canvas.Extents = {{"Hello", TSize{33, 17}}, {"\xC5\xB9\xC3\x87", TSize{20, 19}}};
  EXPECT_EQ(drawer.GetMeasuresEx(canvas, TCDCONTROL_CAPTION_WIDTH, 0, state), 33);
  EXPECT_EQ(canvas.Font.Name, "DejaVu Sans");
  EXPECT_EQ(drawer.GetMeasuresEx(canvas, TCDCONTROL_CAPTION_HEIGHT, 0, state), 19);
  EXPECT_EQ(drawer.GetMeasuresEx(canvas, TCDCTABCONTROL_TAB_HEIGHT, 0, state), 29);
  EXPECT_EQ(drawer.GetMeasuresEx(canvas, TCDCTABCONTROL_TAB_WIDTH, 0, state), 0);
  EXPECT_EQ(drawer.GetMeasuresEx(canvas, TCDEDIT_LEFT_TEXT_SPACING, 0, state), 0);
  // Only the width query measured the caption; the height queries used the other string, and the
  // last two answered 0.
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
  // With a caption 33 wide, the button wants 33 + 2 * 5 = 43, and the check box 33 + 21 = 54. The
  // edit's height is 19 + 8 = 27. A 0 means no preference in that direction, as for the radio
  // button's width without AutoSize.
  const std::vector<SizeCase> cases = {
      // A button wants its glyph (none here) and caption inside the content margins.
      {cidButton, true, 43, 0}, {cidStaticText, true, 0, 0}, {cidControl, false, 0, 0},
      {cidEdit, true, 0, 27},   {cidCheckBox, true, 54, 19}, {cidRadioButton, false, 0, 19},
  };
  for (const SizeCase& c : cases) {
    state.AutoSize = c.AutoSize;
    canvas.Measured.clear();
    // Starting at -1 shows that the drawer writes both results, even when the answer is 0.
    int w = -1, h = -1;
    drawer.CalculatePreferredSize(canvas, c.Id, 0, state, w, h, true);
    EXPECT_EQ(w, c.Width) << c.Id;
    EXPECT_EQ(h, c.Height) << c.Id;
    // A kind with no preferred size must not measure any text at all.
    if (c.Width == 0 && c.Height == 0) {
      EXPECT_TRUE(canvas.Measured.empty()) << c.Id;
    }
  }
}

TEST_F(CommonDrawer, ClientAreaIsTheWholeControlExceptForTabControls) {
  canvas.Extents = {{"\xC5\xB9\xC3\x87", TSize{20, 19}}};
  EXPECT_EQ(drawer.GetClientArea(canvas, TSize{75, 25}, cidButton, 0, state), (TRect{0, 0, 75, 25}));
  // The tab control loses 2 pixels on each side, and the tab row at the top as well: 19 + 10 + 2 =
  // 31.
  EXPECT_EQ(drawer.GetClientArea(canvas, TSize{200, 100}, cidCTabControl, 0, state), (TRect{2, 31, 198, 98}));
}

}  // namespace
