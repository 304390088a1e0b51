// Pixel pictures of an image canvas for tests: a region becomes rows of
// characters, '#' where the pixel has the given colour and '.' elsewhere.
#pragma once
#include <string>

#include "lcl/graphics/canvas.h"

std::string PixelMap(const TImageCanvas& canvas, const TRect& area, TColor ink);

// Fills the whole canvas with one colour (brush left solid in that colour).
void ClearCanvas(TImageCanvas& canvas, TColor color);
