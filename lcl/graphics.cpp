// Colours resolved from the GTK theme, fonts described for Pango, and
// bitmaps kept as cairo image surfaces.
#include "lcl/graphics.h"

#include <gdk/gdk.h>
#include <gtk/gtk.h>

#include <array>
#include <cstring>
#include <map>
#include <optional>

#include "lcl/ownedhandle.h"
#include "lcl/guardedsignal.h"
#include "lcl/resources.h"
#include "lcl/sysutils.h"

namespace {

// Which colour array of a GtkStyle a system colour comes from.
enum class TStylePart { Fg, Bg, Text, Base, Light, Dark, Mid, Black, White };

// Which style: the one of ordinary windows or the one of tooltips.
enum class TStyleSource { Window, Tooltip };

// One row of the table below; State picks the entry within the chosen array and has no effect for
// Black and White, which are single colours.
struct TSystemColorSource {
  TStyleSource Source;
  TStylePart Part;
  GtkStateType State;
};

// Sizes both the source table and the cache, so valid indices run from 0 to 31.
constexpr int SYSTEM_COLOR_COUNT = 32;

// Index = system colour index. Index 25 has no system colour; it answers black.
constexpr std::array<TSystemColorSource, SYSTEM_COLOR_COUNT> SYSTEM_COLOR_SOURCES{{
    /* clScrollBar */ {TStyleSource::Window, TStylePart::Bg, GTK_STATE_ACTIVE},
    /* clBackground */ {TStyleSource::Window, TStylePart::Bg, GTK_STATE_NORMAL},
    /* clActiveCaption */ {TStyleSource::Window, TStylePart::Bg, GTK_STATE_SELECTED},
    /* clInactiveCaption */ {TStyleSource::Window, TStylePart::Bg, GTK_STATE_INSENSITIVE},
    /* clMenu */ {TStyleSource::Window, TStylePart::Bg, GTK_STATE_NORMAL},
    /* clWindow */ {TStyleSource::Window, TStylePart::Base, GTK_STATE_NORMAL},
    /* clWindowFrame */ {TStyleSource::Window, TStylePart::Fg, GTK_STATE_NORMAL},
    /* clMenuText */ {TStyleSource::Window, TStylePart::Fg, GTK_STATE_NORMAL},
    /* clWindowText */ {TStyleSource::Window, TStylePart::Text, GTK_STATE_NORMAL},
    /* clCaptionText */ {TStyleSource::Window, TStylePart::Fg, GTK_STATE_SELECTED},
    /* clActiveBorder */ {TStyleSource::Window, TStylePart::Bg, GTK_STATE_NORMAL},
    /* clInactiveBorder */ {TStyleSource::Window, TStylePart::Bg, GTK_STATE_NORMAL},
    /* clAppWorkspace */ {TStyleSource::Window, TStylePart::Mid, GTK_STATE_NORMAL},
    /* clHighlight */ {TStyleSource::Window, TStylePart::Bg, GTK_STATE_SELECTED},
    /* clHighlightText */ {TStyleSource::Window, TStylePart::Fg, GTK_STATE_SELECTED},
    /* clBtnFace */ {TStyleSource::Window, TStylePart::Bg, GTK_STATE_NORMAL},
    /* clBtnShadow */ {TStyleSource::Window, TStylePart::Dark, GTK_STATE_NORMAL},
    /* clGrayText */ {TStyleSource::Window, TStylePart::Text, GTK_STATE_INSENSITIVE},
    /* clBtnText */ {TStyleSource::Window, TStylePart::Fg, GTK_STATE_NORMAL},
    /* clInactiveCaptionText */ {TStyleSource::Window, TStylePart::Fg, GTK_STATE_INSENSITIVE},
    /* clBtnHighlight */ {TStyleSource::Window, TStylePart::Light, GTK_STATE_NORMAL},
    /* cl3DDkShadow */ {TStyleSource::Window, TStylePart::Black, GTK_STATE_NORMAL},
    /* cl3DLight */ {TStyleSource::Window, TStylePart::Bg, GTK_STATE_PRELIGHT},
    /* clInfoText */ {TStyleSource::Tooltip, TStylePart::Fg, GTK_STATE_NORMAL},
    /* clInfoBk */ {TStyleSource::Tooltip, TStylePart::Bg, GTK_STATE_NORMAL},
    /* (unused) */ {TStyleSource::Window, TStylePart::Black, GTK_STATE_NORMAL},
    /* clHotLight */ {TStyleSource::Window, TStylePart::Base, GTK_STATE_SELECTED},
    /* clGradientActiveCaption */ {TStyleSource::Window, TStylePart::Bg, GTK_STATE_SELECTED},
    /* clGradientInactiveCaption */ {TStyleSource::Window, TStylePart::Bg, GTK_STATE_INSENSITIVE},
    /* clMenuHighlight */ {TStyleSource::Window, TStylePart::Bg, GTK_STATE_SELECTED},
    /* clMenuBar */ {TStyleSource::Window, TStylePart::Bg, GTK_STATE_NORMAL},
    /* clForm */ {TStyleSource::Window, TStylePart::Bg, GTK_STATE_NORMAL},
}};

// ResolveSystemColor answers this index before any lookup, so its row in the table only keeps the
// later rows at their positions.
constexpr int UNUSED_SYSTEM_COLOR_INDEX = 25;

// Font used when no GTK style can be asked.
constexpr const char* FALLBACK_FONT = "Sans 10";

// GDK has no default screen until a display is open, and the style lookups below need one.
bool ToolkitReady() { return gdk_screen_get_default() != nullptr; }

// The style belongs to GTK and must not be released by the caller. The lookup gives null when no
// theme rule matches the path, hence the default style.
GtkStyle* WindowStyle() {
  GtkSettings* settings = gtk_settings_get_default();
  GtkStyle* style = gtk_rc_get_style_by_paths(settings, "GtkWindow", "GtkWindow", GTK_TYPE_WINDOW);
  return style ? style : gtk_widget_get_default_style();
}

// Falls back in two steps, to the window style and through it to the default style.
GtkStyle* TooltipStyle() {
  GtkSettings* settings = gtk_settings_get_default();
  GtkStyle* style = gtk_rc_get_style_by_paths(settings, "gtk-tooltip", "GtkWindow.GtkLabel", GTK_TYPE_WINDOW);
  return style ? style : WindowStyle();
}

// The reference points into the style itself, so Lookup converts it at once instead of keeping it.
const GdkColor& StyleColor(const GtkStyle* style, TStylePart part, GtkStateType state) {
  switch (part) {
    case TStylePart::Fg: return style->fg[state];
    case TStylePart::Bg: return style->bg[state];
    case TStylePart::Text: return style->text[state];
    case TStylePart::Base: return style->base[state];
    case TStylePart::Light: return style->light[state];
    case TStylePart::Dark: return style->dark[state];
    case TStylePart::Mid: return style->mid[state];
    case TStylePart::Black: return style->black;
    case TStylePart::White: return style->white;
  }
  // Reached only by a value outside the enumeration, since each enumerator returns from the
  // switch.
  return style->black;
}

// GDK channels have 16 bits; the high byte is kept, so 0xFFFF becomes 0xFF and 0x80FF becomes
// 0x80.
TColor GdkColorToTColor(const GdkColor& c) {
  return RGBToColor(static_cast<uint8_t>(c.red >> 8), static_cast<uint8_t>(c.green >> 8),
                    static_cast<uint8_t>(c.blue >> 8));
}

// Looking a style up by widget path costs more than painting a button, and
// every text and default colour asks for one; the answers only change with
// the toolkit's settings (theme, colour scheme), which say so.
class TSystemColorCache {
 public:
  TSystemColorCache() = default;
  // The signal handler holds this object's address and the weak pointer holds that of FSettings; a
  // copy would have neither registered for itself.
  TSystemColorCache(const TSystemColorCache&) = delete;
  TSystemColorCache& operator=(const TSystemColorCache&) = delete;
  ~TSystemColorCache() { Unwatch(); }

