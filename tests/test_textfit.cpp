// Fitting a text into a box: only the start of a text that can show is laid
// out, and what lies beyond it never changes what shows.
#include <gtest/gtest.h>
#include <pango/pangocairo.h>

#include <string>
#include <vector>

#include "lcl/support/ownedhandle.h"
#include "lcl/text/textfit.h"

namespace {

// Three bytes in UTF-8, so the tests strip it from a line by its size in bytes, not by one
// character.
constexpr const char* ELLIPSIS = "\u2026";

std::string Repeated(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

TEST(ShownPrefix, KeepsWhatFillsTheLinesAndTellsWhatWasLeft) {
  const std::string marks40 = Repeated("\u0301", 40), marks30 = Repeated("\u0301", 30);
  const struct {
    const char* what;
    std::string text;
    size_t lines, charsPerLine;
    std::string shown;
    bool cut;
  } cases[] = {
      {"fits", "one\ntwo", 3, 10, "one\ntwo", false},
      {"a final line break is no more text", "one\ntwo\n", 2, 10, "one\ntwo", false},
      {"paragraphs beyond the lines", "one\ntwo\nthree", 2, 10, "one\ntwo", true},
      {"every kind of line break kept", "a\r\nb\rc\nd", 4, 10, "a\r\nb\rc\nd", false},
      {"empty paragraphs take a line", "\n\n\nx", 2, 10, "\n", true},
      {"a long paragraph fills the lines left", "ab\n" + std::string(50, 'w'), 3, 10, "ab\n" + std::string(20, 'w'),
       true},
      {"characters, not bytes", Repeated("\u00e4", 30), 1, 20, Repeated("\u00e4", 20), true},
      {"marks beyond thirty in a row left out", "e" + marks40 + "f", 1, 100, "e" + marks30 + "f", false},
      {"marks count as characters", "e" + marks30, 1, 10, "e" + Repeated("\u0301", 9), true},
      {"empty", "", 1, 10, "", false},
  };
  for (const auto& c : cases) {
    const TShownPrefix shown = ShownPrefix(c.text, c.lines, c.charsPerLine);
    EXPECT_EQ(shown.Text, c.shown) << c.what;
    EXPECT_EQ(shown.Cut, c.cut) << c.what;
  }
}

// Gives each test a layout of its own with one fixed font. The tests hand that layout to the
// functions they check and measure the results with the same font, so widths can be compared to
// the pixel.
class FitLayout : public testing::Test {
 protected:
  FitLayout() : FContext(pango_font_map_create_context(pango_cairo_font_map_get_default())) {
    FLayout.reset(pango_layout_new(FContext.get()));
    const TPangoFontDescriptionPtr font(pango_font_description_from_string("DejaVu Sans 9"));
    pango_layout_set_font_description(FLayout.get(), font.get());
  }
  PangoLayout* Layout() { return FLayout.get(); }
  int Width(const std::string& text) {
    // Measuring on a copy leaves the text of the shared layout as it was.
    const TPangoLayoutPtr layout(pango_layout_copy(FLayout.get()));
    pango_layout_set_text(layout.get(), text.data(), static_cast<int>(text.size()));
    int width = 0;
    pango_layout_get_pixel_size(layout.get(), &width, nullptr);
    return width;
  }

 private:
  TPangoContextPtr FContext;
  TPangoLayoutPtr FLayout;
};

// The first guess at how much to lay out is only a guess: whatever follows
// the part that shows, in whatever amount, the block is the same.
TEST_F(FitLayout, WhatFollowsTheCutNeverChangesWhatShows) {
  const std::string sentence = "The quick brown fox jumps over the lazy dog, again and again. ";
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"sentences", Repeated(sentence, 60)},
      {"one long word", std::string(6000, 'W')},
      {"many lines", Repeated("Line of a log\n", 200)},
      {"narrow characters", Repeated("il.", 3000)},
      {"wide characters", Repeated("\u4e2d\u6587", 1500)},
  };
  for (const auto& c : cases) {
    const TTextBlock block = FitLayoutText(Layout(), c.text, 400, 300);
    // This is the same text 21 times over, so both calls see the same start and differ only in how
    // much follows.
    const TTextBlock longer = FitLayoutText(Layout(), c.text + Repeated(c.text, 20), 400, 300);
    // Without a cut the comparison would prove nothing, so each text has to be too long for the
    // box.
    EXPECT_TRUE(block.Cut) << c.what;
    EXPECT_EQ(block.Text, longer.Text) << c.what;
    EXPECT_EQ(block.LineCount, longer.LineCount) << c.what;
    EXPECT_LE(block.Extent.cx, 400) << c.what;
    EXPECT_LE(block.Extent.cy, 300) << c.what;
  }
}

