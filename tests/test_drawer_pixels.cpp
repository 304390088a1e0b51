// The common drawer on a real cairo canvas: the pixels a button and a frame end up with.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "lcl/customdrawn_common.h"
#include "support/pixel_map.h"

namespace {

// TColor keeps red in the low byte, so the face 0xD8E9EC is red 0xEC, green 0xE9 and blue 0xD8.
// The glyph tests further down write pixels the other way round, with blue lowest.
constexpr TColor kFace = 0xD8E9EC;
constexpr TColor kWhite = 0xFFFFFF;
constexpr TColor kGray = 0x808080;

struct PixelCase {
  int X, Y;
  TColor Expected;
};

// Tests fill in the caption or glyph, call Paint, then read pixels back from the canvas. The state
// points at the fixture's own font and glyph, so a change to either is seen by the next Paint.
// Both are declared before the state and therefore outlive it.
class ButtonPixels : public testing::Test {
 protected:
  ButtonPixels() : canvas(75, 25) {
    ClearCanvas(canvas, 0x00FF00);  // any pixel the button misses shows green
    font.Color = clBlack;
    state.Font = &font;
    state.Glyph = &glyph;
    // The state carries the face colour in two forms, and both must name the same colour for the
    // kFace checks to hold.
    state.RGBColor = kFace;
    state.FPRGBColor = TColorToFPColor(kFace);
  }
  // Does not clear the canvas first. Tests that paint more than once clear it themselves, or
  // pixels from the previous pass could satisfy the next one.
  void Paint(TCDControlState flags) { drawer.DrawButton(canvas, TSize{75, 25}, flags, state); }
  void ExpectPixels(const std::vector<PixelCase>& cases, const char* what) {
    for (const PixelCase& c : cases)
      EXPECT_EQ(canvas.PixelColor(c.X, c.Y), c.Expected) << what << " at " << c.X << "," << c.Y;
  }
  // Right and Bottom are exclusive: {0, 0, 75, 25} covers columns 0..74 and rows 0..24. Colours
  // must match exactly, so a blended edge pixel of a letter is not counted.
  int Count(const TRect& r, TColor color) const {
    int n = 0;
    for (int y = r.Top; y < r.Bottom; ++y)
      for (int x = r.Left; x < r.Right; ++x) n += canvas.PixelColor(x, y) == color;
    return n;
  }

