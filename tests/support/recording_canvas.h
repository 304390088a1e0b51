// Canvases for drawer tests that draw nothing: they log every operation
// with the pen, brush and font in force, and answer text extents that the
// test chooses.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "lcl/graphics/canvas.h"

// State in force, formatted: colours as 6-digit 0xBBGGRR hex of TColor.
std::string DescribePen(const TPen& pen);
std::string DescribeBrush(const TBrush& brush);

template <typename TBase>
class TRecordingCanvasOf : public TBase {
 public:
  std::vector<std::string> Ops;

  void MoveTo(int x, int y) override { Log("MoveTo", x, y); }
  void LineTo(int x, int y) override { Log("LineTo", x, y); }
  void Line(int x1, int y1, int x2, int y2) override { Log("Line", x1, y1, x2, y2); }
  void Rectangle(int x1, int y1, int x2, int y2) override {
    Ops.push_back(Call("Rectangle", {x1, y1, x2, y2}) + " " + DescribePen(this->Pen) + " " +
                  DescribeBrush(this->Brush));
  }
  void FillRect(const TRect& r) override {
    Ops.push_back(Call("FillRect", {r.Left, r.Top, r.Right, r.Bottom}) + " " + DescribeBrush(this->Brush));
  }
  void TextOut(int x, int y, const TUtf8Text& text) override {
    Ops.push_back(Call("TextOut", {x, y}) + " \"" + text.str() + "\"" + FontSuffix() + " " +
                  DescribeBrush(this->Brush));
  }

 protected:
  template <typename... Args>
  void Log(const char* name, Args... args) {
    Ops.push_back(Call(name, {args...}) + " " + DescribePen(this->Pen));
  }
  static std::string Call(const char* name, std::initializer_list<int> args) {
    std::string s = std::string(name) + "(";
    bool first = true;
    for (int a : args) {
      s += (first ? "" : ",") + std::to_string(a);
      first = false;
    }
    return s + ")";
  }
  virtual std::string FontSuffix() const { return ""; }
};

// Only a basic canvas: no font, no measuring, no bitmaps.
class TRecordingBasicCanvas : public TRecordingCanvasOf<TFPCustomCanvas> {};

class TRecordingCanvas : public TRecordingCanvasOf<TCanvas> {
 public:
  // Extent answered for texts without an entry in Extents.
  TSize DefaultExtent{16, 17};
  std::map<std::string, TSize> Extents;
  // How often each text was measured.
  std::map<std::string, int> Measured;

  TSize TextExtent(const TUtf8Text& text) override;
  void Draw(int x, int y, const TBitmap* bitmap) override;

 protected:
  std::string FontSuffix() const override;
};
