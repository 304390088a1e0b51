// Colours resolved from the toolkit's theme, fonts described for Pango, and
// bitmaps kept as cairo image surfaces.
#include "lcl/graphics/graphics.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <cstring>
#include <map>
#include <optional>

#include "lcl/graphics/resources.h"
#include "lcl/port/interfacebase.h"
#include "lcl/support/ownedhandle.h"
#include "lcl/support/sysutils.h"

namespace {

// The gap between clInfoBk (24) and clHotLight (26): ResolveSystemColor answers black for it
// before it reads the table or asks the theme.
constexpr int UNUSED_SYSTEM_COLOR_INDEX = 25;

// Font used when no toolkit style can be asked.
constexpr const char* FALLBACK_FONT = "Sans 10";

// Every text and default colour of every paint asks here, and a theme's
// answer costs a style look-up: each colour is asked of the layer once,
// until the layer says that its theme changed. An answer the layer could
// not give (before its display is open) is asked again.
class TThemeColorCache {
 public:
  // Compares the layer and its generation with those of the last call and drops every colour when
  // either differs. The result is empty when the layer has no answer, and the caller then takes
  // the fallback.
  std::optional<TColor> Get(TWidgetSet& layer, TThemeColor color) {
    if (&layer != FLayer || layer.ThemeGeneration() != FGeneration) {
      FColors.fill(std::nullopt);
      FLayer = &layer;
      FGeneration = layer.ThemeGeneration();
    }
    std::optional<TColor>& known = FColors[static_cast<size_t>(color)];
    if (!known) {
      TColor rgb = clBlack;
      // Stored only on success: a failed look-up leaves the slot empty, so the next call asks
      // again.
      if (layer.GetThemeColor(color, rgb)) known = rgb;
    }
    return known;
  }

 private:
  std::array<std::optional<TColor>, ThemeColorCount> FColors{};
  const TWidgetSet* FLayer = nullptr;
  unsigned FGeneration = 0;
};

// The index is the low byte of a system colour: clBtnFace is 0x8000000F, so row 15 gives the
// theme's Background, or 0xD8E9EC when no layer answers. Indexes outside the table give black.
TColor ResolveSystemColor(int index) {
  if (index < 0 || index >= static_cast<int>(SYSTEM_COLORS.size()) || index == UNUSED_SYSTEM_COLOR_INDEX)
    return clBlack;
  const TSystemColorInfo& info = SYSTEM_COLORS[index];
  static TThemeColorCache cache;
  if (!WidgetSet || info.Theme == TThemeColor::Unthemed) return info.Fallback;
  return cache.Get(*WidgetSet, info.Theme).value_or(info.Fallback);
}

// Adding 127 before the division rounds to the nearest value: channel 200 at alpha 128 is 25727 /
// 255 = 100.
uint8_t Premultiply(uint32_t channel, uint32_t alpha) { return static_cast<uint8_t>((channel * alpha + 127) / 255); }

// Undoes Premultiply up to rounding: 100 at alpha 128 gives 25564 / 128 = 199, not the 200 it came
// from. A premultiplied channel is at most its alpha, which keeps the quotient within 255. At
// alpha 0 no colour is left to recover.
uint8_t Unpremultiply(uint32_t channel, uint32_t alpha) {
  return alpha == 0 ? 0 : static_cast<uint8_t>((channel * 255 + alpha / 2) / alpha);
}

}  // namespace

// Only the top bit marks a system colour. clNone and clDefault lack it and come back unchanged, so
// clDefault has to be replaced before the call, as ResolvedColor does.
TColor ColorToRGB(TColor c) {
  if (!IsSystemColor(c)) return c;
  return ResolveSystemColor(static_cast<int>(static_cast<uint32_t>(c) & 0xFF));
}

TFPColor TColorToFPColor(TColor c) {
  const TColor rgb = ColorToRGB(c);
  // 257 is 0x101, so the byte is repeated in both halves: 0x80 becomes 0x8080 and 0xFF becomes
  // 0xFFFF. FPColorToTColor gets the exact byte back from the high half.
  return TFPColor{static_cast<uint16_t>(Red(rgb) * 257), static_cast<uint16_t>(Green(rgb) * 257),
                  static_cast<uint16_t>(Blue(rgb) * 257), 0xFFFF};
}