  // The index must already be in range, as ResolveSystemColor ensures. Watch comes first because
  // it may empty the slots, and a colour of the previous settings object must not be returned.
  TColor Resolve(int index) {
    Watch();
    std::optional<TColor>& known = FColors[index];
    if (!known) known = Lookup(index);
    return *known;
  }

 private:
  static TColor Lookup(int index) {
    const TSystemColorSource& source = SYSTEM_COLOR_SOURCES[index];
    GtkStyle* style = source.Source == TStyleSource::Tooltip ? TooltipStyle() : WindowStyle();
    return GdkColorToTColor(StyleColor(style, source.Part, source.State));
  }

  // Ties the cache to the current settings object. On the first call FSettings is null, so it
  // connects; later calls return at the comparison until the default settings object changes.
  void Watch() {
    GtkSettings* settings = gtk_settings_get_default();
    if (settings == FSettings) return;
    Forget();
    // Must run before FSettings is overwritten, because it disconnects from the object that
    // pointer still names.
    Unwatch();
    FSettings = settings;
    // The settings object lives as long as its screen, which outlives every
    // window; a weak pointer notices if it goes first.
    g_object_add_weak_pointer(G_OBJECT(settings), reinterpret_cast<gpointer*>(&FSettings));
    // The signal is connected without a property name, so a change of any setting empties the
    // cache, not just one of the theme.
    FHandler = ConnectSignal<&SettingsChanged>(settings, "notify", this);
  }

