// Images painted on an X server surface come from copies kept on the server
// and found by their pixels: every paint must still show the painted image's
// own pixels, whatever was painted before it.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "lcl/graphics/graphics.h"
#include "lcl/graphics/targetimages.h"
#include "lcl/interfaces/gtk2-gtk3/gtkhandles.h"
#include "lcl/support/ownedhandle.h"

namespace {

constexpr int kSize = 4;

// Paints `image` over white on a server-side pixmap and reads the middle
// pixel back as 0xRRGGBB.
uint32_t PaintedOnServer(cairo_surface_t* image) {
  const TGObjectPtr<GdkPixmap> pixmap(gdk_pixmap_new(gdk_get_default_root_window(), kSize, kSize, -1));
  {
    const TCairoPtr cr(gdk_cairo_create(pixmap.get()));
    cairo_set_source_rgb(cr.get(), 1, 1, 1);
    cairo_paint(cr.get());
    SetSourceImage(cr.get(), image, 0, 0);
    cairo_paint(cr.get());
  }
  const TGObjectPtr<GdkPixbuf> back(gdk_pixbuf_get_from_drawable(
      nullptr, pixmap.get(), gdk_screen_get_system_colormap(gdk_screen_get_default()), 0, 0, 0, 0, kSize, kSize));
  const guchar* p = gdk_pixbuf_get_pixels(back.get()) + gdk_pixbuf_get_rowstride(back.get()) + 3;
  return (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
}

void Fill(TBitmap& bitmap, uint32_t argb) {
  const std::vector<uint32_t> pixels(kSize * kSize, argb);
  bitmap.LoadFromPixels(kSize, kSize, pixels.data());
}

bool Near(uint32_t a, uint32_t b) {
  for (int shift : {0, 8, 16})
    if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 1) return false;
  return true;
}

TEST(TargetImages, EachPaintShowsThePaintedImagesOwnPixels) {
  struct Case {
    const char* name;
    uint32_t argb;      // the image's one colour, straight alpha
    uint32_t expected;  // over white
  } cases[] = {
      {"red", 0xFFFF0000, 0xFF0000},         {"green, same size", 0xFF00FF00, 0x00FF00},
      {"red again", 0xFFFF0000, 0xFF0000},   {"half-transparent blue", 0x800000FF, 0x7F7FFF},
      {"transparent", 0x00000000, 0xFFFFFF},
  };
  for (const Case& c : cases) {
    TBitmap bitmap;
    Fill(bitmap, c.argb);
    EXPECT_TRUE(Near(PaintedOnServer(bitmap.Surface()), c.expected)) << c.name;
  }
}

TEST(TargetImages, AnImageChangedInPlaceIsPaintedAsItIsNow) {
  TBitmap bitmap;
  Fill(bitmap, 0xFF0000FF);
  ASSERT_TRUE(Near(PaintedOnServer(bitmap.Surface()), 0x0000FF));
  {
    const TCairoPtr cr(cairo_create(bitmap.Surface()));
    cairo_set_source_rgb(cr.get(), 1, 1, 0);
    cairo_paint(cr.get());
  }
  cairo_surface_flush(bitmap.Surface());
  EXPECT_TRUE(Near(PaintedOnServer(bitmap.Surface()), 0xFFFF00));
}

}  // namespace
