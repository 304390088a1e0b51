// Canvases on cairo and Pango. Lines and rectangles are rasterised here, pixel
// by pixel, and handed to cairo as whole-pixel rectangles, so the result is
// the same on every target and never antialiased.
#include "lcl/graphics/canvas.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "lcl/components/screen.h"
#include "lcl/graphics/targetimages.h"
#include "lcl/support/ownedhandle.h"
#include "lcl/support/sysutils.h"
#include "lcl/text/textfit.h"
#include "lcl/text/utf8text.h"

namespace {

// On/off pattern of each pen style, one character per pixel; the pattern
// repeats along a line and continues across the segments of a polyline.
constexpr std::array<std::string_view, psClear + 1> PEN_PATTERNS{
    /* psSolid */ "1",
    /* psDash */ "111000",
    /* psDot */ "10",
    /* psDashDot */ "11100100",
    /* psDashDotDot */ "1110010100",
    /* psInsideFrame */ "1",
    /* psClear */ "",
};

std::string_view PenPattern(TPenStyle style) {
  return style >= psSolid && style <= psClear ? PEN_PATTERNS[style] : PEN_PATTERNS[psSolid];
}

void SetSourceColor(cairo_t* cr, const TFPColor& c) {
  cairo_set_source_rgba(cr, c.Red / 65535.0, c.Green / 65535.0, c.Blue / 65535.0, c.Alpha / 65535.0);
}

void SetSourceColor(cairo_t* cr, TColor c) {
  const TColor rgb = ColorToRGB(c);
  cairo_set_source_rgb(cr, Red(rgb) / 255.0, Green(rgb) / 255.0, Blue(rgb) / 255.0);
}

TRect Normalized(int x1, int y1, int x2, int y2) {
  return TRect{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

// One cairo fill of whole-pixel rectangles, as one shape.
void FillWholePixels(cairo_t* cr, std::span<const TRect> rects, const TFPColor& color) {
  cairo_new_path(cr);
  for (const TRect& r : rects) cairo_rectangle(cr, r.Left, r.Top, r.Width(), r.Height());
  SetSourceColor(cr, color);
  cairo_fill(cr);
}

void FillWholePixels(cairo_t* cr, const TRect& r, const TFPColor& color) {
  if (cr != nullptr && r.Width() > 0 && r.Height() > 0) FillWholePixels(cr, std::span<const TRect>(&r, 1), color);
}

}  // namespace

// Collects the pixels a pen sets, merging straight runs into rectangles so
// that a whole outline costs one cairo fill.
class TCanvasRasterizer {
  struct TRun {
    int X, Y, W, H;
  };

 public:
  explicit TCanvasRasterizer(TFPCustomCanvas& canvas)
      : FCanvas(canvas), FPattern(PenPattern(canvas.Pen.Style)), FWidth(std::max(1, canvas.Pen.Width)) {}

  bool Visible() const { return !FPattern.empty() && FCanvas.FHandle != nullptr; }

  // Every pixel from (x0, y0) up to but not including (x1, y1).
  void Line(int x0, int y0, int x1, int y1) {
    if (Solid() && (x0 == x1 || y0 == y1)) return StraightSolidLine(x0, y0, x1, y1);
    const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    while (x0 != x1 || y0 != y1) {
      Plot(x0, y0);
      const int e2 = 2 * err;
      if (e2 >= dy) {
        err += dy;
        x0 += sx;
      }
      if (e2 <= dx) {
        err += dx;
        y0 += sy;
      }
    }
  }

  // The closed outline of the pixels x1..x2-1, y1..y2-1, clockwise from the
  // top-left corner so that a dotted pattern runs round it without a seam.
  void Outline(const TRect& r) {
    const int right = r.Right - 1, bottom = r.Bottom - 1;
    if (Solid()) {
      AddRun(TRun{r.Left, r.Top, r.Width(), 1});
      if (bottom > r.Top) AddRun(TRun{r.Left, bottom, r.Width(), 1});
      if (r.Height() > 2) {
        AddRun(TRun{r.Left, r.Top + 1, 1, r.Height() - 2});
        if (right > r.Left) AddRun(TRun{right, r.Top + 1, 1, r.Height() - 2});
      }
      return;
    }
    for (int x = r.Left; x <= right; ++x) Plot(x, r.Top);
    for (int y = r.Top + 1; y <= bottom; ++y) Plot(right, y);
    if (bottom > r.Top)
      for (int x = right - 1; x >= r.Left; --x) Plot(x, bottom);
    if (right > r.Left)
      for (int y = bottom - 1; y > r.Top; --y) Plot(r.Left, y);
  }

  void Paint() {
    Flush();
    if (!FTranslucentRuns.empty()) {
      FCanvas.FlushFills();
      FillWholePixels(FCanvas.FHandle, FTranslucentRuns, FCanvas.Pen.FPColor());
    }
    PaintDots();
  }

 private:
  // A solid pen needs no pixel walk: straight lines and outlines are runs.
  bool Solid() const { return FPattern.size() == 1; }

  void StraightSolidLine(int x0, int y0, int x1, int y1) {
    if (x0 == x1 && y0 == y1) return;
    if (y0 == y1)
      AddRun(x0 < x1 ? TRun{x0, y0, x1 - x0, 1} : TRun{x1 + 1, y0, x0 - x1, 1});
    else
      AddRun(y0 < y1 ? TRun{x0, y0, 1, y1 - y0} : TRun{x0, y1 + 1, 1, y0 - y1});
  }

  void AddRun(const TRun& run) {
    Flush();
    FRun = run;
    FOpen = true;
    Flush();
  }

  void Plot(int x, int y) {
    const bool on = FPattern[FCanvas.FDotPhase % FPattern.size()] == '1';
    FCanvas.FDotPhase = (FCanvas.FDotPhase + 1) % static_cast<int>(FPattern.size());
    if (!on) return;
    if (Solid())
      Add(x, y);
    else
      FDots.push_back(TPoint{x, y});
  }

  // A patterned pen sets isolated pixels: as rectangles of a path they would
  // cost cairo one box each to tessellate (a focus mark has a hundred), so
  // they go into a mask that is composited once.
  void PaintDots() {
    if (FDots.empty()) return;
    const int offset = (FWidth - 1) / 2;
    TRect box{FDots[0].X, FDots[0].Y, FDots[0].X, FDots[0].Y};
    for (const TPoint& p : FDots) {
      box.Left = std::min(box.Left, p.X);
      box.Top = std::min(box.Top, p.Y);
      box.Right = std::max(box.Right, p.X);
      box.Bottom = std::max(box.Bottom, p.Y);
    }
    const int left = box.Left - offset, top = box.Top - offset;
    TCairoSurfacePtr mask(cairo_image_surface_create(CAIRO_FORMAT_A8, box.Width() + FWidth, box.Height() + FWidth));
    if (cairo_surface_status(mask.get()) != CAIRO_STATUS_SUCCESS) return;
    unsigned char* data = cairo_image_surface_get_data(mask.get());
    const int stride = cairo_image_surface_get_stride(mask.get());
    for (const TPoint& p : FDots)
      for (int dy = 0; dy < FWidth; ++dy)
        std::fill_n(data + static_cast<size_t>(p.Y - offset - top + dy) * stride + (p.X - offset - left), FWidth,
                    static_cast<unsigned char>(0xFF));
    cairo_surface_mark_dirty(mask.get());
    FCanvas.FlushFills();
    cairo_t* cr = FCanvas.FHandle;
    cairo_new_path(cr);
    SetSourceColor(cr, FCanvas.Pen.FPColor());
    cairo_mask_surface(cr, mask.get(), left, top);
  }

  void Add(int x, int y) {
    if (FOpen && Extend(x, y)) return;
    Flush();
    FRun = TRun{x, y, 1, 1};
    FOpen = true;
  }

  // Grows the open run by one adjacent pixel along its direction.
  bool Extend(int x, int y) {
    TRun& r = FRun;
    if (r.H == 1 && y == r.Y && (x == r.X + r.W || x == r.X - 1)) {
      r.X = std::min(r.X, x);
      ++r.W;
      return true;
    }
    if (r.W == 1 && x == r.X && (y == r.Y + r.H || y == r.Y - 1)) {
      r.Y = std::min(r.Y, y);
      ++r.H;
      return true;
    }
    return false;
  }

  // A translucent pen's runs of one line are filled together, as one shape:
  // where they meet, the colour is laid on once.
  void Flush() {
    if (!FOpen) return;
    FOpen = false;
    const int offset = (FWidth - 1) / 2;
    const int left = FRun.X - offset, top = FRun.Y - offset;
    const TRect run{left, top, left + FRun.W + FWidth - 1, top + FRun.H + FWidth - 1};
    if (FCanvas.Pen.FPColor().Alpha == 0xFFFF)
      FCanvas.FillLater(run, FCanvas.Pen.FPColor());
    else
      FTranslucentRuns.push_back(run);
  }

  TFPCustomCanvas& FCanvas;
  std::string_view FPattern;
  int FWidth;
  TRun FRun{};
  bool FOpen = false;
  std::vector<TRect> FTranslucentRuns;
  std::vector<TPoint> FDots;
};

// ---------------------------------------------------------------------------
// TCanvasColor

void TCanvasColor::SetColor(TColor c) {
  FColor = c;
  FFPColor = TColorToFPColor(c);
}

void TCanvasColor::SetFPColor(const TFPColor& c) {
  FFPColor = c;
  FColor = FPColorToTColor(c);
}

// ---------------------------------------------------------------------------
// TFPCustomCanvas

TFPCustomCanvas::TFPCustomCanvas() = default;
TFPCustomCanvas::~TFPCustomCanvas() { FlushFills(); }

void TFPCustomCanvas::SetHandle(cairo_t* cr) {
  FlushFills();
  FHandle = cr;
  HandleChanged();
}

cairo_t* TFPCustomCanvas::Handle() const {
  FlushFills();
  return FHandle;
}

void TFPCustomCanvas::FillLater(const TRect& r, const TFPColor& color) {
  if (FHandle == nullptr || r.Width() <= 0 || r.Height() <= 0) return;
  if (color.Alpha != 0xFFFF) {
    FlushFills();
    FillWholePixels(FHandle, r, color);
    return;
  }
  if (!FPendingFills.empty() && !(color == FPendingColor)) FlushFills();
  FPendingColor = color;
  FPendingFills.push_back(r);
}

void TFPCustomCanvas::FlushFills() const {
  if (FPendingFills.empty()) return;
  FillWholePixels(FHandle, FPendingFills, FPendingColor);
  FPendingFills.clear();
}

void TFPCustomCanvas::MoveTo(int x, int y) {
  FPenPos = TPoint{x, y};
  FDotPhase = 0;
}

void TFPCustomCanvas::LineTo(int x, int y) {
  TCanvasRasterizer rasterizer(*this);
  if (rasterizer.Visible()) {
    rasterizer.Line(FPenPos.X, FPenPos.Y, x, y);
    rasterizer.Paint();
  }
  FPenPos = TPoint{x, y};
}

void TFPCustomCanvas::Line(int x1, int y1, int x2, int y2) {
  MoveTo(x1, y1);
  LineTo(x2, y2);
}

void TFPCustomCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  const TRect r = Normalized(x1, y1, x2, y2);
  if (r.Width() == 0 || r.Height() == 0) return;
  if (Brush.Style == bsSolid) FillLater(r, Brush.FPColor());
  FDotPhase = 0;
  TCanvasRasterizer rasterizer(*this);
  if (!rasterizer.Visible()) return;
  rasterizer.Outline(r);
  rasterizer.Paint();
}

void TFPCustomCanvas::FillRect(const TRect& r) {
  if (Brush.Style == bsSolid) FillLater(Normalized(r.Left, r.Top, r.Right, r.Bottom), Brush.FPColor());
}

void TFPCustomCanvas::TextOut(int x, int y, const TUtf8Text& text) {
  if (FHandle == nullptr) return;
  FlushFills();
  // The basic canvas has no font of its own: it writes in the theme's font.
  const TFont font;
  TPangoLayoutPtr layout(pango_cairo_create_layout(FHandle));
  TPangoFontDescriptionPtr description(font.CreateDescription());
  pango_layout_set_font_description(layout.get(), description.get());
  pango_layout_set_text(layout.get(), text.data(), static_cast<int>(text.size()));
  cairo_new_path(FHandle);
  cairo_move_to(FHandle, x, y);
  SetSourceColor(FHandle, font.ResolvedColor());
  pango_cairo_show_layout(FHandle, layout.get());
  cairo_new_path(FHandle);
}

// ---------------------------------------------------------------------------
// TCanvas text: measuring needs no cairo context. Layouts come from one Pango
// context that every canvas shares, with the screen's resolution and fixed
// font options, so a text measures the same here as on any paint target.

namespace {

TCairoFontOptionsPtr FixedFontOptions() {
  TCairoFontOptionsPtr options(cairo_font_options_create());
  cairo_font_options_set_antialias(options.get(), CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_subpixel_order(options.get(), CAIRO_SUBPIXEL_ORDER_DEFAULT);
  cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_SLIGHT);
  cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_ON);
  return options;
}

// Shaping a text is the costly part of measuring and drawing it. Every
// control has a canvas of its own, and a dialog measures each caption on one
// canvas to lay it out and again on the button's canvas to paint it, and
// every new dialog does so again: so all canvases share the layouts, and
// enough of them are kept by recent use to cover a dialog's texts.
constexpr size_t TEXT_CACHE_ENTRIES = 32;

struct TTextCache {
  struct TEntry {
    TPangoLayoutPtr Layout;
    TFont Font;  // the attributes the layout was built with (colour ignored)
    std::string Text;
    TSize Extent;
    bool Valid = false;
    uint64_t LastUse = 0;
  };