  void Unwatch() {
    // Null means nothing was ever watched or the settings object has been finalised, which cleared
    // the pointer; either way there is no handler left to disconnect.
    if (!FSettings) return;
    g_signal_handler_disconnect(FSettings, FHandler);
    g_object_remove_weak_pointer(G_OBJECT(FSettings), reinterpret_cast<gpointer*>(&FSettings));
    FSettings = nullptr;
  }

  // Only empties the slots; each colour is looked up again when next asked for.
  void Forget() { FColors.fill(std::nullopt); }
  static void SettingsChanged(GObject*, GParamSpec*, gpointer self) { static_cast<TSystemColorCache*>(self)->Forget(); }

  // An empty slot means not looked up yet, which keeps it distinct from black or any other colour
  // value.
  std::array<std::optional<TColor>, SYSTEM_COLOR_COUNT> FColors{};
  // Also written by GObject through the weak pointer, which sets it to null when the settings
  // object is finalised.
  GtkSettings* FSettings = nullptr;
  gulong FHandler = 0;
};

TColor ResolveSystemColor(int index) {
  if (index < 0 || index >= SYSTEM_COLOR_COUNT || index == UNUSED_SYSTEM_COLOR_INDEX) return clBlack;
  // Tested on each call and not cached, so theme colours take over as soon as a display is open.
  if (!ToolkitReady()) return FALLBACK_SYSTEM_COLORS[index];
  // Built on the first call that gets this far, so the cache first meets GTK when a screen exists.
  static TSystemColorCache cache;
  return cache.Resolve(index);
}

// Adding 127 rounds to nearest instead of down. Channel 200 at alpha 128 gives (25600 + 127) / 255
// = 100.
uint8_t Premultiply(uint32_t channel, uint32_t alpha) { return static_cast<uint8_t>((channel * alpha + 127) / 255); }

// Inverse of Premultiply up to rounding: 100 at alpha 128 gives (25500 + 64) / 128 = 199, not the
// original 200. It expects a channel no larger than alpha, as premultiplied pixels have; alpha 0
// has lost its colour and gives 0.
uint8_t Unpremultiply(uint32_t channel, uint32_t alpha) {
  return alpha == 0 ? 0 : static_cast<uint8_t>((channel * 255 + alpha / 2) / alpha);
}

}  // namespace

// Ordinary colours pass through unchanged. For a system colour the low byte is the index, and an
// index past the table comes back black.
TColor ColorToRGB(TColor c) {
  if (!IsSystemColor(c)) return c;
  return ResolveSystemColor(static_cast<int>(static_cast<uint32_t>(c) & 0xFF));
}

// Multiplying by 257 repeats the byte in both halves, so 0xFF becomes 0xFFFF and 0x80 becomes
// 0x8080. FPColorToTColor then recovers the same byte. Alpha is always opaque.
TFPColor TColorToFPColor(TColor c) {
  const TColor rgb = ColorToRGB(c);
  return TFPColor{static_cast<uint16_t>(Red(rgb) * 257), static_cast<uint16_t>(Green(rgb) * 257),
                  static_cast<uint16_t>(Blue(rgb) * 257), 0xFFFF};
}

// Keeps the high byte of each channel and drops alpha, so a translucent colour comes back without
// its translucency.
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

// The caller owns the result and must free it. It starts from the theme's font and overrides only
// what this font sets: an empty Name keeps the theme's family and a Size of 0 or less its size.
// Underline and strike-out are not part of a Pango description, so they are not applied here.
PangoFontDescription* TFont::CreateDescription() const {
  // Copied because the style owns its own description and the changes below must not reach it.
  PangoFontDescription* description =
      ToolkitReady() ? pango_font_description_copy(gtk_widget_get_default_style()->font_desc)
                     : pango_font_description_from_string(FALLBACK_FONT);
  if (!Name.empty()) pango_font_description_set_family(description, Name.c_str());
  // Pango counts in 1/1024 of a point, so size 10 is stored as 10240.
  if (Size > 0) pango_font_description_set_size(description, Size * PANGO_SCALE);
  if (Style & fsBold) pango_font_description_set_weight(description, PANGO_WEIGHT_BOLD);
  if (Style & fsItalic) pango_font_description_set_style(description, PANGO_STYLE_ITALIC);
  return description;
}

TColor TFont::ResolvedColor() const { return ColorToRGB(Color == clDefault ? clWindowText : Color); }

// Compares the stored colours, not the resolved ones: clDefault and clWindowText differ here
// although ResolvedColor gives the same for both.
bool TFont::SameAs(const TFont& other) const {
  return Name == other.Name && Size == other.Size && Color == other.Color && Style == other.Style;
}

// ---------------------------------------------------------------------------
// TBitmap

