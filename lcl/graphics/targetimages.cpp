/*
 * Sets an image as a cairo source, going through a copy held on the target's own device when the
 * target is not an image surface. The image's pixels are packed and hashed on each such call and
 * looked up in one list shared by all targets, ordered by last use. A hit moves to the front; a
 * miss makes a copy and may push out the entry at the back. Whenever no copy can be had, the image
 * itself becomes the source, so drawing does not depend on the cache.
 */
#include "lcl/graphics/targetimages.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <list>
#include <string_view>
#include <vector>

#include "lcl/port/interfacebase.h"
#include "lcl/support/ownedhandle.h"

namespace {

// Icons and glyphs at any resolution fit, large pictures are not kept.
constexpr int MAX_KEPT_PIXELS = 128 * 128;
constexpr size_t MAX_KEPT_IMAGES = 64;

// Holds a reference on its device, so the address compared in KeptCopy cannot be reused by another
// device while the entry exists.
struct TKeptImage {
  TCairoDevicePtr Device;
  const void* Screen;  // X pixmaps belong to one screen of a display
  int Width = 0, Height = 0;
  size_t Hash = 0;
  std::vector<unsigned char> Pixels;  // rows of Width * 4 bytes, no padding
  TCairoSurfacePtr Copy;
};

// Most recently used first.
std::list<TKeptImage>& KeptImages() {
  static std::list<TKeptImage> kept;
  return kept;
}

// Leaves out the stride's padding, whose bytes could make equal images differ in hash or
// comparison.
std::vector<unsigned char> PackedPixels(cairo_surface_t* image, int width, int height) {
  const unsigned char* data = cairo_image_surface_get_data(image);
  const size_t stride = static_cast<size_t>(cairo_image_surface_get_stride(image)),
               row = static_cast<size_t>(width) * 4;
  std::vector<unsigned char> pixels(row * height);
  for (int y = 0; y < height; ++y) std::memcpy(pixels.data() + row * y, data + stride * y, row);
  return pixels;
}

TCairoSurfacePtr CopyFor(cairo_surface_t* target, cairo_surface_t* image, int width, int height) {
  TCairoSurfacePtr copy(cairo_surface_create_similar(target, CAIRO_CONTENT_COLOR_ALPHA, width, height));
  if (cairo_surface_status(copy.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
  const TCairoPtr cr(cairo_create(copy.get()));
  // SOURCE writes colour and alpha as they are instead of blending them with the new surface.
  cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(cr.get(), image, 0, 0);
  cairo_paint(cr.get());
  if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
  return copy;
}

const void* ScreenOf(cairo_surface_t* target) { return WidgetSet ? WidgetSet->ScreenOfSurface(target) : nullptr; }

// The kept copy of `image` for the device of `target`, made on first use;
// null when the image is not one to keep.
cairo_surface_t* KeptCopy(cairo_surface_t* target, cairo_surface_t* image) {
  cairo_device_t* device = cairo_surface_get_device(target);
  if (device == nullptr || cairo_surface_get_type(image) != CAIRO_SURFACE_TYPE_IMAGE ||
      cairo_image_surface_get_format(image) != CAIRO_FORMAT_ARGB32)
    return nullptr;
  const int width = cairo_image_surface_get_width(image), height = cairo_image_surface_get_height(image);
  // The limit is on area: 64 by 256 is 16384 pixels and is kept, 129 by 128 is 16512 and is not.
  if (width <= 0 || height <= 0 || width * height > MAX_KEPT_PIXELS) return nullptr;
  cairo_surface_flush(image);
  std::vector<unsigned char> pixels = PackedPixels(image, width, height);
  const size_t hash =
      std::hash<std::string_view>{}(std::string_view(reinterpret_cast<const char*>(pixels.data()), pixels.size()));
  const void* screen = ScreenOf(target);
  std::list<TKeptImage>& kept = KeptImages();
  const auto found = std::find_if(kept.begin(), kept.end(), [&](const TKeptImage& k) {
    // The hash rules out most entries cheaply; the pixel comparison decides, so a collision cannot
    // return the wrong picture.
    return k.Device.get() == device && k.Screen == screen && k.Width == width && k.Height == height && k.Hash == hash &&
           k.Pixels == pixels;
  });
  if (found != kept.end()) {
    kept.splice(kept.begin(), kept, found);
    return kept.front().Copy.get();
  }
  TCairoSurfacePtr copy = CopyFor(target, image, width, height);
  if (!copy) return nullptr;
  // Evicts only once the new copy exists, so a failed copy costs no kept entry.
  if (kept.size() >= MAX_KEPT_IMAGES) kept.pop_back();
  kept.push_front(TKeptImage{TCairoDevicePtr(cairo_device_reference(device)), screen, width, height, hash,
                             std::move(pixels), std::move(copy)});
  return kept.front().Copy.get();
}

}  // namespace

void SetSourceImage(cairo_t* cr, cairo_surface_t* image, double x, double y) {
  cairo_surface_t* target = cairo_get_target(cr);
  cairo_surface_t* copy =
      cairo_surface_get_type(target) == CAIRO_SURFACE_TYPE_IMAGE ? nullptr : KeptCopy(target, image);
  // The context takes its own reference to the source, so a later eviction does not pull the copy
  // from under it.
  cairo_set_source_surface(cr, copy ? copy : image, x, y);
}

void ReleaseTargetImages() { KeptImages().clear(); }
