// Canvas, colour, font, bitmap and screen behaviour on real cairo images.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <vector>

#include "lcl/components/screen.h"
#include "lcl/graphics/canvas.h"
#include "lcl/graphics/graphics.h"
#include "lcl/support/sysutils.h"
#include "support/pixel_map.h"
#include "support/screen_facts.h"

namespace {

// A map shows # where a pixel has the ink colour and a dot for anything else. A fill in a third
// colour looks like paper there, so tests that use one also ask for single pixels.
constexpr TColor kPaper = clWhite;
constexpr TColor kInk = clRed;

// A 12 by 8 white canvas with a red solid pen.
class CanvasPixels : public testing::Test {
 protected:
  CanvasPixels() : canvas(12, 8) {
    ClearCanvas(canvas, kPaper);
    canvas.Pen.SetColor(kInk);
  }
  std::string Map() const { return PixelMap(canvas, TRect{0, 0, 12, 8}, kInk); }
  std::string Map(const TRect& r) const { return PixelMap(canvas, r, kInk); }
  TImageCanvas canvas;
};

// One line to draw and the map expected of the strip it runs through. A vertical strip is one
// pixel wide, so each of its rows is a single character and a line break.
struct LineCase {
  TPoint From, To;
  std::string Row;  // the pixels of the row/column the line runs along
  TRect Along;
};

TEST_F(CanvasPixels, LinesCoverTheStartAndStopBeforeTheEnd) {
  // The start is painted and the end is not: from x 2 to 8 columns 2 to 7 are inked, and the other
  // way round columns 8 to 3. The line up to y -1 ends outside the canvas and so covers row 0,
  // while a line from a point to itself paints nothing.
  const std::vector<LineCase> cases = {
      {{2, 3}, {8, 3}, "..######....\n", {0, 3, 12, 4}},    {{8, 3}, {2, 3}, "...######...\n", {0, 3, 12, 4}},
      {{4, 1}, {4, 5}, ".\n#\n#\n#\n#\n.\n", {4, 0, 5, 6}}, {{4, 5}, {4, -1}, "#\n#\n#\n#\n#\n#\n", {4, 0, 5, 6}},
      {{5, 5}, {5, 5}, "...\n...\n...\n", {4, 4, 7, 7}},
  };
  for (const LineCase& c : cases) {
    ClearCanvas(canvas, kPaper);
    canvas.Line(c.From.X, c.From.Y, c.To.X, c.To.Y);
    EXPECT_EQ(Map(c.Along), c.Row) << c.From.X << "," << c.From.Y << " -> " << c.To.X << "," << c.To.Y;
    // The pen moves to the end although that pixel is not painted, so a following LineTo starts
    // there and fills it.
    EXPECT_EQ(canvas.PenPos(), c.To);
  }
}

TEST_F(CanvasPixels, DiagonalLineIsAStaircaseWithoutItsEndPoint) {
  // Six steps across and three down give half a row per column, with halves going to the next row:
  // x 2 lies at 1.5 and is drawn in row 2, x 4 at 2.5 in row 3. The end (7, 4) stays blank.
  canvas.Line(1, 1, 7, 4);
  EXPECT_EQ(Map(TRect{0, 0, 9, 6}),
            ".........\n"
            ".#.......\n"
            "..##.....\n"
            "....##...\n"
            "......#..\n"
            ".........\n");
}

TEST_F(CanvasPixels, RectangleOutlinesAndFillsUpToRightMinusOne) {
  canvas.Brush.SetColor(clBlue);
  // The outline takes columns 2 to 6 and rows 1 to 4, which leaves columns 3 to 5 of rows 2 and 3
  // for the blue brush.
  canvas.Rectangle(2, 1, 7, 5);
  EXPECT_EQ(Map(TRect{0, 0, 9, 7}),
            ".........\n"
            "..#####..\n"
            "..#...#..\n"
            "..#...#..\n"
            "..#####..\n"
            ".........\n"
            ".........\n");
  EXPECT_EQ(canvas.PixelColor(3, 2), clBlue);
  EXPECT_EQ(canvas.PixelColor(5, 3), clBlue);
  // These two points lie just past the right and bottom edges. The map could not show blue
  // spilling over there, as it draws blue as a dot.
  EXPECT_EQ(canvas.PixelColor(7, 2), kPaper);
  EXPECT_EQ(canvas.PixelColor(3, 5), kPaper);
}

TEST_F(CanvasPixels, FillRectCoversExactlyTheHalfOpenRectangle) {
  canvas.Brush.SetColor(kInk);
  // Columns 1 to 3 and rows 2 to 3 are filled. The map starts at row 1, so they appear in its
  // second and third lines.
  canvas.FillRect(1, 2, 4, 4);
  EXPECT_EQ(Map(TRect{0, 1, 6, 5}),
            "......\n"
            ".###..\n"
            ".###..\n"
            "......\n");
}

TEST_F(CanvasPixels, DottedPenAlternatesAndContinuesAlongAPolyline) {
  canvas.Pen.Style = psDot;
  canvas.MoveTo(0, 0);
  // The first leg inks x 0, 2 and 4, which makes the corner (5, 0) the sixth pixel and a gap. The
  // second leg goes on from there with dots at y 1 and 3. A pattern that started anew at the
  // corner would ink the corner itself.
  canvas.LineTo(5, 0);
  canvas.LineTo(5, 4);
  EXPECT_EQ(Map(TRect{0, 0, 7, 5}),
            "#.#.#..\n"
            ".....#.\n"
            ".......\n"
            ".....#.\n"
            ".......\n");
}

TEST_F(CanvasPixels, DottedRectangleRunsRoundWithoutASeam) {
  canvas.Pen.Style = psDot;
  canvas.Brush.Style = bsClear;
  // The outline of 6 by 5 pixels has 18 of them, an even number, so dots and gaps still alternate
  // where the round closes at the top left corner.
  canvas.Rectangle(0, 0, 6, 5);
  EXPECT_EQ(Map(TRect{0, 0, 6, 5}),
            "#.#.#.\n"
            ".....#\n"
            "#.....\n"
            ".....#\n"
            "#.#.#.\n");
}

// A wide patterned pen sets a pen-sized square at each dot; the squares of
// neighbouring dots meet, the gaps of the pattern stay.
TEST_F(CanvasPixels, WidePatternedPenSetsASquareAtEachDot) {
  canvas.Pen.Style = psDashDotDot;
  canvas.Pen.Width = 2;
  // The squares reach down from the line, so rows 0 and 1 are inked. Columns 0 to 3 and 5 to 8 run
  // together, and column 4 remains as a gap.
  canvas.Line(0, 0, 10, 0);
  EXPECT_EQ(Map(TRect{0, 0, 11, 3}),
            "####.####..\n"
            "####.####..\n"
            "...........\n");
}

TEST_F(CanvasPixels, ClearPenFillsOnlyAndClearBrushOutlinesOnly) {
  canvas.Pen.Style = psClear;
  canvas.Brush.SetColor(kInk);
  // With no outline the brush fills the whole 3 by 3 area, including the pixels the pen would have
  // taken. The line below has only the clear pen and leaves no trace.
  canvas.Rectangle(0, 0, 3, 3);
  canvas.Line(0, 5, 6, 5);
  EXPECT_EQ(Map(TRect{0, 0, 6, 6}),
            "###...\n"
            "###...\n"
            "###...\n"
            "......\n"
            "......\n"
            "......\n");

  ClearCanvas(canvas, kPaper);
  canvas.Pen.Style = psSolid;
  canvas.Brush.Style = bsClear;
  canvas.Rectangle(0, 0, 3, 3);
  // FillRect uses the brush alone, so with a clear brush it paints nothing.
  canvas.FillRect(4, 0, 6, 2);
  EXPECT_EQ(Map(TRect{0, 0, 6, 3}),
            "###...\n"
            "#.#...\n"
            "###...\n");
  EXPECT_EQ(canvas.PixelColor(1, 1), kPaper);
}

// Lines drawn one after another in one colour may be filled together; a
// translucent colour still lays itself on once per line where they cross.
TEST_F(CanvasPixels, CrossingLinesInOneColourShowEachLine) {
  canvas.Line(0, 2, 6, 2);
  canvas.Line(2, 0, 2, 6);
  EXPECT_EQ(canvas.PixelColor(2, 2), kInk);
  EXPECT_EQ(canvas.PixelColor(4, 2), kInk);

  ClearCanvas(canvas, kPaper);
  canvas.Pen.SetFPColor(TFPColor{0, 0, 0, 0x8000});
  canvas.Line(0, 2, 6, 2);
  canvas.Line(2, 0, 2, 6);
  // Black at alpha 0x80 over white leaves 0x7F after one line and 0x3F where the second line
  // halves it again. Filling both lines as one shape would leave 0x7F at the crossing as well. One
  // channel is enough to look at, since all three are equal.
  const uint32_t once = canvas.PixelRGB(4, 2), twice = canvas.PixelRGB(2, 2);
  EXPECT_EQ(once & 0xFF, 0x7Fu);
  EXPECT_EQ(twice & 0xFF, 0x3Fu);
}

TEST(CanvasColor, BothFormsStayInStepAndPaintAlike) {
  TPen pen;
  pen.SetColor(0x0000FF);
  EXPECT_EQ(pen.FPColor(), (TFPColor{0xFFFF, 0, 0, 0xFFFF}));
  pen.SetFPColor(TFPColor{0x1234, 0x5678, 0x9ABC, 0xFFFF});
  // Each 16-bit channel gives its high byte: red 0x12, green 0x56 and blue 0x9A. TColor keeps red
  // lowest, hence 0x9A5612.
  EXPECT_EQ(pen.Color(), 0x9A5612);
  pen.SetFPColor(colGray);
  EXPECT_EQ(pen.Color(), 0x808080);
  TBrush brush;
  EXPECT_EQ(brush.Color(), clWhite);
  brush.SetColor(clBtnFace);
  // A system colour is resolved to real channel values for the wide form.
  EXPECT_EQ(brush.FPColor(), TColorToFPColor(ColorToRGB(clBtnFace)));

  TImageCanvas canvas(4, 1);
  // Each of the four pixels gets the same colour by a different way: pen or brush, set in the
  // narrow or the wide form. All must read back alike.
  canvas.Pen.SetColor(0x336699);
  canvas.Line(0, 0, 1, 0);
  canvas.Pen.SetFPColor(TColorToFPColor(0x336699));
  canvas.Line(1, 0, 2, 0);
  canvas.Brush.SetFPColor(TColorToFPColor(0x336699));
  canvas.FillRect(2, 0, 3, 1);
  canvas.Brush.SetColor(0x336699);
  canvas.FillRect(3, 0, 4, 1);
  for (int x = 0; x < 4; ++x) EXPECT_EQ(canvas.PixelColor(x, 0), 0x336699) << x;
}

TEST(Colors, ConversionsWidenBy257AndNarrowToTheHighByte) {
  // Multiplying by 257 repeats the byte, so 0x03 becomes 0x0303 and 0xFF becomes 0xFFFF. Red comes
  // first in the wide form but lowest in TColor, which is why the order looks reversed.
  EXPECT_EQ(TColorToFPColor(0x010203), (TFPColor{0x0303, 0x0202, 0x0101, 0xFFFF}));
  // Narrowing cuts and does not round: 0x80FF gives 0x80 and 0x00FF gives 0. The alpha of 0 has no
  // influence.
  EXPECT_EQ(FPColorToTColor(TFPColor{0xFF00, 0x80FF, 0x00FF, 0}), 0x0080FF);
  EXPECT_EQ(ColorToRGB(0x123456), 0x123456);
}

TEST(Colors, SystemColorsResolveFromTheGtkTheme) {
  GtkStyle* style = gtk_widget_get_default_style();
  // GDK colour channels have 16 bits, so the high byte is the one to compare.
  auto rgb = [](const GdkColor& c) { return RGBToColor(c.red >> 8, c.green >> 8, c.blue >> 8); };
  EXPECT_EQ(ColorToRGB(clBtnFace), rgb(style->bg[GTK_STATE_NORMAL]));
  EXPECT_EQ(ColorToRGB(clWindow), rgb(style->base[GTK_STATE_NORMAL]));
  EXPECT_EQ(ColorToRGB(clWindowText), rgb(style->text[GTK_STATE_NORMAL]));
  EXPECT_EQ(ColorToRGB(clHighlight), rgb(style->bg[GTK_STATE_SELECTED]));
  // No system index may resolve to another system colour, as callers would then still lack real
  // channel values.
  for (int index = 0; index <= 31; ++index) EXPECT_FALSE(IsSystemColor(ColorToRGB(SYS_COLOR_BASE + index))) << index;
}

// System colours are remembered, so a theme change, which the toolkit's
// settings announce, must be seen by the next look-up.
TEST(Colors, SystemColorsFollowAThemeChange) {
  // This look-up also gets the old value remembered, without which the check at the end would not
  // prove that it is forgotten.
  EXPECT_EQ(ColorToRGB(clWindowText), 0x000000);
  gtk_rc_parse_string("style \"dt_text\" { text[NORMAL] = \"#123456\" }\nclass \"GtkWindow\" style \"dt_text\"");
  GtkSettings* settings = gtk_settings_get_default();
  gtk_rc_reset_styles(settings);
  // Parsing a style does not alter the theme name, so the change is announced by hand. The styles
  // are reset first, so that a look-up after the notice already finds the new rule.
  g_object_notify(G_OBJECT(settings), "gtk-theme-name");
  EXPECT_EQ(ColorToRGB(clWindowText), RGBToColor(0x12, 0x34, 0x56));
}

TEST(Fonts, EmptyAttributesTakeTheThemeFont) {
  const PangoFontDescription* theme = gtk_widget_get_default_style()->font_desc;
  TFont font;
  // The caller owns the description and frees it, here and for the second one below.
  PangoFontDescription* d = font.CreateDescription();
  EXPECT_STREQ(pango_font_description_get_family(d), pango_font_description_get_family(theme));
  EXPECT_EQ(pango_font_description_get_size(d), pango_font_description_get_size(theme));
  pango_font_description_free(d);

  font.Name = "DejaVu Serif";
  font.Size = 14;
  font.Style = fsBold | fsItalic;
  d = font.CreateDescription();
  EXPECT_STREQ(pango_font_description_get_family(d), "DejaVu Serif");
  // Pango counts font sizes in units of 1/1024 point, so 14 points are 14336.
  EXPECT_EQ(pango_font_description_get_size(d), 14 * PANGO_SCALE);
  EXPECT_EQ(pango_font_description_get_weight(d), PANGO_WEIGHT_BOLD);
  EXPECT_EQ(pango_font_description_get_style(d), PANGO_STYLE_ITALIC);
  pango_font_description_free(d);

  EXPECT_EQ(TFont().ResolvedColor(), ColorToRGB(clWindowText));
  font.Color = clBtnFace;
  EXPECT_EQ(font.ResolvedColor(), ColorToRGB(clBtnFace));
  TFont copy;
  copy.Assign(font);
  EXPECT_TRUE(copy.SameAs(font));
  // The colour alone is enough to make two fonts differ.
  copy.Color = clRed;
  EXPECT_FALSE(copy.SameAs(font));
}

TEST(CanvasText, ExtentIsPositiveStableAndTheSameWithoutATarget) {
  TImageCanvas painted(10, 10);
  TCanvas unattached;
  const TSize first = painted.TextExtent("Cancel");
  EXPECT_GT(first.cx, 0);
  EXPECT_GT(first.cy, 0);
  EXPECT_EQ(painted.TextExtent("Cancel"), first);
  // A canvas with nothing to paint on must measure the same, so a layout can be worked out before
  // there is a window.
  EXPECT_EQ(unattached.TextExtent("Cancel"), first);
  EXPECT_EQ(painted.TextWidth("Cancel"), first.cx);
  EXPECT_EQ(painted.TextHeight("Cancel"), first.cy);
  EXPECT_GT(painted.TextWidth("Cancel Cancel"), first.cx);

  painted.Font.Size = 30;
  EXPECT_GT(painted.TextHeight("Cancel"), first.cy);
  // Size 0 means the theme's size again. The extent must follow the font both ways and not stick
  // to one measured earlier.
  painted.Font.Size = 0;
  EXPECT_EQ(painted.TextExtent("Cancel"), first);
}

TEST(CanvasText, ExtentFollowsTheScreenResolution) {
  TCanvas canvas;
  const TSize at96 = canvas.TextExtent("Yes to All");
  // The lambda limits the higher resolution to this one measurement, so the last check runs at the
  // old resolution again.
  const TSize at192 = [&] {
    const TFixedResolution fine(192);
    return canvas.TextExtent("Yes to All");
  }();
  // Twice the resolution should give about twice the width. Asking for more than one and a half
  // times leaves room for rounding of the glyphs: a width of 60 would have to grow beyond 90.
  EXPECT_GT(at192.cx, at96.cx + at96.cx / 2);
  EXPECT_EQ(canvas.TextExtent("Yes to All"), at96);
}

TEST(CanvasText, TextOutPaintsInTheFontColourInsideTheExtent) {
  TImageCanvas canvas(80, 40);
  ClearCanvas(canvas, kPaper);
  // With a clear brush the text brings no background, so each pixel that is not paper is ink from
  // the glyphs.
  canvas.Brush.Style = bsClear;
  canvas.Font.Color = clRed;
  const TSize extent = canvas.TextExtent("Hg");
  canvas.TextOut(10, 5, "Hg");
  const TRect inside{10, 5, 10 + extent.cx, 5 + extent.cy};
  int strongRed = 0;
  for (int y = 0; y < canvas.Height(); ++y)
    for (int x = 0; x < canvas.Width(); ++x) {
      const TColor c = canvas.PixelColor(x, y);
      if (c == kPaper) continue;
      EXPECT_TRUE(inside.Contains(x, y)) << "ink outside the extent at " << x << "," << y;
      // Smoothed edges blend red with the paper, so only nearly pure red counts as proof of the
      // font colour.
      if (Red(c) > 200 && Green(c) < 60 && Blue(c) < 60) ++strongRed;
    }
  EXPECT_GT(strongRed, 5);
}

TEST(CanvasDraw, BitmapAlphaBlendsOverTheFace) {
  constexpr TColor kFace = 0xD8E9EC;
  TImageCanvas canvas(8, 8);
  ClearCanvas(canvas, kFace);
  // The pixels carry alpha in the top byte: opaque blue, half transparent black and fully
  // transparent white.
  const uint32_t pixels[] = {0xFF0000FF, 0x80000000, 0x00FFFFFF};
  TBitmap glyph;
  glyph.LoadFromPixels(3, 1, pixels);
  canvas.Draw(3, 4, &glyph);
  EXPECT_EQ(canvas.PixelColor(3, 4), clBlue);
  const TColor half = canvas.PixelColor(4, 4);
  // Half black leaves half of the face: red 236 becomes about 118, green 233 about 116 and blue
  // 216 about 108. The tolerance of 2 allows for rounding in the blend.
  EXPECT_NEAR(Red(half), Red(kFace) / 2, 2);
  EXPECT_NEAR(Green(half), Green(kFace) / 2, 2);
  EXPECT_NEAR(Blue(half), Blue(kFace) / 2, 2);
  // At alpha 0 the white of the pixel must not show. The two points after it lie beside and below
  // the bitmap.
  EXPECT_EQ(canvas.PixelColor(5, 4), kFace);
  EXPECT_EQ(canvas.PixelColor(2, 4), kFace);
  EXPECT_EQ(canvas.PixelColor(3, 5), kFace);

  TBitmap empty;
  // An empty bitmap and a null one are both accepted and draw nothing.
  canvas.Draw(0, 0, &empty);
  canvas.Draw(0, 0, nullptr);
  EXPECT_EQ(canvas.PixelColor(0, 0), kFace);
}

TEST(Bitmap, AssignCopiesDeeplyAndEmptyFollowsTheSize) {
  TBitmap source;
  EXPECT_TRUE(source.Empty());
  EXPECT_EQ(source.Width(), 0);
  EXPECT_EQ(source.Height(), 0);

  const uint32_t pixels[] = {0xFF102030, 0x80FF0000, 0x00000000, 0xFFFFFFFF, 0x40204060, 0xFF000000};
  source.LoadFromPixels(3, 2, pixels);
  EXPECT_FALSE(source.Empty());
  EXPECT_EQ(source.Width(), 3);
  EXPECT_EQ(source.Height(), 2);
  EXPECT_EQ(source.GetPixel(0, 0), 0xFF102030u);
  EXPECT_EQ(source.GetPixel(1, 0), 0x80FF0000u);

  TBitmap copy;
  copy.Assign(&source);
  // Resizing clears the source, so a copy that shared its pixels would now fail the checks below.
  source.SetSize(5, 5);
  EXPECT_EQ(source.GetPixel(0, 0), 0u);
  EXPECT_EQ(copy.Width(), 3);
  EXPECT_EQ(copy.Height(), 2);
  EXPECT_EQ(copy.GetPixel(0, 0), 0xFF102030u);
  // Pixels are stored row by row, so column 2 of row 1 is element 1 * 3 + 2 = 5 of the array.
  EXPECT_EQ(copy.GetPixel(2, 1), 0xFF000000u);
  // Columns run from 0 to 2, so 3 is the first one outside and throws.
  EXPECT_THROW(copy.GetPixel(3, 0), EInvalidOperation);

  // Assigning a bitmap to itself must keep its image. Clearing the target before copying would
  // lose it.
  copy.Assign(&copy);
  EXPECT_EQ(copy.Width(), 3);
  copy.Assign(nullptr);
  EXPECT_TRUE(copy.Empty());
  // One side of 0 is enough to make the bitmap empty, whereas a negative side is an error.
  copy.SetSize(4, 0);
  EXPECT_TRUE(copy.Empty());
  EXPECT_THROW(copy.SetSize(-1, 2), EInvalidOperation);
}

TEST(Bitmap, LoadsEmbeddedImagesByName) {
  TBitmap glyph;
  glyph.LoadFromResourceName("btn_ok");
  EXPECT_EQ(glyph.Width(), 16);
  EXPECT_EQ(glyph.Height(), 16);
  EXPECT_THROW(glyph.LoadFromResourceName("no_such_image"), EResNotFound);
  // The failed load has left the earlier image in place.
  EXPECT_EQ(glyph.Width(), 16);
}

TEST(ScreenObject, ReportsTheDesktopsResolution) {
  EXPECT_EQ(Screen->PixelsPerInch(), 96);
  {
    const TFixedResolution fine(144);
    EXPECT_EQ(Screen->PixelsPerInch(), 144);
  }
  EXPECT_EQ(Screen->PixelsPerInch(), 96);
}

TEST(ScreenObject, WorkAreaIsTheAnnouncedPartOfTheMonitor) {
  const TRect monitor = Screen->WorkAreaRect();
  EXPECT_EQ(monitor, (TRect{0, 0, 1280, 1024}));
  {
    // The strip above y 30 and the one below y 1000 are kept free, as for two desktop panels.
    const TAnnouncedWorkArea panels(TRect{0, 30, 1280, 1000});
    EXPECT_EQ(Screen->WorkAreaRect(), (TRect{0, 30, 1280, 1000}));
  }
  {
    // The announced area is larger than the monitor on three sides, so cutting it to the monitor
    // gives the full 1280 by 1024 again.
    const TAnnouncedWorkArea beyond(TRect{-100, 0, 5000, 5000});
    EXPECT_EQ(Screen->WorkAreaRect(), monitor) << "only the monitor's part counts";
  }
  EXPECT_EQ(Screen->WorkAreaRect(), monitor);
}

}  // namespace