  // This is the registered drawer, borrowed and not owned. Casting to a reference throws if
  // another class is registered, instead of handing on a null pointer.
  TCDDrawerCommon& drawer = dynamic_cast<TCDDrawerCommon&>(*GetDrawer(dsCommon));
  TImageCanvas canvas;
  TFont font;
  TBitmap glyph;
  TCDButtonStateEx state;
};

// Hovering changes nothing: the button only moves when it is held down.
TEST_F(ButtonPixels, RaisedBevelEdgesAndCorners) {
  for (TCDControlState flags : {States(csfEnabled), States(csfEnabled, csfMouseOver, csfRaised)}) {
    ClearCanvas(canvas, 0x00FF00);
    Paint(flags);
    ExpectPixels({{0, 0, kWhite},
                  {73, 0, kWhite},
                  {0, 23, kWhite},
                  {74, 0, kGray},
                  {0, 24, kGray},
                  {74, 24, kGray},
                  {1, 1, WIN2000_FRAME_LIGHT_GRAY},
                  {72, 1, WIN2000_FRAME_LIGHT_GRAY},
                  {1, 22, WIN2000_FRAME_LIGHT_GRAY},
                  {73, 1, WIN2000_FRAME_GRAY},
                  {73, 23, WIN2000_FRAME_GRAY},
                  {1, 23, WIN2000_FRAME_GRAY},
                  {2, 2, kFace},
                  {72, 22, kFace},
                  {37, 12, kFace}},
                 Has(flags, csfMouseOver) ? "raised, hovered" : "raised");
    EXPECT_EQ(Count(TRect{0, 0, 75, 25}, 0x00FF00), 0);
  }
}

// Held down, even when disabled; the focus mark gives way to the sunken bevel.
TEST_F(ButtonPixels, SunkenBevelSwapsTheColourPairs) {
  for (TCDControlState flags : {States(csfEnabled, csfSunken, csfHasFocus), States(csfSunken)}) {
    ClearCanvas(canvas, 0x00FF00);
    Paint(flags);
    ExpectPixels({{0, 0, kGray},
                  {73, 0, kGray},
                  {0, 23, kGray},
                  {74, 0, kWhite},
                  {0, 24, kWhite},
                  {74, 24, kWhite},
                  {1, 1, WIN2000_FRAME_GRAY},
                  {72, 1, WIN2000_FRAME_GRAY},
                  {1, 22, WIN2000_FRAME_GRAY},
                  {73, 1, WIN2000_FRAME_LIGHT_GRAY},
                  {73, 23, WIN2000_FRAME_LIGHT_GRAY},
                  {1, 23, WIN2000_FRAME_LIGHT_GRAY},
                  {3, 3, kFace},
                  {4, 3, kFace}},
                 Has(flags, csfEnabled) ? "sunken, no focus mark" : "sunken, disabled");
  }
}

TEST_F(ButtonPixels, FocusMarkIsADottedBlackOutlineWithWhiteGaps) {
  Paint(States(csfEnabled, csfHasFocus));
  // DrawFocusRect((3, 3), (68, 18)) outlines the pixels 3..70 by 3..20,
  // alternating black and white from (3, 3).
  for (int x = 3; x <= 70; ++x) {
    // The offset from the left end decides the colour: x = 3 gives 0 and black, x = 70 gives 67
    // and white.
    const TColor expected = (x - 3) % 2 == 0 ? clBlack : kWhite;
    EXPECT_EQ(canvas.PixelColor(x, 3), expected) << x;
  }
  // The left side goes on alternating from the same corner: one pixel down is white, two down is
  // black.
  EXPECT_EQ(canvas.PixelColor(3, 4), kWhite);
  EXPECT_EQ(canvas.PixelColor(3, 5), clBlack);
  // 71 is 3 + 68 and 21 is 3 + 18, the first column and row outside the outline.
  EXPECT_EQ(canvas.PixelColor(71, 3), kFace);
  EXPECT_EQ(canvas.PixelColor(3, 21), kFace);
  EXPECT_EQ(canvas.PixelColor(4, 4), kFace);
  // The rows have 68 pixels each, and the two sides add 18 - 2 = 16 each because the rows already
  // hold the corners. That makes 168, so nothing inside the outline is black or white.
  EXPECT_EQ(Count(TRect{3, 3, 71, 21}, clBlack) + Count(TRect{3, 3, 71, 21}, kWhite), 2 * 68 + 2 * 16);
}

TEST_F(ButtonPixels, GlyphBlendsWithItsAlphaOverTheFace) {
  // Pixels run row by row with alpha in the top byte, then red, green and blue. In a glyph 16
  // wide, index 17 is column 1 of row 1. The rest stay fully transparent.
  std::vector<uint32_t> pixels(16 * 16, 0x00000000);
  pixels[0] = 0xFF0000FF;   // opaque blue
  pixels[1] = 0x80000000;   // half black
  pixels[17] = 0xFFFF0000;  // opaque red
  glyph.LoadFromPixels(16, 16, pixels.data());
  for (TCDControlState flags : {States(csfEnabled), States(csfEnabled, csfSunken)}) {
    ClearCanvas(canvas, 0x00FF00);
    Paint(flags);
    // The layout call takes no state flags, so it gives the position for a raised button. The
    // shift of a pressed one has to be added here.
    const TPoint base = drawer.LayoutButtonContent(canvas, TSize{75, 25}, state).GlyphPos;
    // A pressed button moves its content one pixel right and down.
    const int d = Has(flags, csfSunken) ? 1 : 0;
    const TPoint at{base.X + d, base.Y + d};
    EXPECT_EQ(canvas.PixelColor(at.X, at.Y), clBlue) << flags;
    EXPECT_EQ(canvas.PixelColor(at.X + 1, at.Y + 1), clRed) << flags;
    const TColor half = canvas.PixelColor(at.X + 1, at.Y);
    // Alpha 0x80 is 128 of 255, so black leaves slightly less than half of the face: red 236
    // becomes about 117.5, against 236 / 2 = 118. The tolerance of 2 absorbs the rounding.
    EXPECT_NEAR(Red(half), Red(kFace) / 2, 2);
    EXPECT_NEAR(Green(half), Green(kFace) / 2, 2);
    EXPECT_NEAR(Blue(half), Blue(kFace) / 2, 2);
    EXPECT_EQ(canvas.PixelColor(at.X + 2, at.Y), kFace);
    EXPECT_EQ(canvas.PixelColor(at.X + 15, at.Y + 15), kFace);
  }
}

TEST_F(ButtonPixels, DisabledCaptionIsEmbossed) {
  state.Caption = "HIH";
  // No flags at all means csfEnabled is missing, which is what makes the button disabled.
  Paint(0);
  const TPoint at = drawer.LayoutButtonContent(canvas, TSize{75, 25}, state).CaptionPos;
  const TSize extent = canvas.TextExtent("HIH");
  // One extra column and row take in the shadow, which lies one pixel right of and below the text.
  const TRect area{at.X, at.Y, at.X + extent.cx + 1, at.Y + extent.cy + 1};
  // Only the white shadow can make a pixel lighter than the face.
  auto lighterThanFace = [](TColor c) {
    return Red(c) > Red(kFace) && Green(c) > Green(kFace) && Blue(c) > Blue(kFace);
  };
  int grey = 0, light = 0;
  bool shadowBelowRight = false;
  for (int y = area.Top; y < area.Bottom; ++y)
    for (int x = area.Left; x < area.Right; ++x) {
      const TColor c = canvas.PixelColor(x, y);
      grey += c == WIN2000_DISABLED_TEXT;
      light += lighterThanFace(c);
      // Looks for a grey pixel with no grey below it, the lower edge of a stroke. Further up, the
      // grey text may cover its own shadow. The bounds checks keep both neighbours inside the
      // area.
      if (c == WIN2000_DISABLED_TEXT && x + 1 < area.Right && y + 1 < area.Bottom &&
          canvas.PixelColor(x, y + 1) != WIN2000_DISABLED_TEXT)
        shadowBelowRight = shadowBelowRight || lighterThanFace(canvas.PixelColor(x + 1, y + 1));
    }
  EXPECT_GT(grey, 10);
  EXPECT_GT(light, 10);
  EXPECT_TRUE(shadowBelowRight);
  // Black is the font's own colour. None may reach the canvas, and the font must still be black
  // afterwards, so the disabled colours do not stick to the caller's font.
  EXPECT_EQ(Count(TRect{0, 0, 75, 25}, clBlack), 0);
  EXPECT_EQ(font.Color, clBlack);
}

// However long the caption, it starts after the glyph: the glyph keeps
// every pixel, and the caption shows from its first letter.
TEST_F(ButtonPixels, ACaptionTooWideNeverCoversTheGlyph) {
  const std::vector<uint32_t> blue(16 * 16, 0xFF0000FF);
  glyph.LoadFromPixels(16, 16, blue.data());
  for (const char* caption : {"Schlie\xC3\x9F"
                              "en",
                              "Schlie\xC3\x9F"
                              "en und noch viel mehr"}) {
    state.Caption = caption;
    ClearCanvas(canvas, 0x00FF00);
    Paint(States(csfEnabled));
    const TCDButtonContentLayout layout = drawer.LayoutButtonContent(canvas, TSize{75, 25}, state);
    const TRect glyphArea{layout.GlyphPos.X, layout.GlyphPos.Y, layout.GlyphPos.X + 16, layout.GlyphPos.Y + 16};
    EXPECT_EQ(Count(glyphArea, clBlue), 16 * 16) << caption;
    EXPECT_GE(layout.CaptionPos.X, glyphArea.Right) << caption;
    EXPECT_GT(Count(TRect{glyphArea.Right, 0, 75, 25}, clBlack), 5) << caption;
  }
}

TEST_F(ButtonPixels, PictureOfAFocusedButtonWithGlyph) {
  glyph.LoadFromResourceName("btn_ok");
  state.Caption = "OK";
  Paint(States(csfEnabled, csfHasFocus));
  // The PNG is there to be looked at; the test itself checks that writing succeeds and that the
  // caption left black pixels.
  const std::string path = testing::TempDir() + "cdbutton_focused_ok.png";
  EXPECT_EQ(cairo_surface_write_to_png(canvas.Surface(), path.c_str()), CAIRO_STATUS_SUCCESS);
  const TPoint at = drawer.LayoutButtonContent(canvas, TSize{75, 25}, state).CaptionPos;
  const TSize extent = canvas.TextExtent("OK");
  // Counts inside the caption's rectangle, since the focus mark puts black dots elsewhere on the
  // button.
  EXPECT_GT(Count(TRect{at.X, at.Y, at.X + extent.cx, at.Y + extent.cy}, clBlack), 5);
}

// The three frames as pictures: 'W' white, 'l' light grey, 'g' grey, 'D' dark
// grey, '.' untouched. Each line ends one pixel short of its end point, so the
// later line of a corner owns it.
TEST(FramePixels, EachFrameLightsExactlyItsEdgePixels) {
  struct FrameCase {
    const char* Name;
    void (TCDDrawerCommon::*Draw)(TCanvas&, TPoint, TSize);
    const char* Picture;
  };
  // The frame is asked for at (2, 1) with size 8x5, so it spans columns 2..9 and rows 1..5. The
  // 11x7 canvas leaves a margin in which ink outside that rectangle shows up too.
  const std::vector<FrameCase> cases = {
      {"raised", &TCDDrawerCommon::DrawRaisedFrame,
       "...........\n"
       "..WWWWWWg..\n"
       "..WlllllgD.\n"
       "..Wl....gD.\n"
       "..WggggggD.\n"
       "..DDDDDDDD.\n"
       "...........\n"},
      {"sunken", &TCDDrawerCommon::DrawSunkenFrame,
       "...........\n"
       "..ggggggg..\n"
       "..gDDDDDlW.\n"
       "..gD....lW.\n"
       "..gllllllW.\n"
       "..gWWWWWWW.\n"
       "...........\n"},
      {"shallow sunken", &TCDDrawerCommon::DrawShallowSunkenFrame,
       "...........\n"
       "..gggggggW.\n"
       "..g......W.\n"
       "..g......W.\n"
       "..g......W.\n"
       "..WWWWWWWW.\n"
       "..g........\n"},
  };
  auto& drawer = dynamic_cast<TCDDrawerCommon&>(*GetDrawer(dsCommon));
  // A colour missing from this list is drawn as '.', the same as an untouched pixel.
  const std::vector<std::pair<TColor, char>> inks = {{WIN2000_FRAME_WHITE, 'W'},
                                                     {WIN2000_FRAME_LIGHT_GRAY, 'l'},
                                                     {WIN2000_FRAME_GRAY, 'g'},
                                                     {WIN2000_FRAME_DARK_GRAY, 'D'}};
  for (const FrameCase& c : cases) {
    TImageCanvas canvas(11, 7);
    ClearCanvas(canvas, 0x00FF00);
    // Starts from a solid brush so that a frame which clears it can be told from one which leaves
    // it alone.
    canvas.Brush.Style = bsSolid;
    (drawer.*c.Draw)(canvas, TPoint{2, 1}, TSize{8, 5});
    std::string picture;
    for (int y = 0; y < 7; ++y) {
      for (int x = 0; x < 11; ++x) {
        char ch = '.';
        for (const auto& [color, mark] : inks)
          if (canvas.PixelColor(x, y) == color) ch = mark;
        picture += ch;
      }
      picture += '\n';
    }
    // Comparing the whole picture as text makes a failure print both frames, so the wrong pixel
    // can be seen directly.
    EXPECT_EQ(picture, c.Picture) << c.Name;
    // Only the raised frame clears the brush.
    EXPECT_EQ(canvas.Brush.Style, c.Draw == &TCDDrawerCommon::DrawRaisedFrame ? bsClear : bsSolid) << c.Name;
  }
}

}  // namespace

