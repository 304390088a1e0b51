// Breaking a text into the lines a box shows, by our own linear walk over
// it: a toolkit's wrapping layout shapes an unbroken run again for every
// line it tries (the square of its length), and on some texts (a direction
// override before a lone combining mark) it fails its own assertions. The
// lines made here are handed to labels that do not wrap.
#pragma once
#include <pango/pango.h>

#include <climits>
#include <string>
#include <string_view>
#include <vector>

#include "lcl/support/lcltype.h"

// How wide and high text shows in the font of the label that will show it:
// every character counted as the toolkit lays it out (a tab up to its tab
// stop). Lines are separated by line feeds; nothing wraps.
class TTextMeasure {
 public:
  virtual ~TTextMeasure() = default;
  virtual TSize TextExtent(std::string_view text) = 0;
  // The height of one line, for a first count of the lines that fit.
  virtual int LineHeight() = 0;
};

// A measure on a Pango layout that carries the label's font and context.
class TPangoTextMeasure : public TTextMeasure {
 public:
  explicit TPangoTextMeasure(PangoLayout* layout) : FLayout(layout) {}
  TSize TextExtent(std::string_view text) override;
  int LineHeight() override;

 private:
  PangoLayout* FLayout;
};

struct TBrokenText {
  std::vector<std::string> Lines;
  bool Cut = false;  // text was left out; the last line ends with an ellipsis
  TSize Extent;      // of the lines joined, as measured
};

// The lines of valid UTF-8 text for a box maxWidth wide and maxHeight high:
// broken at its line breaks (LF, CR, CRLF, U+2028, U+2029), wrapped after
// spaces and tabs, inside a word only where the word alone is wider than a
// line and then only between grapheme clusters. Never a line that starts
// with a combining mark or ends with a direction control. At least one
// line; lines that do not fit are left out, and the last one shown then
// ends with an ellipsis. The work follows what shows, not the text.
TBrokenText BreakIntoLines(std::string_view text, TTextMeasure& measure, int maxWidth, int maxHeight);

// BreakIntoLines for a box that scrolls: every line of the text, up to
// maxLines (the last one shown then ends with an ellipsis). The extent is
// maxWidth wide and the lines' count of line heights high, unmeasured.
TBrokenText BreakEveryLine(std::string_view text, TTextMeasure& measure, int maxWidth, size_t maxLines);

// The text cut to maxWidth with an ellipsis, between grapheme clusters (at
// a word's end where one fits); the text itself when it fits.
std::string CutToWidth(std::string_view text, TTextMeasure& measure, int maxWidth);

// The lines joined by line feeds: what a label that does not wrap is given.
std::string JoinedLines(const std::vector<std::string>& lines);

// The text with a line feed wherever a word wider than maxWidth has to be
// broken to fit, between grapheme clusters; every other break is left to
// whoever lays it out, which then never has to break inside a word. For a
// box maxHeight high, the text ends after the first line it cannot show:
// what follows it is never seen.
std::string BreakLongWords(std::string_view text, TTextMeasure& measure, int maxWidth, int maxHeight = INT_MAX);
