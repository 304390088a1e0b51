#include "lcl/text/linebreak.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "lcl/text/textfit.h"

namespace {

constexpr std::string_view ELLIPSIS = "\u2026";

// Marks, and the openers of embeddings, overrides and isolates: at the end
// of a line they would govern nothing that follows.
bool IsDirectionOpener(gunichar c) {
  return c == 0x200E || c == 0x200F || c == 0x061C || (c >= 0x202A && c <= 0x202E && c != 0x202C) ||
         (c >= 0x2066 && c <= 0x2068);
}

// The closers of embeddings and isolates: at the start of a line they would
// close nothing.
bool IsDirectionCloser(gunichar c) { return c == 0x202C || c == 0x2069; }

bool IsBlank(gunichar c) { return c == ' ' || c == '\t'; }

// One paragraph, character by character: where each starts, and where the
// text engine allows a line break and a cursor (between grapheme clusters).
struct TParagraph {
  std::string_view Text;
  std::vector<size_t> Offsets;  // byte offset of each character, and of the end
  std::vector<gunichar> Chars;
  std::vector<PangoLogAttr> Attrs;

  explicit TParagraph(std::string_view text) : Text(text) {
    for (const char* p = text.data(); p < text.data() + text.size(); p = g_utf8_next_char(p)) {
      Offsets.push_back(static_cast<size_t>(p - text.data()));
      Chars.push_back(g_utf8_get_char(p));
    }
    Offsets.push_back(text.size());
    Attrs.resize(Chars.size() + 1);
    pango_get_log_attrs(text.data(), static_cast<int>(text.size()), -1, pango_language_get_default(), Attrs.data(),
                        static_cast<int>(Attrs.size()));
  }
  size_t Count() const { return Chars.size(); }
  // A line may end before character i: between clusters, never so that the
  // next line starts with a mark or a direction closer, or this one shows a
  // direction opener last.
  bool ClusterEdge(size_t i) const {
    if (i >= Count()) return true;
    if (!Attrs[i].is_cursor_position || g_unichar_ismark(Chars[i]) || IsDirectionCloser(Chars[i])) return false;
    size_t last = i;
    while (last > 0 && IsBlank(Chars[last - 1])) --last;
    return last == 0 || !IsDirectionOpener(Chars[last - 1]);
  }
  bool LineBreak(size_t i) const { return i >= Count() || (Attrs[i].is_line_break && ClusterEdge(i)); }
  // A blank that carries a mark is no break's.
  bool LoneBlank(size_t i) const { return IsBlank(Chars[i]) && (i + 1 >= Count() || !g_unichar_ismark(Chars[i + 1])); }
  // Characters a..b without the blanks at their end.
  std::string_view Span(size_t a, size_t b) const {
    while (b > a && IsBlank(Chars[b - 1])) --b;
    return Text.substr(Offsets[a], Offsets[b] - Offsets[a]);
  }
};

class TLineBreaker {
 public:
  TLineBreaker(TTextMeasure& measure, int maxWidth, size_t maxBreaks = SIZE_MAX)
      : FMeasure(measure), FMaxWidth(std::max(1, maxWidth)), FBreaksLeft(maxBreaks) {}

  // Spans too short to be as wide as a line even in glyphs twice a line's
  // height wide are taken as fitting unmeasured: a text of thousands of
  // short lines then costs no measure per line.
  void TrustShortSpans() { FSurelyNarrow = static_cast<size_t>(FMaxWidth / (2 * std::max(1, FMeasure.LineHeight()))); }

  // Whether breaking may go on: past the breaks the box can show, nothing
  // that follows would be seen.
  bool MayBreak() const { return FBreaksLeft > 0; }
  void Broke() {
    if (FBreaksLeft > 0) --FBreaksLeft;
  }

  // Appends the paragraph's lines, up to `maxLines` in all; false when the
  // paragraph did not end within them.
  bool Break(const TParagraph& p, std::vector<std::string>& lines, size_t maxLines) {
    size_t start = 0;
    do {
      if (lines.size() >= maxLines) return false;
      const size_t end = LineEnd(p, start);
      lines.emplace_back(p.Span(start, end));
      // The blanks at a break go with it.
      for (start = end; start < p.Count() && p.LoneBlank(start);) ++start;
    } while (start < p.Count());
    return true;
  }

