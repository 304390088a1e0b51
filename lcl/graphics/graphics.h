// Colours, fonts and bitmaps.
#pragma once
#include <cairo.h>
#include <pango/pango.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "lcl/port/themecolor.h"
#include "lcl/support/ownedhandle.h"

constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clNavy = 0x800000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clDefault = 0x20000000;

constexpr TColor SYS_COLOR_BASE = static_cast<TColor>(0x80000000u);
constexpr TColor clScrollBar = SYS_COLOR_BASE + 0;
constexpr TColor clBackground = SYS_COLOR_BASE + 1;
constexpr TColor clActiveCaption = SYS_COLOR_BASE + 2;
constexpr TColor clInactiveCaption = SYS_COLOR_BASE + 3;
constexpr TColor clMenu = SYS_COLOR_BASE + 4;
constexpr TColor clWindow = SYS_COLOR_BASE + 5;
constexpr TColor clWindowFrame = SYS_COLOR_BASE + 6;
constexpr TColor clMenuText = SYS_COLOR_BASE + 7;
constexpr TColor clWindowText = SYS_COLOR_BASE + 8;
constexpr TColor clCaptionText = SYS_COLOR_BASE + 9;
constexpr TColor clActiveBorder = SYS_COLOR_BASE + 10;
constexpr TColor clInactiveBorder = SYS_COLOR_BASE + 11;
constexpr TColor clAppWorkspace = SYS_COLOR_BASE + 12;
constexpr TColor clHighlight = SYS_COLOR_BASE + 13;
constexpr TColor clHighlightText = SYS_COLOR_BASE + 14;
constexpr TColor clBtnFace = SYS_COLOR_BASE + 15;
constexpr TColor clBtnShadow = SYS_COLOR_BASE + 16;
constexpr TColor clGrayText = SYS_COLOR_BASE + 17;
constexpr TColor clBtnText = SYS_COLOR_BASE + 18;
constexpr TColor clInactiveCaptionText = SYS_COLOR_BASE + 19;
constexpr TColor clBtnHighlight = SYS_COLOR_BASE + 20;
constexpr TColor cl3DDkShadow = SYS_COLOR_BASE + 21;
constexpr TColor cl3DLight = SYS_COLOR_BASE + 22;
constexpr TColor clInfoText = SYS_COLOR_BASE + 23;
constexpr TColor clInfoBk = SYS_COLOR_BASE + 24;
constexpr TColor clHotLight = SYS_COLOR_BASE + 26;
constexpr TColor clGradientActiveCaption = SYS_COLOR_BASE + 27;
constexpr TColor clGradientInactiveCaption = SYS_COLOR_BASE + 28;
constexpr TColor clMenuHighlight = SYS_COLOR_BASE + 29;
constexpr TColor clMenuBar = SYS_COLOR_BASE + 30;
constexpr TColor clForm = SYS_COLOR_BASE + 31;

struct TSystemColorInfo {
  // The colour the library stands in when no theme answers. The common
  // drawer paints with these same colours.
  TColor Fallback;
  TThemeColor Theme;
};

// One row per system colour, by index (25 has no colour: black).
constexpr std::array<TSystemColorInfo, 32> SYSTEM_COLORS{{
    {0xC8D0D4, TThemeColor::ActiveBackground},    // clScrollBar
    {0x984E00, TThemeColor::Background},          // clBackground
    {0xE35400, TThemeColor::SelectedBackground},  // clActiveCaption
    {0xDF967A, TThemeColor::DisabledBackground},  // clInactiveCaption
    {0xFFFFFF, TThemeColor::Background},          // clMenu
    {0xFFFFFF, TThemeColor::Base},                // clWindow
    {0x000000, TThemeColor::Foreground},          // clWindowFrame
    {0x000000, TThemeColor::Foreground},          // clMenuText
    {0x000000, TThemeColor::Text},                // clWindowText
    {0xFFFFFF, TThemeColor::SelectedForeground},  // clCaptionText
    {0xC8D0D4, TThemeColor::Background},          // clActiveBorder
    {0xC8D0D4, TThemeColor::Background},          // clInactiveBorder
    {0x808080, TThemeColor::Mid},                 // clAppWorkspace
    {0xC56A31, TThemeColor::SelectedBackground},  // clHighlight
    {0xFFFFFF, TThemeColor::SelectedForeground},  // clHighlightText
    {0xD8E9EC, TThemeColor::Background},          // clBtnFace
    {0x99A8AC, TThemeColor::Shadow},              // clBtnShadow
    {0x99A8AC, TThemeColor::DisabledText},        // clGrayText
    {0x000000, TThemeColor::Foreground},          // clBtnText
    {0xF8E4D8, TThemeColor::DisabledForeground},  // clInactiveCaptionText
    {0xFFFFFF, TThemeColor::Light},               // clBtnHighlight
    {0x646F71, TThemeColor::DarkShadow},          // cl3DDkShadow
    {0xE2EFF1, TThemeColor::HoverBackground},     // cl3DLight
    {0x000000, TThemeColor::TooltipText},         // clInfoText
    {0xE1FFFF, TThemeColor::TooltipBackground},   // clInfoBk
    {0x000000, TThemeColor::Unthemed},            // (unused)
    {0x800000, TThemeColor::SelectedBase},        // clHotLight
    {0xFF953D, TThemeColor::SelectedBackground},  // clGradientActiveCaption
    {0xEBB99D, TThemeColor::DisabledBackground},  // clGradientInactiveCaption
    {0xC56A31, TThemeColor::SelectedBackground},  // clMenuHighlight
    {0xD8E9EC, TThemeColor::Background},          // clMenuBar
    {0xD8E9EC, TThemeColor::Background},          // clForm
}};