TColor FPColorToTColor(const TFPColor& c) {
  return RGBToColor(static_cast<uint8_t>(c.Red >> 8), static_cast<uint8_t>(c.Green >> 8),
                    static_cast<uint8_t>(c.Blue >> 8));
}

// ---------------------------------------------------------------------------
// TFont

TFont::TFont() = default;
TFont::TFont(const TFont& other) = default;
TFont& TFont::operator=(const TFont& other) = default;

void TFont::Assign(const TFont& source) { *this = source; }

// Starts from the theme's font, or the fallback, and overrides only what is set, so a default that
// is already bold stays bold without fsBold. Underline and strikeout are not part of a Pango font
// description and leave no trace here.
PangoFontDescription* TFont::CreateDescription() const {
  PangoFontDescription* description = WidgetSet ? WidgetSet->NewDefaultFontDescription() : nullptr;
  if (!description) description = pango_font_description_from_string(FALLBACK_FONT);
  if (!Name.empty()) pango_font_description_set_family(description, Name.c_str());
  if (Size > 0) pango_font_description_set_size(description, Size * PANGO_SCALE);
  if (Style & fsBold) pango_font_description_set_weight(description, PANGO_WEIGHT_BOLD);
  if (Style & fsItalic) pango_font_description_set_style(description, PANGO_STYLE_ITALIC);
  return description;
}

TColor TFont::ResolvedColor() const { return ColorToRGB(Color == clDefault ? clWindowText : Color); }

// Compares the attributes as set, not as resolved: clDefault and clWindowText count as different
// although both paint alike.
bool TFont::SameAs(const TFont& other) const {
  return Name == other.Name && Size == other.Size && Color == other.Color && Style == other.Style;
}

// ---------------------------------------------------------------------------
// TBitmap

namespace {

// Cairo hands out new image surfaces zeroed, which is fully transparent. It reports failure
// through the surface's status rather than a null pointer, hence the check. A size of zero is
// allowed.
TCairoSurfacePtr NewImageSurface(int w, int h) {
  if (w < 0 || h < 0) throw EInvalidOperation("Invalid bitmap size");
  TCairoSurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) throw Exception("Cannot create a bitmap");
  return surface;
}

// The stride counts bytes and may exceed width * 4, so it is applied to the byte pointer before
// the cast. The caller keeps y in range.
uint32_t* PixelRow(cairo_surface_t* surface, int y) {
  return reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface) +
                                     static_cast<size_t>(y) * cairo_image_surface_get_stride(surface));
}

}  // namespace

TBitmap::TBitmap() = default;

TBitmap::~TBitmap() = default;

int TBitmap::Width() const { return FSurface ? cairo_image_surface_get_width(FSurface.get()) : 0; }
int TBitmap::Height() const { return FSurface ? cairo_image_surface_get_height(FSurface.get()) : 0; }

// The new surface is made first, so a throw leaves the old image in place. The surface is replaced
// even at an unchanged size, so a pointer taken from Surface() before must not be used as this
// bitmap's image.
void TBitmap::SetSize(int w, int h) {
  TCairoSurfacePtr surface = NewImageSurface(w, h);
  FSurface = std::move(surface);
}

void TBitmap::Assign(const TBitmap* source) {
  if (source == this) return;
  if (source == nullptr || source->FSurface == nullptr) {
    SetSize(0, 0);
    return;
  }
  // Cairo asks for a flush before its pixels are read directly, and for mark_dirty after they are
  // written directly.
  cairo_surface_flush(source->Surface());
  TCairoSurfacePtr copy = NewImageSurface(source->Width(), source->Height());
  for (int y = 0; y < source->Height(); ++y)
    std::memcpy(PixelRow(copy.get(), y), PixelRow(source->Surface(), y), static_cast<size_t>(source->Width()) * 4);
  cairo_surface_mark_dirty(copy.get());
  FSurface = std::move(copy);
}

