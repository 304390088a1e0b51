// Draws the embedded images of the program (dialog icons and button glyphs)
// as 8-bit RGBA PNG files. Not part of the normal build; run it by hand when
// an image changes and commit the PNGs:
//
//   g++ -std=c++20 -O1 tools/drawimages.cpp $(pkg-config --cflags --libs cairo) -o /tmp/drawimages
//   /tmp/drawimages resources
//
// (or build it with tools/CMakeLists.txt). Shapes are laid on the pixel grid
// so straight edges stay sharp at the images' own small sizes.
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

struct Rgb {
  double r, g, b;
};

constexpr Rgb kAmber{0.98, 0.76, 0.10};
constexpr Rgb kAmberEdge{0.62, 0.42, 0.00};
constexpr Rgb kRed{0.83, 0.13, 0.13};
constexpr Rgb kRedEdge{0.55, 0.05, 0.05};
constexpr Rgb kBlue{0.16, 0.42, 0.80};
constexpr Rgb kBlueEdge{0.07, 0.25, 0.55};
constexpr Rgb kTeal{0.10, 0.55, 0.62};
constexpr Rgb kTealEdge{0.03, 0.35, 0.40};
constexpr Rgb kGreen{0.15, 0.62, 0.18};
constexpr Rgb kGreenEdge{0.05, 0.40, 0.08};
constexpr Rgb kGrey{0.45, 0.47, 0.50};
constexpr Rgb kGreyEdge{0.25, 0.27, 0.30};
constexpr Rgb kPurple{0.50, 0.25, 0.70};
constexpr Rgb kPurpleEdge{0.30, 0.10, 0.45};
constexpr Rgb kWhite{1.0, 1.0, 1.0};
constexpr Rgb kInk{0.08, 0.08, 0.08};

void Color(cairo_t* cr, const Rgb& c) { cairo_set_source_rgb(cr, c.r, c.g, c.b); }

void FillAndStroke(cairo_t* cr, const Rgb& fill, const Rgb& edge, double lineWidth) {
  Color(cr, fill);
  cairo_fill_preserve(cr);
  Color(cr, edge);
  cairo_set_line_width(cr, lineWidth);
  cairo_stroke(cr);
}

void Disc(cairo_t* cr, double cx, double cy, double radius, const Rgb& fill, const Rgb& edge) {
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
  FillAndStroke(cr, fill, edge, 1.0);
}