// The square is white inside a sunken frame; only a ticked one has black
// inside it, and only a focused one has the dotted mark around its caption.
TEST(CheckBoxPixels, TickOnlyWhenOnFocusMarkOnlyWhenFocused) {
  TCDDrawerCommon& drawer = dynamic_cast<TCDDrawerCommon&>(*GetDrawer(dsCommon));
  TFont font;
  font.Color = clBlack;
  TCDControlStateEx state;
  state.Font = &font;
  state.Caption = "Do not ask again";
  const auto blackIn = [](TImageCanvas& canvas, const TRect& r) {
    int n = 0;
    for (int y = r.Top; y < r.Bottom; ++y)
      for (int x = r.Left; x < r.Right; ++x) n += canvas.PixelColor(x, y) == clBlack;
    return n;
  };
  const TRect insideSquare{3, 5, 12, 14};    // the 15-pixel square at 0,2, less its frame
  const TRect leftOfCaption{20, 0, 21, 19};  // the mark's left edge, in the gap after the square
  for (TCDControlState flags :
       {States(csfEnabled, csfOff), States(csfEnabled, csfOn), States(csfEnabled, csfOff, csfHasFocus)}) {
    TImageCanvas canvas(140, 19);
    ClearCanvas(canvas, 0x00FF00);
    drawer.DrawCheckBox(canvas, TSize{140, 19}, flags, state);
    EXPECT_EQ(canvas.PixelColor(7, 2), WIN2000_FRAME_GRAY) << "the frame's outer top";
    EXPECT_EQ(blackIn(canvas, insideSquare) > 0, Has(flags, csfOn)) << "tick";
    EXPECT_EQ(blackIn(canvas, leftOfCaption) > 0, Has(flags, csfHasFocus)) << "focus mark";
    const std::string path = testing::TempDir() + "cdcheckbox_" + std::to_string(flags) + ".png";
    EXPECT_EQ(cairo_surface_write_to_png(canvas.Surface(), path.c_str()), CAIRO_STATUS_SUCCESS);
  }
}