  TPangoContextPtr Context;
  int Resolution = 0;
  uint64_t Clock = 0;
  std::array<TEntry, TEXT_CACHE_ENTRIES> Entries;
  TFont MeasureFont;
  int Measure = 0;
  bool MeasureValid = false;

  TTextCache() : Context(pango_font_map_create_context(pango_cairo_font_map_get_default())) {
    TCairoFontOptionsPtr options = FixedFontOptions();
    pango_cairo_context_set_font_options(Context.get(), options.get());
    for (TEntry& e : Entries) e.Layout.reset(pango_layout_new(Context.get()));
  }

  // Pango shapes a sample text for the metrics each time it is asked: a
  // dialog asks once per message, always in the same font.
  int ReadingMeasure(const TFont& font) {
    FollowResolution();
    if (!MeasureValid || !SameShape(MeasureFont, font)) {
      TPangoLayoutPtr layout(pango_layout_new(Context.get()));
      TPangoFontDescriptionPtr description(font.CreateDescription());
      pango_layout_set_font_description(layout.get(), description.get());
      Measure = ::ReadingMeasure(layout.get());
      MeasureFont = font;
      MeasureValid = true;
    }
    return Measure;
  }

  const TEntry& Lookup(const TFont& font, const TUtf8Text& text) {
    FollowResolution();
    ++Clock;
    for (TEntry& e : Entries)
      if (e.Valid && e.Text == text.str() && SameShape(e.Font, font)) {
        e.LastUse = Clock;
        return e;
      }
    TEntry& e = *std::min_element(Entries.begin(), Entries.end(),
                                  [](const TEntry& a, const TEntry& b) { return a.LastUse < b.LastUse; });
    Fill(e, font, text);
    e.LastUse = Clock;
    return e;
  }

