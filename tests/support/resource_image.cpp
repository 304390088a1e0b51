/*
 * Loads the named image and compares sizes before pixels, so both bitmaps are read only within
 * their bounds; two empty bitmaps count as equal.
 */
#include "support/resource_image.h"

bool SameAsResourceImage(const TBitmap& bitmap, const char* name) {
  TBitmap expected;
  expected.LoadFromResourceName(name);
  if (bitmap.Width() != expected.Width() || bitmap.Height() != expected.Height()) return false;
  for (int y = 0; y < bitmap.Height(); ++y)
    for (int x = 0; x < bitmap.Width(); ++x)
      if (bitmap.GetPixel(x, y) != expected.GetPixel(x, y)) return false;
  return true;
}
