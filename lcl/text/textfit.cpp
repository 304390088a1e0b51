#include "lcl/text/textfit.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "lcl/text/linebreak.h"

namespace {

constexpr const char* ELLIPSIS = "\u2026";

// Unicode's stream-safe text has at most this many combining marks in a
// row; more only pile up on one spot, and the text engine's cost grows with
// the square of their number.
constexpr size_t MAX_COMBINING_RUN = 30;

struct TLine {
  std::string Text;
  int Height = 0;
};

// The lines of the wrapped layout without their line breaks; a soft break
// drops the spaces it falls on.
std::vector<TLine> WrappedLines(PangoLayout* layout, const std::string& text) {
  std::vector<TLine> lines;
  for (GSList* l = pango_layout_get_lines_readonly(layout); l; l = l->next) {
    auto* line = static_cast<PangoLayoutLine*>(l->data);
    std::string part = text.substr(line->start_index, line->length);
    part.erase(part.find_last_not_of("\r\n") + 1);
    if (l->next) part.erase(part.find_last_not_of(' ') + 1);
    PangoRectangle logical;
    pango_layout_line_get_pixel_extents(line, nullptr, &logical);
    lines.push_back(TLine{std::move(part), logical.height});
  }
  if (lines.empty()) lines.emplace_back();
  return lines;
}

std::string Joined(const std::vector<TLine>& lines, size_t count) {
  std::string text;
  for (size_t i = 0; i < count; ++i) {
    if (i) text += '\n';
    text += lines[i].Text;
  }
  return text;
}

// How many lines from the top fit the height; never fewer than one.
size_t FittingLines(const std::vector<TLine>& lines, int maxHeight) {
  size_t count = 0;
  for (int height = 0; count < lines.size() && height + lines[count].Height <= maxHeight; ++count)
    height += lines[count].Height;
  return std::max<size_t>(count, 1);
}

int UnwrappedWidth(PangoLayout* layout, const std::string& text) {
  pango_layout_set_width(layout, -1);
  pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
  int width = 0;
  pango_layout_get_pixel_size(layout, &width, nullptr);
  return width;
}

// Where a cut before character `count` of the line ends: after the last
// word that is whole there, its spaces dropped, or inside the word when no
// word before it is whole.
size_t WholeWordsEnd(const std::string& line, const std::vector<size_t>& ends, size_t count) {
  const auto isSpace = [&](size_t i) { return g_unichar_isspace(g_utf8_get_char(line.c_str() + ends[i])) != FALSE; };
  if (count + 1 >= ends.size()) return count;  // the whole line
  size_t end = count;
  if (!isSpace(count)) {
    while (end > 0 && !isSpace(end - 1)) --end;  // back to the start of the cut word
    if (end == 0) return count;
  }
  while (end > 0 && isSpace(end - 1)) --end;
  return end;
}

// The longest start of the line that fits with the ellipsis, ended at a
// whole word where the line has one; found by halving the range of
// character counts: a few layouts, not one per character of the line.
std::string WithEllipsis(PangoLayout* layout, const std::string& line, int maxWidth) {
  std::vector<size_t> ends{0};  // byte offsets after 0, 1, 2... characters
  for (const char* p = line.c_str(); *p; p = g_utf8_next_char(p)) ends.push_back(g_utf8_next_char(p) - line.c_str());
  size_t fits = 0, tooWide = ends.size();  // character counts
  while (tooWide - fits > 1) {
    const size_t middle = fits + (tooWide - fits) / 2;
    if (UnwrappedWidth(layout, line.substr(0, ends[middle]) + ELLIPSIS) <= maxWidth)
      fits = middle;
    else
      tooWide = middle;
  }
  return line.substr(0, ends[WholeWordsEnd(line, ends, fits)]) + ELLIPSIS;
}

// How much text a box can show at most, in lines and characters per line.
struct TShowBudget {
  size_t Lines = 0;
  size_t CharsPerLine = 0;
};

// A first guess from the font: twice the average characters a line holds,
// and every line the height allows plus one more to show that more follows.
TShowBudget FirstBudget(PangoLayout* layout, int maxWidth, int maxHeight) {
  PangoFontMetrics* metrics =
      pango_context_get_metrics(pango_layout_get_context(layout), pango_layout_get_font_description(layout), nullptr);
  const int charWidth = PANGO_PIXELS(pango_font_metrics_get_approximate_char_width(metrics));
  const int lineHeight = PANGO_PIXELS(pango_font_metrics_get_ascent(metrics) + pango_font_metrics_get_descent(metrics));
  pango_font_metrics_unref(metrics);
  return TShowBudget{static_cast<size_t>(std::max(0, maxHeight) / std::max(1, lineHeight)) + 2,
                     static_cast<size_t>(std::max(8, 2 * std::max(0, maxWidth) / std::max(1, charWidth)))};
}

// Beyond this, no real text could still fit: lines at least a pixel high,
// characters two pixels wide on average.
TShowBudget LargestBudget(int maxWidth, int maxHeight) {
  return TShowBudget{static_cast<size_t>(std::max(0, maxHeight)) + 2,
                     static_cast<size_t>(std::max(8, std::max(0, maxWidth) / 2))};
}

bool Exhausted(const TShowBudget& budget, const TShowBudget& largest) {
  return budget.Lines >= largest.Lines && budget.CharsPerLine >= largest.CharsPerLine;
}

TShowBudget Doubled(const TShowBudget& budget, const TShowBudget& largest) {
  return TShowBudget{std::min(budget.Lines * 2, largest.Lines),
                     std::min(budget.CharsPerLine * 2, largest.CharsPerLine)};
}

// Wraps the whole text and keeps the lines that fit.
// Words too wide for a line are broken first, by our own walk: the text
// engine's own breaking inside words costs the square of a word's length
// and fails its own assertions on some texts.
TTextBlock FitWrapped(PangoLayout* layout, const std::string& whole, int maxWidth, int maxHeight, bool markCut) {
  const std::string text = BreakOverlongWords(layout, whole, maxWidth, maxHeight);
  pango_layout_set_width(layout, std::max(1, maxWidth) * PANGO_SCALE);
  pango_layout_set_wrap(layout, PANGO_WRAP_WORD);
  pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
  std::vector<TLine> lines = WrappedLines(layout, text);

  TTextBlock block;
  block.LineCount = static_cast<int>(FittingLines(lines, maxHeight));
  block.Cut = markCut || static_cast<size_t>(block.LineCount) < lines.size();
  if (block.Cut) lines[block.LineCount - 1].Text = WithEllipsis(layout, lines[block.LineCount - 1].Text, maxWidth);
  block.Text = Joined(lines, block.LineCount);
  pango_layout_set_width(layout, -1);
  pango_layout_set_text(layout, block.Text.data(), static_cast<int>(block.Text.size()));
  pango_layout_get_pixel_size(layout, &block.Extent.cx, &block.Extent.cy);
  return block;
}

}  // namespace