 private:
  static bool SameShape(const TFont& a, const TFont& b) {
    return a.Name == b.Name && a.Size == b.Size && a.Style == b.Style;
  }

  void FollowResolution() {
    const int dpi = Screen->PixelsPerInch();
    if (dpi == Resolution) return;
    Resolution = dpi;
    pango_cairo_context_set_resolution(Context.get(), dpi);
    MeasureValid = false;
    for (TEntry& e : Entries) {
      e.Valid = false;
      pango_layout_context_changed(e.Layout.get());
    }
  }

  static void Fill(TEntry& e, const TFont& font, const TUtf8Text& text) {
    e.Valid = false;
    TPangoFontDescriptionPtr description(font.CreateDescription());
    pango_layout_set_font_description(e.Layout.get(), description.get());
    TPangoAttrListPtr attributes(pango_attr_list_new());
    if (font.Style & fsUnderline)
      pango_attr_list_insert(attributes.get(), pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
    if (font.Style & fsStrikeOut) pango_attr_list_insert(attributes.get(), pango_attr_strikethrough_new(TRUE));
    pango_layout_set_attributes(e.Layout.get(), attributes.get());
    pango_layout_set_text(e.Layout.get(), text.data(), static_cast<int>(text.size()));
    if (FontsAvailable(pango_layout_get_context(e.Layout.get())))
      pango_layout_get_pixel_size(e.Layout.get(), &e.Extent.cx, &e.Extent.cy);
    else
      e.Extent = NominalTextExtent(text, description.get(), Screen->PixelsPerInch());
    e.Font = font;
    e.Text = text;
    e.Valid = true;
  }
};

TTextCache& SharedTextCache() {
  static TTextCache cache;
  return cache;
}

}  // namespace

void StartFontConfiguration() { pango_cairo_font_map_get_default(); }

TCanvas::TCanvas() = default;
TCanvas::~TCanvas() = default;

// Measurement does not depend on the target, so a new handle keeps the cache.
void TCanvas::HandleChanged() {}

TSize TCanvas::TextExtent(const TUtf8Text& text) { return SharedTextCache().Lookup(Font, text).Extent; }

int TCanvas::TextWidth(const TUtf8Text& text) { return TextExtent(text).cx; }
int TCanvas::TextHeight(const TUtf8Text& text) { return TextExtent(text).cy; }

// A text of more characters than the width has pixels to spare for them
// cannot be one line that fits, and is not measured whole.
TTextBlock TCanvas::FitText(const TUtf8Text& text, int maxWidth, int maxHeight, int measure) {
  if (!HasLineBreak(text) &&
      g_utf8_strlen(text.data(), static_cast<gssize>(text.size())) <= std::max(8, maxWidth / 2)) {
    const TSize extent = TextExtent(text);
    if (extent.cx <= maxWidth) return TTextBlock{text.str(), 1, false, extent};
  }

  PangoContext* context = SharedTextCache().Context.get();
  TPangoFontDescriptionPtr description(Font.CreateDescription());
  if (!FontsAvailable(context))
    return FitNominalText(text, description.get(), Screen->PixelsPerInch(), maxWidth, maxHeight);
  TPangoLayoutPtr layout(pango_layout_new(context));
  pango_layout_set_font_description(layout.get(), description.get());
  if (measure > 0 && measure < maxWidth) maxWidth = ReadableWrapWidth(layout.get(), text, measure, maxWidth, maxHeight);
  TTextBlock block = FitLayoutText(layout.get(), text, maxWidth, maxHeight);
  block.Extent = TextExtent(block.Text);
  return block;
}

int TCanvas::ReadingMeasure() { return SharedTextCache().ReadingMeasure(Font); }

namespace {
// A layout of the shared context in one font, measured for line breaking.
class TLayoutMeasure : public TTextMeasure {
 public:
  explicit TLayoutMeasure(TPangoLayoutPtr layout) : FLayout(std::move(layout)), FMeasure(FLayout.get()) {}
  TSize TextExtent(std::string_view text) override { return FMeasure.TextExtent(text); }
  int LineHeight() override { return FMeasure.LineHeight(); }