// A thick stroke with round ends, the basic stroke of every glyph.
void Stroke(cairo_t* cr, const Rgb& c, double width, const std::vector<std::pair<double, double>>& pts) {
  cairo_new_path(cr);
  cairo_move_to(cr, pts[0].first, pts[0].second);
  for (size_t i = 1; i < pts.size(); ++i) cairo_line_to(cr, pts[i].first, pts[i].second);
  Color(cr, c);
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

void Dot(cairo_t* cr, const Rgb& c, double cx, double cy, double radius) {
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
  Color(cr, c);
  cairo_fill(cr);
}

// A question mark inside a box of the given size, centred at (cx, cy).
void QuestionMark(cairo_t* cr, const Rgb& c, double cx, double cy, double size, double width) {
  const double r = size * 0.22;
  const double top = cy - size * 0.5 + r + width * 0.5;
  cairo_new_path(cr);
  cairo_arc(cr, cx, top, r, M_PI * 1.05, M_PI * 2.35);
  cairo_line_to(cr, cx, cy + size * 0.12);
  Color(cr, c);
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
  Dot(cr, c, cx, cy + size * 0.5 - width * 0.6, width * 0.62);
}

// ---- 32 x 32 dialog icons ----

void DialogWarning(cairo_t* cr) {
  cairo_new_path(cr);
  cairo_move_to(cr, 16, 2.5);
  cairo_line_to(cr, 30, 28.5);
  cairo_line_to(cr, 2, 28.5);
  cairo_close_path(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  FillAndStroke(cr, kAmber, kAmberEdge, 1.5);
  cairo_new_path(cr);
  cairo_rectangle(cr, 14.5, 10, 3, 10);
  Color(cr, kInk);
  cairo_fill(cr);
  cairo_rectangle(cr, 14.5, 22, 3, 3);
  cairo_fill(cr);
}

void DialogError(cairo_t* cr) {
  Disc(cr, 16, 16, 14.5, kRed, kRedEdge);
  Stroke(cr, kWhite, 3.5, {{10.5, 10.5}, {21.5, 21.5}});
  Stroke(cr, kWhite, 3.5, {{21.5, 10.5}, {10.5, 21.5}});
}

void DialogInformation(cairo_t* cr) {
  Disc(cr, 16, 16, 14.5, kBlue, kBlueEdge);
  cairo_new_path(cr);
  Color(cr, kWhite);
  cairo_rectangle(cr, 14.5, 13, 4, 11);  // stem
  cairo_rectangle(cr, 12.5, 13, 2, 2);   // serif at the top left
  cairo_rectangle(cr, 12.5, 23, 8, 2);   // foot
  cairo_fill(cr);
  Dot(cr, kWhite, 16.5, 9, 2.2);
}

void DialogConfirmation(cairo_t* cr) {
  Disc(cr, 16, 16, 14.5, kTeal, kTealEdge);
  QuestionMark(cr, kWhite, 16, 16, 19, 3.4);
}

// ---- 16 x 16 button glyphs ----

void CheckMark(cairo_t* cr, const Rgb& c, double dx, double dy, double width) {
  Stroke(cr, c, width, {{2.5 + dx, 8.5 + dy}, {6 + dx, 12 + dy}, {13.5 + dx, 3.5 + dy}});
}

void Cross(cairo_t* cr, const Rgb& c, double from, double to, double width) {
  Stroke(cr, c, width, {{from, from}, {to, to}});
  Stroke(cr, c, width, {{to, from}, {from, to}});
}

void BtnOK(cairo_t* cr) { CheckMark(cr, kGreen, 0, 0.5, 2.6); }

void BtnCancel(cairo_t* cr) { Cross(cr, kRed, 3.5, 12.5, 2.6); }

void BtnHelp(cairo_t* cr) {
  Disc(cr, 8, 8, 7, kBlue, kBlueEdge);
  QuestionMark(cr, kWhite, 8, 8, 10, 1.8);
}

void BtnYes(cairo_t* cr) {
  Disc(cr, 8, 8, 7, kGreen, kGreenEdge);
  Stroke(cr, kWhite, 1.8, {{4.5, 8}, {7, 10.5}, {11.5, 5.5}});
}

void BtnNo(cairo_t* cr) {
  Disc(cr, 8, 8, 7, kRed, kRedEdge);
  Cross(cr, kWhite, 5.5, 10.5, 1.8);
}

void BtnClose(cairo_t* cr) {
  // A small window with a close cross under its title bar.
  cairo_new_path(cr);
  cairo_rectangle(cr, 1.5, 1.5, 13, 13);
  FillAndStroke(cr, kWhite, kGreyEdge, 1.0);
  cairo_rectangle(cr, 2, 2, 12, 3);
  Color(cr, kGrey);
  cairo_fill(cr);
  Stroke(cr, kRed, 2.0, {{5, 7}, {11, 13}});
  Stroke(cr, kRed, 2.0, {{11, 7}, {5, 13}});
}

void BtnAbort(cairo_t* cr) {
  // A stop sign: red octagon with a white bar.
  const double c = 8, r = 7.2;
  cairo_new_path(cr);
  for (int i = 0; i < 8; ++i) {
    const double a = M_PI / 8 + i * M_PI / 4;
    cairo_line_to(cr, c + r * std::cos(a), c + r * std::sin(a));
  }
  cairo_close_path(cr);
  FillAndStroke(cr, kRed, kRedEdge, 1.0);
  cairo_new_path(cr);
  cairo_rectangle(cr, 4, 7, 8, 2);
  Color(cr, kWhite);
  cairo_fill(cr);
}

void BtnRetry(cairo_t* cr) {
  // A circular arrow turning clockwise, its head at the end of the turn.
  const double cx = 8, cy = 8.5, r = 5, start = -M_PI * 0.3, end = M_PI * 1.25;
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, r, start, end);
  Color(cr, kGreen);
  cairo_set_line_width(cr, 2.2);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  cairo_stroke(cr);
  const double ex = cx + r * std::cos(end), ey = cy + r * std::sin(end);
  const double tx = -std::sin(end), ty = std::cos(end);  // clockwise tangent
  const double nx = std::cos(end), ny = std::sin(end);   // outward normal
  cairo_new_path(cr);
  cairo_move_to(cr, ex + tx * 4, ey + ty * 4);
  cairo_line_to(cr, ex + nx * 3.2, ey + ny * 3.2);
  cairo_line_to(cr, ex - nx * 3.2, ey - ny * 3.2);
  cairo_close_path(cr);
  cairo_fill(cr);
}

void BtnIgnore(cairo_t* cr) {
  // An arrow hopping over an obstacle.
  cairo_new_path(cr);
  cairo_rectangle(cr, 6.5, 10.5, 3, 4);
  FillAndStroke(cr, kGrey, kGreyEdge, 1.0);
  cairo_new_path(cr);
  cairo_move_to(cr, 1.5, 13.5);
  cairo_curve_to(cr, 2.5, 3, 11, 2.5, 12.5, 10);
  Color(cr, kBlue);
  cairo_set_line_width(cr, 1.8);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, 9.5, 10);
  cairo_line_to(cr, 15.5, 10);
  cairo_line_to(cr, 12.8, 14.8);
  cairo_close_path(cr);
  Color(cr, kBlue);
  cairo_fill(cr);
}