 private:
  bool Measured(std::string_view text) { return FMeasure.TextExtent(text).cx <= FMaxWidth; }

  // Whether characters a..b fit one line. A long span is first tried by a
  // growing start of it, so that a word of any length costs what a line
  // holds, not its own length, when it does not fit.
  bool Fits(const TParagraph& p, size_t a, size_t b) {
    if (b - a <= FSurelyNarrow) return true;
    // A span no longer than twice the last line is measured at once.
    for (size_t probe = std::max<size_t>(64, 2 * FLastLine); b - a > probe; probe *= 4)
      if (!Measured(p.Span(a, a + probe))) return false;
    return Measured(p.Span(a, b));
  }

  // The end of the line that starts at `start`: the last break that fits,
  // else the most whole clusters of the first word that fit (at least one).
  size_t LineEnd(const TParagraph& p, size_t start) {
    size_t fitting = FLastLine > 0 ? BreakNearLastLine(p, start) : start, i = std::max(fitting, start) + 1;
    for (size_t probe = std::max<size_t>(64, 4 * FLastLine); i <= p.Count(); ++i) {
      // A span that is too wide already ends the search for a break after
      // it: a word of any length costs what a line holds, not its length.
      if (i - start >= probe) {
        probe *= 4;
        if (!Fits(p, start, i)) break;
      }
      if (!p.LineBreak(i)) continue;
      if (!Fits(p, start, i)) break;
      fitting = i;
    }
    if (fitting > start) FLastLine = fitting - start;
    if (fitting > start || start >= p.Count()) return fitting;
    return ClustersEnd(p, start, std::min(i, p.Count()));
  }

  // The lines of a text of words hold about as many characters each: the
  // last break within the previous line's count is tried first, and the
  // ones before it only while it does not fit. Answers a break that fits,
  // else `start`.
  size_t BreakNearLastLine(const TParagraph& p, size_t start) {
    std::vector<size_t> breaks;
    for (size_t i = start + 1; i <= std::min(p.Count(), start + FLastLine); ++i)
      if (p.LineBreak(i)) breaks.push_back(i);
    for (auto b = breaks.rbegin(); b != breaks.rend(); ++b)
      if (Fits(p, start, *b)) return *b;
    return start;
  }

  // Within a word that does not fit (start..limit): the previous line's
  // count of characters first, since the lines of one long word hold about
  // as many each; else doubles a count while it fits, then halves the gap
  // to the first that does not.
  size_t ClustersEnd(const TParagraph& p, size_t start, size_t limit) {
    const auto edge = [&](size_t i) {
      while (i < limit && !p.ClusterEdge(i)) ++i;
      return std::min(i, limit);
    };
    size_t fits = edge(start + 1), tooWide = limit;
    if (FLastRun > 0) NarrowByLastRun(p, start, edge, fits, tooWide);
    for (size_t step = 8;; step *= 2) {
      const size_t at = edge(start + step);
      if (at >= tooWide) break;
      if (at <= fits) continue;
      if (!Fits(p, start, at)) {
        tooWide = at;
        break;
      }
      fits = at;
    }
    for (;;) {
      const size_t middle = edge(fits + (tooWide - fits) / 2);
      if (middle <= fits || middle >= tooWide) break;
      (Fits(p, start, middle) ? fits : tooWide) = middle;
    }
    FLastRun = fits - start;
    return fits;
  }

  // Brackets the line's end by the previous line's length and the cluster
  // after it: for a run of like characters both ends meet at once.
  template <typename Edge>
  void NarrowByLastRun(const TParagraph& p, size_t start, const Edge& edge, size_t& fits, size_t& tooWide) {
    const size_t guess = edge(start + FLastRun);
    if (guess <= fits || guess >= tooWide) return;
    if (!Measured(p.Span(start, guess))) {
      tooWide = guess;
      return;
    }
    fits = guess;
    const size_t next = edge(guess + 1);
    if (next >= tooWide) return;
    (Measured(p.Span(start, next)) ? fits : tooWide) = next;
  }

  TTextMeasure& FMeasure;
  int FMaxWidth;
  size_t FBreaksLeft;
  size_t FSurelyNarrow = 0;
  size_t FLastRun = 0;   // characters on the last line broken inside a word
  size_t FLastLine = 0;  // characters on the last line broken at a break