bool FontsAvailable(PangoContext* context) {
  static const bool available = [context] {
    PangoFontDescription* any = pango_font_description_from_string("Sans");
    PangoFont* font = pango_context_load_font(context, any);
    pango_font_description_free(any);
    if (font) g_object_unref(font);
    return font != nullptr;
  }();
  return available;
}

TSize NominalTextExtent(const std::string& text, const PangoFontDescription* font, int dpi) {
  constexpr double DefaultPoints = 10;
  const double size = font ? pango_font_description_get_size(font) / double(PANGO_SCALE) : 0;
  const bool absolute = font && pango_font_description_get_size_is_absolute(font);
  const double pixels = size > 0 ? (absolute ? size : size * std::max(1, dpi) / 72.0) : DefaultPoints * dpi / 72.0;
  size_t lines = 1, longest = 0, chars = 0;
  for (const char* p = text.c_str(); *p; p = g_utf8_next_char(p)) {
    if (*p == '\n') {
      ++lines;
      chars = 0;
    } else {
      longest = std::max(longest, ++chars);
    }
  }
  const auto clamped = [](double v) { return static_cast<int>(std::min(v, 1e6)); };
  return TSize{clamped(longest * pixels / 2), clamped(lines * pixels * 5 / 4)};
}

TTextBlock FitNominalText(const std::string& text, const PangoFontDescription* font, int dpi, int maxWidth,
                          int maxHeight) {
  const TSize line = NominalTextExtent("X", font, dpi);
  const size_t lines = static_cast<size_t>(std::max(1, maxHeight / std::max(1, line.cy)));
  const size_t charsPerLine = static_cast<size_t>(std::max(1, maxWidth / std::max(1, line.cx)));
  TShownPrefix shown = ShownPrefix(text, lines, charsPerLine);
  TTextBlock block{std::move(shown.Text), 0, shown.Cut, {}};
  block.Extent = NominalTextExtent(block.Text, font, dpi);
  block.Extent.cx = std::min(block.Extent.cx, std::max(0, maxWidth));
  block.Extent.cy = std::min(block.Extent.cy, std::max(line.cy, maxHeight));
  block.LineCount = static_cast<int>(std::count(block.Text.begin(), block.Text.end(), '\n')) + 1;
  return block;
}