namespace {

// The pixels start fully transparent. Throws on a negative or unobtainable size, so callers build
// the new surface first and replace FSurface last, which leaves the bitmap as it was on failure.
TCairoSurfacePtr NewImageSurface(int w, int h) {
  if (w < 0 || h < 0) throw EInvalidOperation("Invalid bitmap size");
  TCairoSurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
  // Cairo reports failure through the status of the surface it returns, not through a null
  // pointer.
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) throw Exception("Cannot create a bitmap");
  return surface;
}

// The stride is in bytes, so it is added before the cast to pixels. Callers flush the surface
// before reading rows and mark it dirty after writing them.
uint32_t* PixelRow(cairo_surface_t* surface, int y) {
  return reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface) +
                                     static_cast<size_t>(y) * cairo_image_surface_get_stride(surface));
}

}  // namespace

TBitmap::TBitmap() = default;

TBitmap::~TBitmap() = default;

int TBitmap::Width() const { return FSurface ? cairo_image_surface_get_width(FSurface.get()) : 0; }
int TBitmap::Height() const { return FSurface ? cairo_image_surface_get_height(FSurface.get()) : 0; }

// Earlier contents are not carried over; the bitmap comes out transparent even when the size stays
// the same.
void TBitmap::SetSize(int w, int h) {
  TCairoSurfacePtr surface = NewImageSurface(w, h);
  FSurface = std::move(surface);
}

void TBitmap::Assign(const TBitmap* source) {
  if (source == this) return;
  // A null or never filled source leaves an empty 0 by 0 surface, not a null FSurface.
  if (source == nullptr || source->FSurface == nullptr) {
    SetSize(0, 0);
    return;
  }
  // Drawing cairo still holds back must reach memory before the rows are copied directly.
  cairo_surface_flush(source->Surface());
  TCairoSurfacePtr copy = NewImageSurface(source->Width(), source->Height());
  // Copied row by row because each surface has a stride of its own.
  for (int y = 0; y < source->Height(); ++y)
    std::memcpy(PixelRow(copy.get(), y), PixelRow(source->Surface(), y), static_cast<size_t>(source->Width()) * 4);
  cairo_surface_mark_dirty(copy.get());
  FSurface = std::move(copy);
}

namespace {

TCairoSurfacePtr SurfaceOfPixbuf(GdkPixbuf* pixbuf) {
  TCairoSurfacePtr surface = NewImageSurface(gdk_pixbuf_get_width(pixbuf), gdk_pixbuf_get_height(pixbuf));
  TCairoPtr cr(cairo_create(surface.get()));
  gdk_cairo_set_source_pixbuf(cr.get(), pixbuf, 0, 0);
  // Replaces the pixels, alpha included, instead of blending them over the surface.
  cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr.get());
  cr.reset();
  // Done once here, so LoadFromResourceName can read the rows without flushing.
  cairo_surface_flush(surface.get());
  return surface;
}

// Embedded images in the canvas's pixel format, by name. Converting a pixbuf
// premultiplies every pixel, and every dialog loads its icon and glyphs
// again; a bitmap gets its own copy, since it may be changed.
const TCairoSurfacePtr& EmbeddedSurface(const std::string& name) {
  // Entries are never removed, and map nodes do not move, so the returned reference stays valid as
  // other images are added.
  static std::map<std::string, TCairoSurfacePtr> surfaces;
  auto it = surfaces.find(name);
  if (it == surfaces.end()) {
    TGObjectPtr<GdkPixbuf> pixbuf(LoadEmbeddedImage(name));
    // The conversion runs before the insertion, so a name whose conversion throws is not recorded
    // and is tried again next time.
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

// Expects w * h pixels without row padding, alpha in the top byte and colours not premultiplied.
// For example 0x80FF0000 is stored as 0x80800000, since red becomes (255 * 128 + 127) / 255 = 128.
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
  // The rows were written behind cairo's back, so it must drop anything it holds about the old
  // contents.
  cairo_surface_mark_dirty(surface.get());
  FSurface = std::move(surface);
}

// Returns straight alpha again: a stored 0x80800000 reads as 0x80FF0000. A fully transparent pixel
// reads as 0.
uint32_t TBitmap::GetPixel(int x, int y) const {
  // Without a surface Width and Height are 0, so this throws before Surface is used.
  if (x < 0 || y < 0 || x >= Width() || y >= Height()) throw EInvalidOperation("Pixel outside the bitmap");
  cairo_surface_flush(Surface());
  const uint32_t p = PixelRow(Surface(), y)[x];
  const uint32_t a = p >> 24;
  return (a << 24) | (Unpremultiply((p >> 16) & 0xFF, a) << 16) | (Unpremultiply((p >> 8) & 0xFF, a) << 8) |
         Unpremultiply(p & 0xFF, a);
}
