// Canvases on cairo and Pango.
//
// Pixel convention (the same for every canvas of the library): a line from A
// to B covers A and every pixel up to but not including B; Rectangle(x1, y1,
// x2, y2) outlines and fills the pixels x1..x2-1, y1..y2-1, and so does
// FillRect. Lines and rectangles are drawn without antialiasing. A dotted pen
// sets every other pixel, starting with the first; its phase runs on along a
// polyline (MoveTo and Rectangle start it afresh, and a rectangle's outline
// runs clockwise from its top-left pixel). Text is measured the same with or
// without a cairo context; TextOut puts the text's top-left corner at (x, y)
// and, with a solid brush, first fills the text's extent.
#pragma once
#include <cairo.h>
#include <pango/pango.h>

#include <memory>
#include <string>
#include <vector>

#include "lcl/graphics/graphics.h"
#include "lcl/support/lcltype.h"
#include "lcl/text/linebreak.h"
#include "lcl/text/textfit.h"
#include "lcl/text/utf8text.h"

enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psInsideFrame, psClear };
enum TBrushStyle { bsSolid, bsClear };

// A colour kept in both forms; setting either updates the other.
class TCanvasColor {
 public:
  TColor Color() const { return FColor; }
  const TFPColor& FPColor() const { return FFPColor; }
  void SetColor(TColor c);
  void SetFPColor(const TFPColor& c);

 private:
  TColor FColor = clBlack;
  TFPColor FFPColor = colBlack;
};

class TPen : public TCanvasColor {
 public:
  TPenStyle Style = psSolid;
  int Width = 1;
};

class TBrush : public TCanvasColor {
 public:
  TBrush() { SetColor(clWhite); }
  TBrushStyle Style = bsSolid;
};

// The basic canvas: pen, brush, lines, rectangles and text output.
class TFPCustomCanvas {
 public:
  TFPCustomCanvas();
  virtual ~TFPCustomCanvas();
  TFPCustomCanvas(const TFPCustomCanvas&) = delete;
  TFPCustomCanvas& operator=(const TFPCustomCanvas&) = delete;

  TPen Pen;
  TBrush Brush;

  // The cairo context drawn on; borrowed, may be null (then drawing does
  // nothing). Asking for it completes what was drawn so far on it.
  void SetHandle(cairo_t* cr);
  cairo_t* Handle() const;

  virtual void MoveTo(int x, int y);
  virtual void LineTo(int x, int y);
  virtual void Line(int x1, int y1, int x2, int y2);
  virtual void Rectangle(int x1, int y1, int x2, int y2);
  void Rectangle(const TRect& r) { Rectangle(r.Left, r.Top, r.Right, r.Bottom); }
  virtual void FillRect(const TRect& r);
  void FillRect(int x1, int y1, int x2, int y2) { FillRect(TRect{x1, y1, x2, y2}); }
  virtual void TextOut(int x, int y, const TUtf8Text& text);
  TPoint PenPos() const { return FPenPos; }

 protected:
  virtual void HandleChanged() {}
  // Makes the fills still waiting (see FillLater).
  void FlushFills() const;

 private:
  // Whole-pixel fills in one opaque colour wait until something else is
  // drawn: the lines and rectangles a drawer draws one after another in
  // one colour then cost one cairo fill. Translucent colours fill at once,
  // since overlapping fills of them do not add up to one.
  void FillLater(const TRect& r, const TFPColor& color);

  cairo_t* FHandle = nullptr;
  TPoint FPenPos;
  int FDotPhase = 0;  // dotted pens continue their pattern along a polyline
  mutable std::vector<TRect> FPendingFills;
  TFPColor FPendingColor;
  friend class TCanvasRasterizer;
};

// The full canvas: adds fonts, text measurement and bitmap drawing.
class TCanvas : public TFPCustomCanvas {
 public:
  TCanvas();
  ~TCanvas() override;

  TFont Font;

  void TextOut(int x, int y, const TUtf8Text& text) override;
  virtual TSize TextExtent(const TUtf8Text& text);
  virtual int TextWidth(const TUtf8Text& text);
  virtual int TextHeight(const TUtf8Text& text);
  // Breaks the text at its line breaks (LF, CR, CRLF) and wraps it at word
  // boundaries, inside a word only when the word alone is wider than
  // maxWidth; keeps the whole lines that fit maxHeight (at least one). A
  // text that already fits on one line comes back unchanged; one that must
  // wrap is wrapped at `measure` when that is narrower, or as much wider as
  // its widest word needs.
  TTextBlock FitText(const TUtf8Text& text, int maxWidth, int maxHeight, int measure = 0);
  // A readable line length in the font: seventy average characters.
  int ReadingMeasure();
  // Measures text in the font as it is now, for the core's line breaking,
  // on a layout of its own: the lines of a long text are not each shaped
  // through the shared cache of short texts.
  std::unique_ptr<TTextMeasure> NewTextMeasure();
  // Where each character of the text lies as TextOut draws it at (0, 0),
  // one box per character (a line break's is empty), from the same layout
  // that draws it.
  std::vector<TRect> CharacterBoxes(const TUtf8Text& text);
  // Draws the bitmap at its own size with its alpha over what is there.
  virtual void Draw(int x, int y, const TBitmap* bitmap);

 protected:
  void HandleChanged() override;
};

// Reading the font configuration is the costliest part of a program's first
// text. The font map of the calling thread, made early, has it read on a
// thread of its own while the program starts up; the first text waits for
// it only if it has not finished. Call it on the main thread.
void StartFontConfiguration();

// A full canvas that owns an offscreen 32-bit image.
class TImageCanvas : public TCanvas {
 public:
  TImageCanvas(int width, int height);
  ~TImageCanvas() override;
  // The image with everything drawn so far.
  cairo_surface_t* Surface() const {
    FlushFills();
    return FSurface.get();
  }
  int Width() const;
  int Height() const;
  // 0x00RRGGBB of one pixel (alpha dropped).
  uint32_t PixelRGB(int x, int y) const;
  // The same pixel as a TColor (0x00BBGGRR).
  TColor PixelColor(int x, int y) const;

 private:
  TCairoSurfacePtr FSurface;
  TCairoPtr FContext;
};
