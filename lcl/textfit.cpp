/*
 * Wraps text with Pango, copies the lines out as strings, keeps those that fit the height and
 * marks a cut with an ellipsis. The kept lines are joined and measured again without wrapping. The
 * steps share the caller's layout and replace its text and width, so the lines must be copied
 * before the ellipsis is fitted.
 */
#include "lcl/textfit.h"

#include <algorithm>
#include <vector>

namespace {

constexpr const char* ELLIPSIS = "\u2026";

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
    // For a line of nothing but breaks the search gives npos, and npos + 1 is 0, so all of it is
    // erased.
    part.erase(part.find_last_not_of("\r\n") + 1);
    if (l->next) part.erase(part.find_last_not_of(' ') + 1);
    PangoRectangle logical;
    pango_layout_line_get_pixel_extents(line, nullptr, &logical);
    lines.push_back(TLine{std::move(part), logical.height});
  }
  // FittingLines answers at least 1, so its callers need a first line to index.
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

// Drops characters from the end of the line until it fits with the ellipsis.
std::string WithEllipsis(PangoLayout* layout, std::string line, int maxWidth) {
  // Stops at an empty line, so the ellipsis stands alone even where it is wider than maxWidth.
  while (!line.empty() && UnwrappedWidth(layout, line + ELLIPSIS) > maxWidth)
    line.erase(static_cast<size_t>(g_utf8_find_prev_char(line.c_str(), line.c_str() + line.size()) - line.c_str()));
  return line + ELLIPSIS;
}

}  // namespace

bool HasLineBreak(const std::string& text) { return text.find_first_of("\r\n") != std::string::npos; }

TTextBlock FitLayoutText(PangoLayout* layout, const std::string& text, int maxWidth, int maxHeight) {
  // Pango takes a negative width as no wrapping, hence at least one pixel.
  pango_layout_set_width(layout, std::max(1, maxWidth) * PANGO_SCALE);
  pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
  pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
  std::vector<TLine> lines = WrappedLines(layout, text);

  TTextBlock block;
  block.LineCount = static_cast<int>(FittingLines(lines, maxHeight));
  block.Cut = static_cast<size_t>(block.LineCount) < lines.size();
  if (block.Cut) lines[block.LineCount - 1].Text = WithEllipsis(layout, lines[block.LineCount - 1].Text, maxWidth);
  block.Text = Joined(lines, block.LineCount);
  // The breaks are now line feeds in the text, so a width limit could only wrap lines a second
  // time.
  pango_layout_set_width(layout, -1);
  pango_layout_set_text(layout, block.Text.data(), static_cast<int>(block.Text.size()));
  pango_layout_get_pixel_size(layout, &block.Extent.cx, &block.Extent.cy);
  return block;
}
