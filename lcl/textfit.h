// Fitting a text into a box of limited size: line breaks of every kind,
// wrapping at words, and a cut with an ellipsis where it is too tall.
#pragma once
#include <pango/pango.h>

#include <string>

#include "lcl/lcltype.h"

// A text laid out for a box of limited size, as it is drawn.
struct TTextBlock {
  std::string Text;  // the lines joined by line feeds
  int LineCount = 0;
  bool Cut = false;  // lines that did not fit were dropped; the last one ends with an ellipsis
  TSize Extent;
};

// True when the text holds a line break (LF, CR or CRLF).
bool HasLineBreak(const std::string& text);

// Lays valid UTF-8 text out on a layout that carries the font: breaks it at
// its line breaks, wraps it at word boundaries (inside a word only when the
// word alone is wider than maxWidth) and keeps the whole lines that fit
// maxHeight, at least one. Changes the layout's width, wrap mode and text.
TTextBlock FitLayoutText(PangoLayout* layout, const std::string& text, int maxWidth, int maxHeight);
