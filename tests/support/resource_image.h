// Compares a bitmap with an embedded image, pixel by pixel.
#pragma once
#include "lcl/graphics/graphics.h"

bool SameAsResourceImage(const TBitmap& bitmap, const char* name);
