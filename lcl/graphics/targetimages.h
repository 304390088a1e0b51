// Small images painted again and again (icons, button glyphs) kept as
// copies of the drawing target's own kind: on an X window, pictures on the
// X server. Painted from a client-side image, every paint would send the
// image to the server again (six requests and its pixels each time).
#pragma once
#include <cairo.h>

// Makes `image` (an image surface) the source of `cr` at (x, y), through a
// kept copy where the target is not an image surface itself. Copies are
// found by the image's pixels, so any image with the same pixels shares one.
void SetSourceImage(cairo_t* cr, cairo_surface_t* image, double x, double y);

// Frees every kept copy; the library's teardown calls it while the display
// is still open.
void ReleaseTargetImages();
