/*
 * Turns a canvas area into text, one newline-ended row per pixel line; Right and Bottom are
 * excluded, so a 3 by 2 area gives 8 characters.
 */
#include "support/pixel_map.h"

std::string PixelMap(const TImageCanvas& canvas, const TRect& area, TColor ink) {
  std::string picture;
  for (int y = area.Top; y < area.Bottom; ++y) {
    for (int x = area.Left; x < area.Right; ++x) picture += canvas.PixelColor(x, y) == ink ? '#' : '.';
    picture += '\n';
  }
  return picture;
}

void ClearCanvas(TImageCanvas& canvas, TColor color) {
  canvas.Brush.Style = bsSolid;
  canvas.Brush.SetColor(color);
  canvas.FillRect(0, 0, canvas.Width(), canvas.Height());
}