 public:
  // The paragraph with a line feed wherever a word wider than the line is
  // broken; every other break is left to whoever lays it out. A word too
  // short to be that wide even in glyphs twice a line's height wide is not
  // measured at all.
  std::string BreakWords(const TParagraph& p) {
    const size_t surelyNarrow = static_cast<size_t>(FMaxWidth / (2 * std::max(1, FMeasure.LineHeight())));
    std::string out;
    size_t copied = 0;
    for (size_t start = 0, i = 1; i <= p.Count(); ++i) {
      if (!p.LineBreak(i)) continue;
      size_t word = start;
      while (i - word > surelyNarrow && !Fits(p, word, i)) {
        const size_t end = ClustersEnd(p, word, i);
        out.append(p.Text.substr(p.Offsets[copied], p.Offsets[end] - p.Offsets[copied]));
        if (!MayBreak()) return out;
        out += '\n';
        Broke();
        copied = word = end;
      }
      // A run of blanks takes its room on the line it ends, as a tab
      // does up to its stop: one wider than the line is the break.
      size_t blanks = i;
      while (blanks > word && IsBlank(p.Chars[blanks - 1])) --blanks;
      if (i - blanks > 1 && !Measured(p.Text.substr(p.Offsets[word], p.Offsets[i] - p.Offsets[word]))) {
        out.append(p.Text.substr(p.Offsets[copied], p.Offsets[blanks] - p.Offsets[copied]));
        copied = i;
        if (i < p.Count()) {
          if (!MayBreak()) return out;
          out += '\n';
          Broke();
        }
      }
      start = i;
    }
    out.append(p.Text.substr(p.Offsets[copied]));
    return out;
  }
};

// The paragraphs of a text, at every kind of line break.
std::vector<std::string_view> Paragraphs(std::string_view text) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (size_t i = 0; i < text.size();) {
    size_t length = 0;
    if (text[i] == '\n')
      length = 1;
    else if (text[i] == '\r')
      length = (i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
    else if (text.compare(i, 3, "\u2028") == 0 || text.compare(i, 3, "\u2029") == 0)
      length = 3;
    if (!length) {
      ++i;
      continue;
    }
    parts.push_back(text.substr(start, i - start));
    i += length;
    start = i;
  }
  parts.push_back(text.substr(start));
  return parts;
}

}  // namespace

TSize TPangoTextMeasure::TextExtent(std::string_view text) {
  pango_layout_set_width(FLayout, -1);
  pango_layout_set_text(FLayout, text.data(), static_cast<int>(text.size()));
  TSize size;
  pango_layout_get_pixel_size(FLayout, &size.cx, &size.cy);
  return size;
}

int TPangoTextMeasure::LineHeight() { return std::max(1, TextExtent("X").cy); }

std::string JoinedLines(const std::vector<std::string>& lines) {
  std::string text;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i) text += '\n';
    text += lines[i];
  }
  return text;
}

std::string CutToWidth(std::string_view text, TTextMeasure& measure, int maxWidth) {
  if (measure.TextExtent(text).cx <= maxWidth) return std::string(text);
  const TParagraph p(text);
  const auto with = [&](size_t chars) { return std::string(p.Span(0, chars)) + std::string(ELLIPSIS); };
  size_t fits = 0, tooWide = p.Count() + 1;
  while (tooWide - fits > 1) {
    size_t middle = fits + (tooWide - fits) / 2;
    while (middle > fits + 1 && !p.ClusterEdge(middle)) --middle;
    if (measure.TextExtent(with(middle)).cx <= maxWidth)
      fits = middle;
    else
      tooWide = middle;
  }
  while (fits > 0 && !p.ClusterEdge(fits)) --fits;
  // At the end of the last word that is whole, where there is one.
  size_t word = fits;
  if (word < p.Count() && !IsBlank(p.Chars[word])) {
    while (word > 0 && !IsBlank(p.Chars[word - 1])) --word;
    if (word > 0) fits = word;
  }
  return with(fits);
}