 private:
  TPangoLayoutPtr FLayout;
  TPangoTextMeasure FMeasure;
};

// Without a font, through the canvas, which measures by the nominal size.
class TCanvasMeasure : public TTextMeasure {
 public:
  explicit TCanvasMeasure(TCanvas& canvas) : FCanvas(canvas) {}
  TSize TextExtent(std::string_view text) override { return FCanvas.TextExtent(TUtf8Text(std::string(text))); }
  int LineHeight() override { return std::max(1, FCanvas.TextExtent("X").cy); }

 private:
  TCanvas& FCanvas;
};
}  // namespace

std::unique_ptr<TTextMeasure> TCanvas::NewTextMeasure() {
  PangoContext* context = SharedTextCache().Context.get();
  if (!FontsAvailable(context)) return std::make_unique<TCanvasMeasure>(*this);
  TPangoLayoutPtr layout(pango_layout_new(context));
  const TPangoFontDescriptionPtr description(Font.CreateDescription());
  pango_layout_set_font_description(layout.get(), description.get());
  return std::make_unique<TLayoutMeasure>(std::move(layout));
}

namespace {
// Without a font the text is measured by the nominal size alone: each
// character an equal share of its line.
std::vector<TRect> NominalBoxes(const std::string& text, TSize extent) {
  const int count = static_cast<int>(g_utf8_strlen(text.data(), static_cast<gssize>(text.size())));
  std::vector<TRect> boxes;
  for (int i = 0; i < count; ++i)
    boxes.push_back(TRect{extent.cx * i / count, 0, extent.cx * (i + 1) / count, extent.cy});
  return boxes;
}

TRect PixelBox(const PangoRectangle& r) {
  // A right-to-left character's box has a negative width.
  const int left = std::min(r.x, r.x + r.width), right = std::max(r.x, r.x + r.width);
  return TRect{PANGO_PIXELS_FLOOR(left), PANGO_PIXELS_FLOOR(r.y), PANGO_PIXELS_CEIL(right),
               PANGO_PIXELS_CEIL(r.y + r.height)};
}
}  // namespace

std::vector<TRect> TCanvas::CharacterBoxes(const TUtf8Text& text) {
  const TTextCache::TEntry& entry = SharedTextCache().Lookup(Font, text);
  if (!FontsAvailable(pango_layout_get_context(entry.Layout.get()))) return NominalBoxes(text, entry.Extent);
  std::vector<TRect> boxes;
  for (const char* p = text.data(); p < text.data() + text.size(); p = g_utf8_next_char(p)) {
    if (*p == '\n' || *p == '\r') {
      boxes.push_back(TRect{});
      continue;
    }
    PangoRectangle r;
    pango_layout_index_to_pos(entry.Layout.get(), static_cast<int>(p - text.data()), &r);
    boxes.push_back(PixelBox(r));
  }
  return boxes;
}

void TCanvas::TextOut(int x, int y, const TUtf8Text& text) {
  cairo_t* cr = Handle();
  if (cr == nullptr) return;
  const TTextCache::TEntry& entry = SharedTextCache().Lookup(Font, text);
  if (Brush.Style == bsSolid)
    FillWholePixels(cr, TRect{x, y, x + entry.Extent.cx, y + entry.Extent.cy}, Brush.FPColor());
  cairo_new_path(cr);
  cairo_move_to(cr, x, y);
  SetSourceColor(cr, Font.ResolvedColor());
  pango_cairo_show_layout(cr, entry.Layout.get());
  cairo_new_path(cr);
}

void TCanvas::Draw(int x, int y, const TBitmap* bitmap) {
  cairo_t* cr = Handle();
  if (cr == nullptr || bitmap == nullptr || bitmap->Empty()) return;
  cairo_new_path(cr);
  SetSourceImage(cr, bitmap->Surface(), x, y);
  cairo_rectangle(cr, x, y, bitmap->Width(), bitmap->Height());
  cairo_fill(cr);
  // Let go of the bitmap's surface instead of keeping it as the source.
  cairo_set_source_rgb(cr, 0, 0, 0);
}

// ---------------------------------------------------------------------------
// TImageCanvas

TImageCanvas::TImageCanvas(int width, int height) {
  if (width < 0 || height < 0) throw EInvalidOperation("Invalid canvas size");
  TCairoSurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) throw Exception("Cannot create an image canvas");
  TCairoPtr context(cairo_create(surface.get()));
  if (cairo_status(context.get()) != CAIRO_STATUS_SUCCESS) throw Exception("Cannot draw on an image canvas");
  FSurface = std::move(surface);
  FContext = std::move(context);
  SetHandle(FContext.get());
}

TImageCanvas::~TImageCanvas() { SetHandle(nullptr); }

int TImageCanvas::Width() const { return cairo_image_surface_get_width(Surface()); }
int TImageCanvas::Height() const { return cairo_image_surface_get_height(Surface()); }

uint32_t TImageCanvas::PixelRGB(int x, int y) const {
  if (x < 0 || y < 0 || x >= Width() || y >= Height()) throw EInvalidOperation("Pixel outside the canvas");
  cairo_surface_t* surface = Surface();
  cairo_surface_flush(surface);
  const unsigned char* row =
      cairo_image_surface_get_data(surface) + static_cast<size_t>(y) * cairo_image_surface_get_stride(surface);
  const uint32_t p = reinterpret_cast<const uint32_t*>(row)[x];
  const uint32_t a = p >> 24;
  if (a == 0) return 0;
  auto straight = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
  return (straight((p >> 16) & 0xFF) << 16) | (straight((p >> 8) & 0xFF) << 8) | straight(p & 0xFF);
}

TColor TImageCanvas::PixelColor(int x, int y) const {
  const uint32_t rgb = PixelRGB(x, y);
  return RGBToColor(static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb));
}
