/*
 * Formats pen, brush and font state as text for the operation log, and answers text measurements
 * from a table that the test fills.
 */
#include "support/recording_canvas.h"

#include <cstdio>

namespace {

// Pads to six digits, so 255 gives "0000FF"; a value above 0xFFFFFF prints longer.
std::string Hex(TColor c) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%06X", static_cast<unsigned>(c));
  return buf;
}

const char* PenStyleName(TPenStyle s) {
  switch (s) {
    case psSolid: return "solid";
    case psDot: return "dot";
    case psClear: return "clear";
    default: return "other";
  }
}

}  // namespace

std::string DescribePen(const TPen& pen) { return "pen=" + Hex(pen.Color()) + "/" + PenStyleName(pen.Style); }

// A clear brush hides its colour, so that colour cannot make two logs differ.
std::string DescribeBrush(const TBrush& brush) {
  return brush.Style == bsClear ? "brush=clear" : "brush=" + Hex(brush.Color());
}

TSize TRecordingCanvas::TextExtent(const TUtf8Text& text) {
  // Counts every request, including those answered with DefaultExtent.
  ++Measured[text];
  const auto it = Extents.find(text);
  return it == Extents.end() ? DefaultExtent : it->second;
}

void TRecordingCanvas::Draw(int x, int y, const TBitmap* bitmap) {
  // A null bitmap is logged as 0x0.
  Ops.push_back(Call("Draw", {x, y}) + " " + std::to_string(bitmap ? bitmap->Width() : 0) + "x" +
                std::to_string(bitmap ? bitmap->Height() : 0));
}

std::string TRecordingCanvas::FontSuffix() const { return " font=" + Hex(Font.ResolvedColor()); }