TBrokenText BreakIntoLines(std::string_view text, TTextMeasure& measure, int maxWidth, int maxHeight) {
  const size_t maxLines = static_cast<size_t>(std::max(1, maxHeight / measure.LineHeight()));
  // Never more than a box of maxLines lines of one-pixel characters shows,
  // and combining marks piled up beyond thirty are left out.
  const TShownPrefix shown = ShownPrefix(text, maxLines + 1, static_cast<size_t>(std::max(8, maxWidth)));
  TLineBreaker breaker(measure, maxWidth);
  TBrokenText broken;
  bool whole = true;
  for (std::string_view paragraph : Paragraphs(shown.Text))
    if (!breaker.Break(TParagraph(paragraph), broken.Lines, maxLines + 1)) {
      whole = false;
      break;
    }
  broken.Cut = !whole || shown.Cut || broken.Lines.size() > maxLines;
  if (broken.Lines.size() > maxLines) broken.Lines.resize(maxLines);
  broken.Extent = measure.TextExtent(JoinedLines(broken.Lines));
  // Lines in a taller fallback font take more than the first count allowed.
  while (broken.Lines.size() > 1 && broken.Extent.cy > maxHeight) {
    broken.Lines.pop_back();
    broken.Cut = true;
    broken.Extent = measure.TextExtent(JoinedLines(broken.Lines));
  }
  if (broken.Cut) {
    std::string& last = broken.Lines.back();
    last = CutToWidth(last + std::string(ELLIPSIS), measure, maxWidth);
    broken.Extent = measure.TextExtent(JoinedLines(broken.Lines));
  }
  return broken;
}

TBrokenText BreakEveryLine(std::string_view text, TTextMeasure& measure, int maxWidth, size_t maxLines) {
  maxLines = std::max<size_t>(1, maxLines);
  maxWidth = std::max(1, maxWidth);
  // Text laid out is first bounded by glyphs a quarter of a line's height
  // wide, and only where that runs short by narrower ones, down to a pixel:
  // a megabyte is never walked whole for what a thousand lines hold.
  size_t perLine = static_cast<size_t>(std::max(8, maxWidth / std::max(1, measure.LineHeight() / 4)));
  TBrokenText broken;
  for (;;) {
    const TShownPrefix shown = ShownPrefix(text, maxLines + 1, perLine);
    TLineBreaker breaker(measure, maxWidth);
    breaker.TrustShortSpans();
    broken.Lines.clear();
    bool whole = true;
    for (std::string_view paragraph : Paragraphs(shown.Text))
      if (!breaker.Break(TParagraph(paragraph), broken.Lines, maxLines + 1)) {
        whole = false;
        break;
      }
    broken.Cut = !whole || shown.Cut || broken.Lines.size() > maxLines;
    if (!shown.Cut || broken.Lines.size() > maxLines || perLine >= static_cast<size_t>(std::max(8, maxWidth))) break;
    perLine = std::min(perLine * 4, static_cast<size_t>(std::max(8, maxWidth)));
  }
  if (broken.Lines.size() > maxLines) broken.Lines.resize(maxLines);
  if (broken.Cut) {
    std::string& last = broken.Lines.back();
    last = CutToWidth(last + std::string(ELLIPSIS), measure, maxWidth);
  }
  // Measuring every line joined would cost what breaking saved.
  broken.Extent = {maxWidth, static_cast<int>(broken.Lines.size()) * measure.LineHeight()};
  return broken;
}

std::string BreakLongWords(std::string_view text, TTextMeasure& measure, int maxWidth, int maxHeight) {
  // A box maxHeight high shows no more lines than this; the text after the
  // line that follows them is never seen, so it is neither broken nor kept.
  const size_t maxBreaks =
      maxHeight == INT_MAX ? SIZE_MAX : static_cast<size_t>(std::max(1, maxHeight / measure.LineHeight()) + 1);
  TLineBreaker breaker(measure, maxWidth, maxBreaks);
  std::string out;
  size_t copied = 0;  // up to the end of the last paragraph, its line break included
  bool first = true;
  for (std::string_view paragraph : Paragraphs(text)) {
    if (!first) {
      if (!breaker.MayBreak()) break;
      breaker.Broke();
    }
    first = false;
    const size_t start = static_cast<size_t>(paragraph.data() - text.data());
    out.append(text.substr(copied, start - copied));
    out += breaker.BreakWords(TParagraph(paragraph));
    copied = start + paragraph.size();
  }
  return out;
}