void BtnAll(cairo_t* cr) {
  // Two check marks: every item confirmed.
  Stroke(cr, kGreenEdge, 1.8, {{0.8, 8.5}, {3.8, 11.5}, {9.5, 3.5}});
  Stroke(cr, kGreen, 2.2, {{5.5, 9.5}, {8.5, 12.5}, {15, 4}});
}

void DesignCDButton1(cairo_t* cr) {
  // A purple tile with a white exit arrow, unlike every kind glyph.
  cairo_new_path(cr);
  cairo_rectangle(cr, 1.5, 1.5, 13, 13);
  FillAndStroke(cr, kPurple, kPurpleEdge, 1.0);
  Stroke(cr, kWhite, 1.8, {{4, 8}, {11, 8}});
  Stroke(cr, kWhite, 1.8, {{8.5, 5}, {11.5, 8}, {8.5, 11}});
}

struct Image {
  const char* name;
  int size;
  std::function<void(cairo_t*)> draw;
};

bool Write(const std::string& dir, const Image& image) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.size, image.size);
  cairo_t* cr = cairo_create(surface);
  image.draw(cr);
  cairo_destroy(cr);
  const std::string path = dir + "/" + image.name + ".png";
  const cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) {
    std::fprintf(stderr, "%s: %s\n", path.c_str(), cairo_status_to_string(status));
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string dir = argc > 1 ? argv[1] : "resources";
  const std::vector<Image> images = {
      {"dialog_warning", 32, DialogWarning},
      {"dialog_error", 32, DialogError},
      {"dialog_information", 32, DialogInformation},
      {"dialog_confirmation", 32, DialogConfirmation},
      {"btn_ok", 16, BtnOK},
      {"btn_cancel", 16, BtnCancel},
      {"btn_help", 16, BtnHelp},
      {"btn_yes", 16, BtnYes},
      {"btn_no", 16, BtnNo},
      {"btn_close", 16, BtnClose},
      {"btn_abort", 16, BtnAbort},
      {"btn_retry", 16, BtnRetry},
      {"btn_ignore", 16, BtnIgnore},
      {"btn_all", 16, BtnAll},
      {"design_cdbutton1", 16, DesignCDButton1},
  };
  bool ok = true;
  for (const Image& image : images) ok = Write(dir, image) && ok;
  return ok ? 0 : 1;
}