// The fallback of a system colour (clBtnFace and the like).
constexpr TColor FallbackColor(TColor systemColor) {
  return SYSTEM_COLORS[static_cast<size_t>(systemColor - SYS_COLOR_BASE)].Fallback;
}

inline bool IsSystemColor(TColor c) { return (static_cast<uint32_t>(c) & 0x80000000u) != 0; }
inline uint8_t Red(TColor c) { return static_cast<uint8_t>(c & 0xFF); }
inline uint8_t Green(TColor c) { return static_cast<uint8_t>((c >> 8) & 0xFF); }
inline uint8_t Blue(TColor c) { return static_cast<uint8_t>((c >> 16) & 0xFF); }
inline TColor RGBToColor(uint8_t r, uint8_t g, uint8_t b) { return r | (g << 8) | (b << 16); }

// Resolves a system colour to the RGB value the toolkit's theme gives it;
// plain RGB values come back unchanged.
TColor ColorToRGB(TColor c);

// The same colour with four 16-bit channels.
struct TFPColor {
  uint16_t Red = 0;
  uint16_t Green = 0;
  uint16_t Blue = 0;
  uint16_t Alpha = 0;
  bool operator==(const TFPColor&) const = default;
};

constexpr TFPColor colWhite{0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
constexpr TFPColor colGray{0x8000, 0x8000, 0x8000, 0xFFFF};
constexpr TFPColor colBlack{0, 0, 0, 0xFFFF};

// Each 8-bit channel times 257, alpha opaque.
TFPColor TColorToFPColor(TColor c);
// Each 16-bit channel's high byte.
TColor FPColorToTColor(const TFPColor& c);

using TFontStyles = uint32_t;
constexpr TFontStyles fsBold = 1;
constexpr TFontStyles fsItalic = 2;
constexpr TFontStyles fsUnderline = 4;
constexpr TFontStyles fsStrikeOut = 8;

class TFont {
 public:
  TFont();
  TFont(const TFont& other);
  TFont& operator=(const TFont& other);

  // Copies every attribute.
  void Assign(const TFont& source);

  std::string Name;          // family; empty means the theme's default family
  int Size = 0;              // points; 0 means the theme's default size
  TColor Color = clDefault;  // clDefault paints in the theme's text colour
  TFontStyles Style = 0;

  // A description for Pango built from the attributes; the caller owns it.
  PangoFontDescription* CreateDescription() const;
  // The text colour with clDefault resolved.
  TColor ResolvedColor() const;
  bool SameAs(const TFont& other) const;
};

// 32 bits per pixel with alpha; the pixels live in a cairo image surface.
class TBitmap {
 public:
  TBitmap();
  ~TBitmap();
  TBitmap(const TBitmap&) = delete;
  TBitmap& operator=(const TBitmap&) = delete;

  bool Empty() const { return Width() == 0 || Height() == 0; }
  int Width() const;
  int Height() const;
  // Clears the image to transparent at the new size.
  void SetSize(int w, int h);
  // Copies the image of `source` (null clears this bitmap).
  void Assign(const TBitmap* source);
  // Loads an embedded PNG image by name; throws when there is none.
  void LoadFromResourceName(const std::string& name);
  // Copies a straight-alpha ARGB pixel array (0xAARRGGBB, row-major).
  void LoadFromPixels(int w, int h, const uint32_t* argb);
  // Straight-alpha 0xAARRGGBB of one pixel.
  uint32_t GetPixel(int x, int y) const;

  cairo_surface_t* Surface() const { return FSurface.get(); }

 private:
  TCairoSurfacePtr FSurface;
};