// The arrow points right while the part is hidden and down while it
// shows; only a focused expander has the dotted mark around its caption.
TEST(ExpanderPixels, ArrowPointsRightWhenOffAndDownWhenOnFocusMarkOnlyWhenFocused) {
  TCDDrawerCommon& drawer = dynamic_cast<TCDDrawerCommon&>(*GetDrawer(dsCommon));
  TFont font;
  font.Color = clBlack;
  TCDControlStateEx state;
  state.Font = &font;
  state.Caption = "Details";
  state.ParentRGBColor = kFace;
  const TPoint rightOnly{2, 12}, downOnly{7, 7};  // the 9-pixel arrow at 0,5
  const TRect leftOfCaption{14, 0, 15, 19};       // the mark's left edge, in the gap after the arrow
  for (TCDControlState flags :
       {States(csfEnabled, csfOff), States(csfEnabled, csfOn), States(csfEnabled, csfOn, csfHasFocus)}) {
    TImageCanvas canvas(100, 19);
    ClearCanvas(canvas, 0x00FF00);
    drawer.DrawExpander(canvas, TSize{100, 19}, flags, state);
    EXPECT_EQ(canvas.PixelColor(rightOnly.X, rightOnly.Y) == clBlack, !Has(flags, csfOn)) << flags;
    EXPECT_EQ(canvas.PixelColor(downOnly.X, downOnly.Y) == clBlack, Has(flags, csfOn)) << flags;
    int black = 0;
    for (int y = leftOfCaption.Top; y < leftOfCaption.Bottom; ++y) black += canvas.PixelColor(14, y) == clBlack;
    EXPECT_EQ(black > 0, Has(flags, csfHasFocus)) << "focus mark, " << flags;
  }
}