// Splits at line feeds and gives at least one line: an empty text gives one empty line, and a
// final line feed adds an empty line at the end.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  for (size_t start = 0;;) {
    const size_t end = text.find('\n', start);
    // On the last line end is npos, and substr stops at the end of the text however large the
    // length is.
    lines.push_back(text.substr(start, end - start));
    if (end == std::string::npos) return lines;
    start = end + 1;
  }
}

// The cut line keeps as many whole words as fit with the ellipsis, or as
// many characters of its first word when not even that fits.
TEST_F(FitLayout, TheCutLineKeepsTheWholeWordsThatFitWithTheEllipsis) {
  const std::string text = Repeated("Wide words and narrow ones, mixed\n", 20) + Repeated("Unbreakable\n", 20);
  const std::string ellipsis = ELLIPSIS;
  for (const int width : {30, 60, 150, 233}) {
    for (const int height : {100, 400}) {
      // The great height gives the line breaks as they are without the cut. Line n of the cut
      // block can then be compared with line n here, which is the text the cut line started from.
      const std::vector<std::string> whole = Lines(FitLayoutText(Layout(), text, width, 100000).Text);
      const TTextBlock block = FitLayoutText(Layout(), text, width, height);
      ASSERT_TRUE(block.Cut);
      const std::vector<std::string> shown = Lines(block.Text);
      const std::string& original = whole.at(shown.size() - 1);
      const std::string& last = shown.back();
      // Must hold before the subtraction below, which would wrap around for a line shorter than
      // the ellipsis.
      ASSERT_GE(last.size(), ellipsis.size());
      const std::string kept = last.substr(0, last.size() - ellipsis.size());
      SCOPED_TRACE(std::to_string(width) + " wide: \"" + kept + "\" of \"" + original + "\"");
      EXPECT_EQ(last.substr(kept.size()), ellipsis);
      EXPECT_LE(Width(last), width);
      ASSERT_EQ(original.compare(0, kept.size(), kept), 0);
      // The whole line was kept and fits with the ellipsis, so there is no further word to try.
      if (kept.size() == original.size()) continue;
      // Tells a cut inside the first word from a cut between words. "Wi" of "Wide words" has no
      // space and is followed by "d", so it is inside; "Wide" is followed by a space, so it is a
      // whole word.
      if (kept.find(' ') == std::string::npos && original[kept.size()] != ' ') {
        // Inside the first word: not a character more fits.
        EXPECT_GT(Width(original.substr(0, kept.size() + 1) + ellipsis), width);
      } else {
        EXPECT_EQ(original[kept.size()], ' ');
        EXPECT_NE(kept.back(), ' ');
        // Finds the end of the next word. For "Wide" in "Wide words and" the next word starts at 5
        // and ends at 10, so "Wide words" with the ellipsis must be too wide.
        size_t next = original.find_first_not_of(' ', kept.size());
        next = std::min(original.find(' ', next), original.size());
        EXPECT_GT(Width(original.substr(0, next) + ellipsis), width);
      }
    }
  }
}

// Zero-width characters never fill a box: the layout stops where no real
// text could still fit, and says so with the ellipsis.
TEST_F(FitLayout, TextThatNeverFillsTheBoxIsCutWhereNoTextCouldFit) {
  const std::string text = Repeated("\u200b", 200000);
  const TTextBlock block = FitLayoutText(Layout(), text, 300, 200);
  EXPECT_TRUE(block.Cut);
  EXPECT_EQ(block.Text.substr(block.Text.size() - std::string(ELLIPSIS).size()), ELLIPSIS);
  // Each character takes three bytes, so the text has 600000 and the result must stay below
  // 150000.
  EXPECT_LT(block.Text.size(), text.size() / 4);
}