namespace {

// A channel times alpha over 255, rounded, as the toolkit's own conversion
// computes it.
uint8_t PremultiplyAsToolkit(uint32_t channel, uint32_t alpha) {
  // Divides by 255 with shifts: 200 * 128 + 128 = 25728, plus its own high part 100 is 25828, and
  // shifted by 8 gives 100.
  const uint32_t t = channel * alpha + 0x80;
  return static_cast<uint8_t>(((t >> 8) + t) >> 8);
}

// The pixbuf's pixels premultiplied in cairo's native-endian ARGB; one
// without alpha comes out opaque.
TCairoSurfacePtr SurfaceOfPixbuf(GdkPixbuf* pixbuf) {
  const int width = gdk_pixbuf_get_width(pixbuf), height = gdk_pixbuf_get_height(pixbuf);
  const int channels = gdk_pixbuf_get_n_channels(pixbuf), stride = gdk_pixbuf_get_rowstride(pixbuf);
  const guchar* pixels = gdk_pixbuf_read_pixels(pixbuf);
  TCairoSurfacePtr surface = NewImageSurface(width, height);
  cairo_surface_flush(surface.get());
  for (int y = 0; y < height; ++y) {
    // Rows are found by the pixbuf's own stride, as they may end in padding.
    const guchar* p = pixels + static_cast<size_t>(y) * stride;
    uint32_t* row = PixelRow(surface.get(), y);
    for (int x = 0; x < width; ++x, p += channels) {
      const uint32_t a = channels == 4 ? p[3] : 0xFF;
      row[x] = (a << 24) | (PremultiplyAsToolkit(p[0], a) << 16) | (PremultiplyAsToolkit(p[1], a) << 8) |
               PremultiplyAsToolkit(p[2], a);
    }
  }
  cairo_surface_mark_dirty(surface.get());
  return surface;
}

// Embedded images in the canvas's pixel format, by name. Converting a pixbuf
// premultiplies every pixel, and every dialog loads its icon and glyphs
// again; a bitmap gets its own copy, since it may be changed.
const TCairoSurfacePtr& EmbeddedSurface(const std::string& name) {
  // Entries stay for the life of the program, and map nodes do not move, so a returned reference
  // outlasts later insertions. A name that fails to load throws before anything is inserted.
  static std::map<std::string, TCairoSurfacePtr> surfaces;
  auto it = surfaces.find(name);
  if (it == surfaces.end()) {
    TGObjectPtr<GdkPixbuf> pixbuf(LoadEmbeddedImage(name));
    it = surfaces.emplace(name, SurfaceOfPixbuf(pixbuf.get())).first;
  }
  return it->second;
}

}  // namespace

void TBitmap::LoadFromResourceName(const std::string& name) {
  cairo_surface_t* source = EmbeddedSurface(name).get();
  const int width = cairo_image_surface_get_width(source), height = cairo_image_surface_get_height(source);
  TCairoSurfacePtr copy = NewImageSurface(width, height);
  for (int y = 0; y < height; ++y)
    std::memcpy(PixelRow(copy.get(), y), PixelRow(source, y), static_cast<size_t>(width) * 4);
  cairo_surface_mark_dirty(copy.get());
  FSurface = std::move(copy);
}

// The array holds w * h pixels without row padding. 0x80C80000 has alpha 128 and red 200, is
// stored as 0x80640000, and GetPixel reads it back as 0x80C70000.
void TBitmap::LoadFromPixels(int w, int h, const uint32_t* argb) {
  TCairoSurfacePtr surface = NewImageSurface(w, h);
  for (int y = 0; y < h; ++y) {
    uint32_t* row = PixelRow(surface.get(), y);
    for (int x = 0; x < w; ++x) {
      const uint32_t p = argb[static_cast<size_t>(y) * w + x];
      const uint32_t a = p >> 24;
      row[x] = (a << 24) | (Premultiply((p >> 16) & 0xFF, a) << 16) | (Premultiply((p >> 8) & 0xFF, a) << 8) |
               Premultiply(p & 0xFF, a);
    }
  }
  cairo_surface_mark_dirty(surface.get());
  FSurface = std::move(surface);
}

uint32_t TBitmap::GetPixel(int x, int y) const {
  // Also catches a bitmap without a surface, whose width and height are 0, so the surface below is
  // not null.
  if (x < 0 || y < 0 || x >= Width() || y >= Height()) throw EInvalidOperation("Pixel outside the bitmap");
  cairo_surface_flush(Surface());
  const uint32_t p = PixelRow(Surface(), y)[x];
  const uint32_t a = p >> 24;
  return (a << 24) | (Unpremultiply((p >> 16) & 0xFF, a) << 16) | (Unpremultiply((p >> 8) & 0xFF, a) << 8) |
         Unpremultiply(p & 0xFF, a);
}
