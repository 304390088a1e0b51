// Painting a 75 by 25 push button with a 16 by 16 glyph and a caption on an
// offscreen canvas through the common drawer, beside a reference that makes
// the same cairo and Pango calls directly with one reused layout.
//
//   bench_button_paint [google benchmark options | --pairs=N | --check_ratio=L]
#include <benchmark/benchmark.h>
#include <gtk/gtk.h>
#include <pango/pangocairo.h>

#include <memory>
#include <string>

#include "lcl/components/screen.h"
#include "lcl/customdrawn_common.h"
#include "lcl/support/ownedhandle.h"
#include "ratio_check.h"

namespace {

constexpr int kWidth = 75;
constexpr int kHeight = 25;
// The bytes run blue, green, red: 0xEC / 255 = 0.925, 0xE9 / 255 = 0.914, 0xD8 / 255 = 0.847.
// ReferencePaint::Paint repeats these as its first fill, so change both together.
constexpr TColor kFace = 0xD8E9EC;
constexpr const char* kCaption = "Cancel";

// The drawer path: the button's extra state and an offscreen canvas.
struct DrawerPaint {
  TImageCanvas Canvas{kWidth, kHeight};
  TFont Font;
  TBitmap Glyph;
  TCDButtonStateEx State;
  TCDDrawer& Drawer = *GetDrawer(dsCommon);

  DrawerPaint() {
    Glyph.LoadFromResourceName("btn_cancel");
    // State points at this object's own Font and Glyph, so a copy of the struct would still refer
    // to the original's members.
    State.Font = &Font;
    State.Glyph = &Glyph;
    State.Caption = kCaption;
    State.RGBColor = kFace;
    State.FPRGBColor = TColorToFPColor(kFace);
  }
  void Paint() { Drawer.DrawButton(Canvas, TSize{kWidth, kHeight}, States(csfEnabled), State); }
};

// The same picture from the primitives: ten whole-pixel fills, one glyph
// composite and one layout shown, the layout built once.
struct ReferencePaint {
  // Declaration order matters: Cr is made from Surface and Layout from Context.
  TCairoSurfacePtr Surface{cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight)};
  TCairoPtr Cr{cairo_create(Surface.get())};
  TBitmap Glyph;
  TPangoContextPtr Context{pango_font_map_create_context(pango_cairo_font_map_get_default())};
  TPangoLayoutPtr Layout{pango_layout_new(Context.get())};
  int TextWidth = 0, TextHeight = 0;

  ReferencePaint() {
    Glyph.LoadFromResourceName("btn_cancel");
    pango_cairo_context_set_resolution(Context.get(), Screen->PixelsPerInch());
    TCairoFontOptionsPtr options(cairo_font_options_create());
    cairo_font_options_set_antialias(options.get(), CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_SLIGHT);
    cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_ON);
    pango_cairo_context_set_font_options(Context.get(), options.get());
    // A default TFont, like the untouched Font in DrawerPaint, so both sides set the caption in
    // the same font.
    TPangoFontDescriptionPtr description(TFont().CreateDescription());
    pango_layout_set_font_description(Layout.get(), description.get());
    pango_layout_set_text(Layout.get(), kCaption, -1);
  }

  // Gathers the rectangles into one path and fills them in a single cairo_fill, however many there
  // are.
  void Fill(double r, double g, double b, std::initializer_list<TRect> rects) {
    cairo_t* cr = Cr.get();
    cairo_new_path(cr);
    for (const TRect& x : rects) cairo_rectangle(cr, x.Left, x.Top, x.Width(), x.Height());
    cairo_set_source_rgba(cr, r, g, b, 1.0);
    cairo_fill(cr);
  }

  void Paint() {
    cairo_t* cr = Cr.get();
    const int right = kWidth - 1, bottom = kHeight - 1;
    Fill(0.925, 0.914, 0.847, {{0, 0, right, bottom}});
    // With right = 74 and bottom = 24 these four strips form a one-pixel ring just inside the 74
    // by 24 face; each stops short of the next, so no corner is covered twice.
    Fill(1, 1, 1,
         {{0, 0, right, 1}, {right - 1, 1, right, bottom}, {0, bottom - 1, right - 1, bottom}, {0, 1, 1, bottom - 1}});
    Fill(1, 1, 1, {{0, 0, right, 1}});
    Fill(1, 1, 1, {{0, 0, 1, bottom}});
    Fill(0.5, 0.5, 0.5, {{0, bottom, right, kHeight}});
    Fill(0.5, 0.5, 0.5, {{right, 0, kWidth, kHeight}});
    Fill(0.67, 0.66, 0.6, {{1, bottom - 1, right - 1, bottom}});
    Fill(0.67, 0.66, 0.6, {{right - 1, 1, right, bottom}});
    Fill(0.94, 0.94, 0.89, {{1, 1, right - 1, 2}});
    Fill(0.94, 0.94, 0.89, {{1, 1, 2, bottom - 1}});
    // Text and font are fixed in the constructor, so each call gives the same size; the repeats
    // count only as timed work.
    for (int i = 0; i < 3; ++i) pango_layout_get_pixel_size(Layout.get(), &TextWidth, &TextHeight);
    const int x = std::max((kWidth - TextWidth - Glyph.Width()) / 2, 5);
    // A 16-pixel glyph beside lower text gives (25 - 16) / 2 = 4, which the minimum raises to 5.
    const int y = std::max((kHeight - std::max(TextHeight, Glyph.Height())) / 2, 5);
    cairo_new_path(cr);
    // The offset puts the glyph's own origin on the rectangle's corner; without it the fill would
    // sample the wrong part of the glyph.
    cairo_set_source_surface(cr, Glyph.Surface(), x, y);
    cairo_rectangle(cr, x, y, Glyph.Width(), Glyph.Height());
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_new_path(cr);
    // Must follow cairo_new_path, which clears the current point that places the layout's top left
    // corner.
    cairo_move_to(cr, x + Glyph.Width() + 5, (kHeight - TextHeight) / 2);
    pango_cairo_show_layout(cr, Layout.get());
    cairo_new_path(cr);
  }
};

// The paint object is built ahead of the loop, so loading the glyph and creating the canvas stay
// out of the timing.
void BM_DrawButtonThroughDrawer(benchmark::State& state) {
  DrawerPaint paint;
  for (auto _ : state) paint.Paint();
}
BENCHMARK(BM_DrawButtonThroughDrawer);

void BM_DrawButtonReference(benchmark::State& state) {
  ReferencePaint paint;
  for (auto _ : state) paint.Paint();
}
BENCHMARK(BM_DrawButtonReference);

// A batch of 300 paints lasts a few milliseconds on either side.
constexpr int kPaintsPerBatch = 300;

TBenchSide DrawerSide() {
  // The lambda shares ownership, so its copies paint on the same canvas, which lives until the
  // last of them is gone.
  auto paint = std::make_shared<DrawerPaint>();
  return {[paint] { paint->Paint(); }, kPaintsPerBatch};
}

TBenchSide ReferenceSide() {
  auto paint = std::make_shared<ReferencePaint>();
  return {[paint] { paint->Paint(); }, kPaintsPerBatch};
}

}  // namespace

int main(int argc, char** argv) { return BenchmarkMain(argc, argv, DrawerSide, ReferenceSide); }