bool HasLineBreak(const std::string& text) { return text.find_first_of("\r\n") != std::string::npos; }

TShownPrefix ShownPrefix(std::string_view text, size_t maxLines, size_t charsPerLine) {
  charsPerLine = std::max<size_t>(1, charsPerLine);
  TShownPrefix shown;
  size_t lines = 0;  // taken by the paragraphs before this one
  size_t chars = 0;  // of this paragraph
  size_t marks = 0;  // combining marks in a row
  const char* p = text.data();
  const char* const end = p + text.size();
  while (p < end) {
    if (*p == '\n' || *p == '\r') {
      const size_t breakLength = (*p == '\r' && p + 1 < end && p[1] == '\n') ? 2 : 1;
      lines += std::max<size_t>(1, (chars + charsPerLine - 1) / charsPerLine);
      if (lines >= maxLines) {
        shown.Cut = p + breakLength < end;
        return shown;
      }
      shown.Text.append(p, breakLength);
      p += breakLength;
      chars = marks = 0;
      continue;
    }
    const char* next = g_utf8_next_char(p);
    if (g_unichar_ismark(g_utf8_get_char(p))) {
      if (++marks > MAX_COMBINING_RUN) {
        p = next;
        continue;
      }
    } else {
      marks = 0;
    }
    if (lines + chars / charsPerLine >= maxLines) {
      shown.Cut = true;
      return shown;
    }
    shown.Text.append(p, static_cast<size_t>(next - p));
    ++chars;
    p = next;
  }
  return shown;
}

TShownPrefix ShownPrefixFor(PangoLayout* layout, const std::string& text, int maxWidth, int maxHeight) {
  const TShowBudget budget = FirstBudget(layout, maxWidth, maxHeight);
  return ShownPrefix(text, budget.Lines, budget.CharsPerLine);
}

int ReadingMeasure(PangoLayout* layout) {
  constexpr int ReadableCharacters = 70;
  PangoFontMetrics* metrics =
      pango_context_get_metrics(pango_layout_get_context(layout), pango_layout_get_font_description(layout), nullptr);
  const int charWidth = pango_font_metrics_get_approximate_char_width(metrics);
  pango_font_metrics_unref(metrics);
  return PANGO_PIXELS(std::max(0, charWidth) * ReadableCharacters);
}