// Only words wider than the line are broken, each piece fits the line, and
// taking the inserted line feeds out gives the text back.
TEST_F(FitLayout, OnlyWordsWiderThanTheLineAreBroken) {
  const std::string word(400, 'x');
  const struct {
    const char* what;
    std::string text;
    bool broken;
  } cases[] = {
      {"words that fit", "Delete the file? It cannot be undone.\nSure?", false},
      {"one long word", word, true},
      {"a long word between short ones", "before " + word + " after\n" + word, true},
      {"empty", "", false},
  };
  for (const auto& c : cases) {
    const std::string out = BreakOverlongWords(Layout(), c.text, 200);
    std::string back = out;
    // Line feeds are taken out of both sides, since the texts have some of their own besides the
    // inserted ones.
    std::erase(back, '\n');
    std::string original = c.text;
    std::erase(original, '\n');
    EXPECT_EQ(back, original) << c.what;
    EXPECT_EQ(out != c.text, c.broken) << c.what;
    for (const std::string& line : Lines(out)) {
      // A width of -1 turns wrapping off, so the line is measured at its full length.
      pango_layout_set_width(Layout(), -1);
      pango_layout_set_text(Layout(), line.data(), static_cast<int>(line.size()));
      int width = 0;
      pango_layout_get_pixel_size(Layout(), &width, nullptr);
      // A line with spaces may be wider than 200, because it can still be wrapped at them. Only a
      // piece without a space has to fit by itself.
      if (line.find(' ') == std::string::npos) {
        EXPECT_LE(width, 200) << c.what << ": " << line;
      }
    }
  }
}

TEST(NominalText, SizesFollowTheFontsNominalSizeAndTheResolution) {
  const TPangoFontDescriptionPtr font(pango_font_description_from_string("Sans 12"));
  // 12 points at 96 dpi are 16 pixels. Four characters making 32 means half the size for each, and
  // two lines making 40 means 20 a line. The longest line sets the width, and doubling the
  // resolution doubles both measures.
  EXPECT_EQ(NominalTextExtent("abcd\nab", font.get(), 96), (TSize{32, 40}));
  EXPECT_EQ(NominalTextExtent("abcd", font.get(), 192), (TSize{64, 40}));
  // At 8 pixels a character and 20 a line the box holds five characters by five lines, far less
  // than the hundred lines given.
  const TTextBlock block = FitNominalText(Repeated("abcdefghij\n", 100), font.get(), 96, 40, 100);
  EXPECT_TRUE(block.Cut);
  EXPECT_LE(block.Extent.cx, 40);
  EXPECT_LE(block.Extent.cy, 100);
}

}  // namespace

TEST(ShownCharacterOffsets, EachCharacterFindsWhereItIsDrawnOrThatItIsNot) {
  struct TCase {
    const char* Text;
    const char* Shown;
    std::vector<int> Offsets;
  };
  const TCase cases[] = {
      {"ab", "ab", {0, 1}},
      // A wrapped line: the line feed after the space draws nothing of the text.
      {"ab cd", "ab \ncd", {0, 1, 2, 4, 5}},
      // CR, CRLF and LF each shown as one line feed.
      {"a\r\nb\rc\nd", "a\nb\nc\nd", {0, 1, 1, 2, 3, 4, 5, 6}},
      // Cut before the ellipsis: the rest does not show.
      {"one two three", "one tw\u2026", {0, 1, 2, 3, 4, 5, -1, -1, -1, -1, -1, -1, -1}},
      // Characters of several bytes count once.
      {"\u00e4\u20ac x", "\u00e4\u20ac \nx", {0, 1, 2, 4}},
      {"", "", {}},
  };
  for (const TCase& c : cases) EXPECT_EQ(ShownCharacterOffsets(c.Text, c.Shown), c.Offsets) << c.Text;
}
