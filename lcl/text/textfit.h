// Fitting a text into a box of limited size: line breaks of every kind,
// wrapping at words, and a cut with an ellipsis where it is too tall.
#pragma once
#include <pango/pango.h>

#include <climits>
#include <string>
#include <string_view>
#include <vector>

#include "lcl/support/lcltype.h"

// A text laid out for a box of limited size, as it is drawn.
struct TTextBlock {
  std::string Text;  // the lines joined by line feeds
  int LineCount = 0;
  bool Cut = false;  // lines that did not fit were dropped; the last one ends with an ellipsis
  TSize Extent;
};

// False when the font configuration offers no font at all. The text engine
// then answers sizes it never set, so text is measured by NominalTextExtent
// instead. Asked once, of the first context.
bool FontsAvailable(PangoContext* context);

// The size a text takes by the font's nominal size alone: characters half
// of it wide, lines one and a quarter of it high, at `dpi` for a size in
// points.
TSize NominalTextExtent(const std::string& text, const PangoFontDescription* font, int dpi);

// FitLayoutText by the nominal size, for when no font can be loaded:
// nothing readable shows, but the box keeps a size that fits, the same
// every time. One line per paragraph.
TTextBlock FitNominalText(const std::string& text, const PangoFontDescription* font, int dpi, int maxWidth,
                          int maxHeight);

// True when the text holds a line break (LF, CR or CRLF).
bool HasLineBreak(const std::string& text);

// What of a text can show at most in a box of `maxLines` lines holding
// `charsPerLine` characters each: whole paragraphs while lines are left (a
// paragraph takes at least one), then the start of the one that fills the
// rest. Combining marks beyond thirty in a row are left out. Cut tells that
// text was left behind the end. The text is valid UTF-8.
struct TShownPrefix {
  std::string Text;
  bool Cut = false;
};
TShownPrefix ShownPrefix(std::string_view text, size_t maxLines, size_t charsPerLine);

// The start of the text to hand to a layout that carries the font and will
// wrap at most maxWidth wide: for text of ordinary widths, more than a box
// of maxWidth x maxHeight can show. Cut tells that text was left behind.
TShownPrefix ShownPrefixFor(PangoLayout* layout, const std::string& text, int maxWidth, int maxHeight);

// Where a text that does not fit on one line is best wrapped for reading:
// at `measure` (a readable line length), wider only as far as its widest
// word needs, and never wider than maxWidth. Lays out at most what a box of
// that width and maxHeight shows.
int ReadableWrapWidth(PangoLayout* layout, const std::string& text, int measure, int maxWidth, int maxHeight);

// A readable line length in the layout's font: seventy characters of
// average width.
int ReadingMeasure(PangoLayout* layout);

// The text with a line feed wherever a word wider than maxWidth has to be
// broken to fit it; every other break is left to the one who lays it out.
// A toolkit's label that wraps such a word itself shapes all of it again
// for each line, on every size it is asked for. For a box maxHeight high
// the text ends after the first line the box cannot show.
std::string BreakOverlongWords(PangoLayout* layout, const std::string& text, int maxWidth, int maxHeight = INT_MAX);

// Lays valid UTF-8 text out on a layout that carries the font: breaks it at
// its line breaks, wraps it at word boundaries (inside a word only when the
// word alone is wider than maxWidth) and keeps the whole lines that fit
// maxHeight, at least one. Only a start of the text that fills more than
// the box reaches the layout, so the cost follows the box, not the text.
// Changes the layout's width, wrap mode and text.
TTextBlock FitLayoutText(PangoLayout* layout, const std::string& text, int maxWidth, int maxHeight);

// For each character of a text, the character of `shown` that draws it,
// or -1 where it does not show; `shown` is the text as FitLayoutText or
// FitText laid it out (lines joined by line feeds, a line break of any
// kind shown as one line feed, the text cut before an ellipsis, blanks at
// a wrap left out or kept). Both are valid UTF-8.
std::vector<int> ShownCharacterOffsets(std::string_view text, std::string_view shown);