// A scroll bar only when not every line shows, its thumb where the top
// line is: at the track's top for the first, at its bottom for the last page.
TEST(TextViewPixels, ScrollBarOnlyForMoreLinesThanShowAndItsThumbFollowsTheTopLine) {
  TCDDrawerCommon& drawer = dynamic_cast<TCDDrawerCommon&>(*GetDrawer(dsCommon));
  TFont font;
  font.Color = clBlack;
  TCDTextViewStateEx state;
  state.Font = &font;
  state.Lines = {"first", "second"};
  state.VisibleLines = 5;
  const TColor track = drawer.Palette->Color3DLight, thumb = drawer.Palette->BtnFace;
  struct Case {
    int TopLine, LineCount;
    TColor Near, Far;  // inside the bar near its top, and near its bottom
  } cases[] = {
      {0, 2, clWhite, clWhite},
      {0, 20, thumb, track},
      {15, 20, track, thumb},
  };
  for (const Case& c : cases) {
    state.TopLine = c.TopLine;
    state.LineCount = c.LineCount;
    TImageCanvas canvas(200, 100);
    ClearCanvas(canvas, 0x00FF00);
    drawer.DrawTextView(canvas, TSize{200, 100}, States(csfEnabled), state);
    EXPECT_EQ(canvas.PixelColor(192, 14), c.Near) << c.TopLine << " of " << c.LineCount;
    EXPECT_EQ(canvas.PixelColor(192, 88), c.Far) << c.TopLine << " of " << c.LineCount;
    EXPECT_EQ(canvas.PixelColor(100, 50), clWhite) << "the text's background";
  }
}