// A word wider than the line stands on a line of its own when wrapping at
// words only, and makes the layout that wide.
int ReadableWrapWidth(PangoLayout* layout, const std::string& text, int measure, int maxWidth, int maxHeight) {
  measure = std::clamp(measure, 1, std::max(1, maxWidth));
  const TShownPrefix shown = ShownPrefixFor(layout, text, measure, maxHeight);
  pango_layout_set_width(layout, measure * PANGO_SCALE);
  pango_layout_set_wrap(layout, PANGO_WRAP_WORD);
  pango_layout_set_text(layout, shown.Text.data(), static_cast<int>(shown.Text.size()));
  int width = 0;
  pango_layout_get_pixel_size(layout, &width, nullptr);
  return std::clamp(width, measure, std::max(measure, maxWidth));
}

std::string BreakOverlongWords(PangoLayout* layout, const std::string& text, int maxWidth, int maxHeight) {
  TPangoTextMeasure measure(layout);
  return BreakLongWords(text, measure, maxWidth, maxHeight);
}

// Only a start of the text that fills more than the box is laid out: the
// lines before the cut come out as for the whole text, since a line's breaks
// depend only on what precedes them. When the first guess does not fill the
// box, a larger start is tried; once no real text could fit more, what
// shows is cut where the start ends.
TTextBlock FitLayoutText(PangoLayout* layout, const std::string& text, int maxWidth, int maxHeight) {
  const TShowBudget largest = LargestBudget(maxWidth, maxHeight);
  for (TShowBudget budget = FirstBudget(layout, maxWidth, maxHeight);; budget = Doubled(budget, largest)) {
    const TShownPrefix shown = ShownPrefix(text, budget.Lines, budget.CharsPerLine);
    const bool last = !shown.Cut || Exhausted(budget, largest);
    TTextBlock block = FitWrapped(layout, shown.Text, maxWidth, maxHeight, last && shown.Cut);
    if (block.Cut || last) return block;
  }
}

namespace {
// Whether only blanks stand between t and a line break.
bool BlanksBeforeBreak(const char* t, const char* end) {
  while (t < end && (*t == ' ' || *t == '\t')) ++t;
  return t < end && (*t == '\n' || *t == '\r');
}
}  // namespace

std::vector<int> ShownCharacterOffsets(std::string_view text, std::string_view shown) {
  std::vector<int> offsets;
  const char *t = text.data(), *tEnd = text.data() + text.size();
  const char *s = shown.data(), *sEnd = shown.data() + shown.size();
  int at = 0;  // the character of `shown` at s
  auto next = [](const char* p) { return g_utf8_next_char(p); };
  while (t < tEnd) {
    const char* tNext = next(t);
    if (s < sEnd && std::string_view(t, tNext - t) == std::string_view(s, next(s) - s)) {
      offsets.push_back(at);
      t = tNext;
      s = next(s);
      ++at;
    } else if (s < sEnd && *s == '\n' && *t == '\r') {
      // CR or CRLF, shown as one line feed.
      offsets.push_back(at);
      if (tNext < tEnd && *tNext == '\n') {
        offsets.push_back(at);
        tNext = next(tNext);
      }
      t = tNext;
      s = next(s);
      ++at;
    } else if (s < sEnd && *s == '\n' && (*t == ' ' || *t == '\t') && BlanksBeforeBreak(t, tEnd)) {
      // Blanks at a paragraph's end, which its line left out.
      offsets.push_back(-1);
      t = tNext;
    } else if (s < sEnd && *s == '\n') {
      // A line feed where a line wraps.
      s = next(s);
      ++at;
    } else if (*t == ' ' || *t == '\t') {
      // A blank the wrap took with it.
      offsets.push_back(-1);
      t = tNext;
    } else {
      break;  // the rest does not show
    }
  }
  while (t < tEnd) {
    offsets.push_back(-1);
    t = next(t);
  }
  return offsets;
}
