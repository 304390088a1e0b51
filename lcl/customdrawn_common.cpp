// The common drawer: flat Windows-2000-like controls in fixed colours.
#include "lcl/customdrawn_common.h"

#include <algorithm>
#include <array>
#include <initializer_list>

#include "lcl/components/screen.h"
#include "lcl/support/sysutils.h"

namespace {

// The drawer's own colours, in the field order of TCDColorPalette: the
// library's fallback for the system colour each field mirrors.
constexpr std::array<TColor, TCDColorPalette::FieldCount> COMMON_FALLBACK_PALETTE = [] {
  // Built during compilation, so FallbackColor and SystemColorOfPaletteField must stay usable in
  // constant expressions. The braces zero the array first, which a constexpr lambda needs under
  // older language rules.
  std::array<TColor, TCDColorPalette::FieldCount> palette{};
  for (int field = 0; field < TCDColorPalette::FieldCount; ++field)
    palette[field] = FallbackColor(SystemColorOfPaletteField(field));
  return palette;
}();

// One entry of the measure table. GetMeasures searches it by Id from the front, so with a
// duplicate Id the first entry wins.
struct TMeasure {
  int Id;
  int Value;
};

// Fixed measures; the DPI-dependent ones are computed in GetMeasures.
constexpr std::array<TMeasure, 20> COMMON_MEASURES{{
    {TCDEDIT_LEFT_TEXT_SPACING, 6},
    {TCDEDIT_RIGHT_TEXT_SPACING, 3},
    {TCDEDIT_TOP_TEXT_SPACING, 3},
    {TCDEDIT_BOTTOM_TEXT_SPACING, 3},
    {TCDRADIOBUTTON_CIRCLE_HEIGHT, 15},
    {TCDSCROLLBAR_BUTTON_WIDTH, 17},
    {TCDSCROLLBAR_LEFT_SPACING, 17},
    {TCDSCROLLBAR_RIGHT_SPACING, 17},
    {TCDSCROLLBAR_LEFT_BUTTON_POS, 0},
    {TCDSCROLLBAR_RIGHT_BUTTON_POS, -17},
    {TCDTRACKBAR_LEFT_SPACING, 9},
    {TCDTRACKBAR_RIGHT_SPACING, 9},
    {TCDTRACKBAR_TOP_SPACING, 5},
    {TCDLISTVIEW_COLUMN_LEFT_SPACING, 10},
    {TCDLISTVIEW_COLUMN_RIGHT_SPACING, 10},
    {TCDLISTVIEW_COLUMN_TEXT_LEFT_SPACING, 5},
    {TCDLISTVIEW_LINE_TOP_SPACING, 3},
    {TCDLISTVIEW_LINE_BOTTOM_SPACING, 3},
    {TCDCTABCONTROL_CLOSE_TAB_BUTTON_WIDTH, 10},
    {TCDCTABCONTROL_CLOSE_TAB_BUTTON_EXTRA_SPACING, 10},
}};

// Sizes at 96 dots per inch that grow on finer screens.
constexpr int CHECKBOX_SQUARE_HEIGHT = 15;
// These pass through DPIAdjustment in GetMeasures; code that needs the size should ask
// GetMeasures, not read the constant, or it will not match what is painted on a fine screen.
constexpr int TRACKBAR_FRAME_HEIGHT = 17;
constexpr int EXPANDER_ARROW_SIZE = 9;
constexpr int TEXTVIEW_TEXT_SPACING = 4;
constexpr int TEXTVIEW_SCROLLBAR_WIDTH = 12;
// Up to this resolution DPIAdjustment keeps sizes as they are.
constexpr int DPI_ADJUSTMENT_BASE = 125;

// Searched in order by GetColor. An id that is not listed comes back as clBlack.
constexpr std::array<std::pair<int, TColor>, 5> COMMON_COLORS{{
    {TCDEDIT_BACKGROUND_COLOR, clWhite},
    {TCDEDIT_TEXT_COLOR, clBlack},
    {TCDEDIT_SELECTED_BACKGROUND_COLOR, clBlue},
    {TCDEDIT_SELECTED_TEXT_COLOR, clWhite},
    {TCDBUTTON_DEFAULT_COLOR, 0xF1F5F5},
}};

// Extra height of an edit over its text line, and the tab control's inset.
constexpr int EDIT_PREFERRED_EXTRA_HEIGHT = 8;
// Also the gap between an expander's arrow and its caption, so a change here moves both controls
// and their preferred widths.
constexpr int CHECKBOX_CAPTION_SPACING = 6;
constexpr int TAB_HEIGHT_EXTRA = 10;
// Taken off all four sides of a tab control's client area; the top side loses the tab row as well.
constexpr int TAB_CLIENT_INSET = 2;

// A point of a frame: X + WMul*W + DX, Y + HMul*H + DY.
struct TFramePoint {
  // The multipliers pick the near edge (0) or the far edge (1) and the offsets move from there. In
  // a frame 20 wide at X = 0, WMul 1 with DX -1 gives 19, the last column inside it.
  int WMul, DX, HMul, DY;
};
// Three points make two joined strokes, enough for one L-shaped half of a frame: two edges and the
// corner they share.
struct TFramePolyline {
  TColor Color;
  std::array<TFramePoint, 3> Points;
};
using TFrame = std::array<TFramePolyline, 4>;

// The light lines form the left and top edges, the dark ones the bottom and right. The entries are
// painted in order, so where two lines meet at a corner the later one shows.
constexpr TFrame RAISED_FRAME{{
    {WIN2000_FRAME_WHITE, {{{0, 0, 1, -1}, {0, 0, 0, 0}, {1, -1, 0, 0}}}},
    {WIN2000_FRAME_LIGHT_GRAY, {{{0, 1, 1, -2}, {0, 1, 0, 1}, {1, -1, 0, 1}}}},
    {WIN2000_FRAME_DARK_GRAY, {{{0, 0, 1, -1}, {1, -1, 1, -1}, {1, -1, 0, 0}}}},
    {WIN2000_FRAME_GRAY, {{{0, 1, 1, -2}, {1, -2, 1, -2}, {1, -2, 0, -1}}}},
}};
// The shades of the raised frame change sides: dark at the left and top, light at the bottom and
// right, which makes the inside look lower than its surroundings.
constexpr TFrame SUNKEN_FRAME{{
    {WIN2000_FRAME_GRAY, {{{0, 0, 1, -1}, {0, 0, 0, 0}, {1, -1, 0, 0}}}},
    {WIN2000_FRAME_DARK_GRAY, {{{0, 1, 1, -2}, {0, 1, 0, 1}, {1, -2, 0, 1}}}},
    {WIN2000_FRAME_LIGHT_GRAY, {{{0, 1, 1, -2}, {1, -2, 1, -2}, {1, -2, 0, 0}}}},
    {WIN2000_FRAME_WHITE, {{{0, 1, 1, -1}, {1, -1, 1, -1}, {1, -1, 0, 0}}}},
}};
// One line thick where the other two frames have an outer and an inner line.
constexpr std::array<TFramePolyline, 2> SHALLOW_SUNKEN_FRAME{{
    {WIN2000_FRAME_GRAY, {{{0, 0, 1, 0}, {0, 0, 0, 0}, {1, 0, 0, 0}}}},
    {WIN2000_FRAME_WHITE, {{{0, 0, 1, -1}, {1, -1, 1, -1}, {1, -1, 0, -1}}}},
}};

// Scales a frame table to ASize, places it at ADestPos and strokes it in table order. It changes
// only the pen and its position; the brush plays no part, so the inside of the frame keeps what
// was painted there.
template <size_t N>
void DrawPolylines(TFPCustomCanvas& ADest, TPoint ADestPos, TSize ASize, const std::array<TFramePolyline, N>& lines) {
  // Callers such as DrawCheckBoxSquare and DrawTextView arrive with a clear pen from filling their
  // background; without this the frame would not show.
  ADest.Pen.Style = psSolid;
  auto at = [&](const TFramePoint& p) {
    return TPoint{ADestPos.X + p.WMul * ASize.cx + p.DX, ADestPos.Y + p.HMul * ASize.cy + p.DY};
  };
  for (const TFramePolyline& line : lines) {
    ADest.Pen.SetColor(line.Color);
    const TPoint a = at(line.Points[0]), b = at(line.Points[1]), c = at(line.Points[2]);
    ADest.MoveTo(a.X, a.Y);
    ADest.LineTo(b.X, b.Y);
    ADest.LineTo(c.X, c.Y);
  }
}

// The two colour pairs of a button's bevel: raised, and swapped when held down.
struct TButtonBevelColors {
  // The outer colours are TFPColor and go through SetFPColor, the inner ones are TColor and go
  // through SetColor. Mind the type when changing an entry.
  TFPColor OuterTopLeft;
  TFPColor OuterBottomRight;
  TColor InnerBottomRight;
  TColor InnerTopLeft;
};
constexpr TButtonBevelColors RAISED_BUTTON_BEVEL{colWhite, colGray, WIN2000_FRAME_GRAY, WIN2000_FRAME_LIGHT_GRAY};
constexpr TButtonBevelColors SUNKEN_BUTTON_BEVEL{colGray, colWhite, WIN2000_FRAME_LIGHT_GRAY, WIN2000_FRAME_GRAY};
constexpr TFPColor BUTTON_FACE_OUTLINE = colWhite;

// Button content metrics.
constexpr int BUTTON_CONTENT_MIN_OFFSET = 5;
constexpr int BUTTON_GLYPH_CAPTION_SPACING = 5;
// Added when painting, not in LayoutButtonContent. GetTextBounds adds it too, so that the reported
// bounds follow the caption.
constexpr int BUTTON_PRESSED_OFFSET = 1;
constexpr int BUTTON_FOCUS_INSET = 3;
// Taken from the full width and height, so it covers the inset on the near side plus the margin on
// the far side. On a button 75 wide the mark runs from 3 to 3 + 75 - 7 = 71.
constexpr int BUTTON_FOCUS_SHRINK = 7;
constexpr TColor BUTTON_DISABLED_TEXT_SHADOW = 0xFFFFFF;
constexpr int BUTTON_DISABLED_SHADOW_OFFSET = 1;

// Turns a missing font into an exception before any text is measured. The reference points into
// the state, so it is valid only as long as the state's font is.
const TFont& RequireFont(const TCDControlStateEx& AStateEx) {
  if (AStateEx.Font == nullptr) throw EInvalidOperation("A custom-drawn control was painted without a font");
  return *AStateEx.Font;
}

// A button without a picture must still supply a bitmap, an empty one. Null throws here; emptiness
// is tested later by the layout and width code.
const TBitmap& RequireGlyph(const TCDButtonStateEx& AStateEx) {
  if (AStateEx.Glyph == nullptr) throw EInvalidOperation("A custom-drawn button was painted without a glyph bitmap");
  return *AStateEx.Glyph;
}

// Where a check box's caption starts, beside its square and centred on it.
TPoint CheckBoxCaptionPos(TCanvas& ADest, TSize ASize, int ASquare, const TCDControlStateEx& AStateEx) {
  // The font stays on the canvas after the return. DrawCheckBox and GetTextBounds rely on that
  // when they measure the caption next.
  ADest.Font.Assign(RequireFont(AStateEx));
  // With a square of 15, a control 25 high and text 13 high, the caption starts at X = 15 + 6 = 21
  // and Y = (25 - 13) / 2 = 6.
  return TPoint{ASquare + CHECKBOX_CAPTION_SPACING, (ASize.cy - ADest.TextHeight(AStateEx.Caption)) / 2};
}

}  // namespace

// Palette must already point to a palette object. Each field is reached through its member
// pointer, so Fields and COMMON_FALLBACK_PALETTE have to keep the same order.
void TCDDrawerCommon::LoadFallbackPaletteColors() {
  for (int i = 0; i < TCDColorPalette::FieldCount; ++i)
    (*Palette).*TCDColorPalette::Fields[i] = COMMON_FALLBACK_PALETTE[i];
}

// The sizes that depend on the screen are tried first, then the fixed table. An unknown id yields
// 0 and no error, so a forgotten entry shows up as a missing gap or size.
int TCDDrawerCommon::GetMeasures(int AMeasureID) {
  switch (AMeasureID) {
    case TCDCHECKBOX_SQUARE_HEIGHT: return DPIAdjustment(CHECKBOX_SQUARE_HEIGHT);
    // Halves the size after scaling, so it fits the square really drawn: 15 gives 7, and at 192
    // dots per inch 23 gives 11.
    case TCDCHECKBOX_SQUARE_HALF_HEIGHT: return GetMeasures(TCDCHECKBOX_SQUARE_HEIGHT) / 2;
    case TCDTRACKBAR_FRAME_HEIGHT: return DPIAdjustment(TRACKBAR_FRAME_HEIGHT);
    case TCDEXPANDER_ARROW_SIZE: return DPIAdjustment(EXPANDER_ARROW_SIZE);
    case TCDTEXTVIEW_TEXT_SPACING: return DPIAdjustment(TEXTVIEW_TEXT_SPACING);
    case TCDTEXTVIEW_SCROLLBAR_WIDTH: return DPIAdjustment(TEXTVIEW_SCROLLBAR_WIDTH);
    default: break;
  }
  for (const TMeasure& m : COMMON_MEASURES)
    if (m.Id == AMeasureID) return m.Value;
  return 0;
}

// Because the divisor is the threshold itself, sizes do not jump when a screen passes it: at 126
// dots per inch 15 becomes 15.12 and rounds back to 15.
int TCDDrawerCommon::DPIAdjustment(int ASize) const {
  const int dpi = Screen->PixelsPerInch();
  if (dpi <= DPI_ADJUSTMENT_BASE) return ASize;
  // The cast keeps the fraction for the rounding. At 192 dots per inch 17 becomes 26.112, so 26,
  // and 9 becomes 13.824, so 14.
  return RoundHalfToEven(static_cast<double>(ASize) * dpi / DPI_ADJUSTMENT_BASE);
}

int TCDDrawerCommon::GetMeasuresEx(TCanvas& ADest, int AMeasureID, TCDControlState, const TCDControlStateEx& AStateEx) {
  // Done before the id is looked at, so even an id that answers 0 needs a font in the state and
  // leaves that font on the canvas.
  ADest.Font.Assign(RequireFont(AStateEx));
  switch (AMeasureID) {
    case TCDCONTROL_CAPTION_WIDTH: return ADest.TextWidth(AStateEx.Caption);
    // A fixed string keeps the height the same for an empty caption and for one without accents or
    // descenders.
    case TCDCONTROL_CAPTION_HEIGHT: return ADest.TextHeight(CD_MEASURING_STRING);
    case TCDCTABCONTROL_TAB_HEIGHT: return ADest.TextHeight(CD_MEASURING_STRING) + TAB_HEIGHT_EXTRA;
    default: return 0;  // the other tab measures need a tab control's state, which no control here has
  }
}

void TCDDrawerCommon::CalculatePreferredSize(TCanvas& ADest, TCDControlID AControlId, TCDControlState AState,
                                             const TCDControlStateEx& AStateEx, int& PreferredWidth,
                                             int& PreferredHeight, bool) {
  // Both results are written on every call. A size still 0 at the end is one this drawer does not
  // work out, such as a button's height.
  PreferredWidth = 0;
  PreferredHeight = 0;
  switch (AControlId) {
    case cidEdit:
      PreferredHeight = GetMeasuresEx(ADest, TCDCONTROL_CAPTION_HEIGHT, AState, AStateEx) + EDIT_PREFERRED_EXTRA_HEIGHT;
      break;
    case cidButton:
      // The width needs the glyph, which only the button's own state carries. With another kind of
      // state both sizes stay 0.
      if (const auto* button = dynamic_cast<const TCDButtonStateEx*>(&AStateEx))
        PreferredWidth = ButtonContentWidth(ADest, *button) + 2 * BUTTON_CONTENT_MIN_OFFSET;
      break;
    case cidExpander:
      // The 2 extra pixels leave room for the focus rectangle, which reaches one pixel past the
      // caption on either side. With an arrow of 9 and text 40 wide the width is 9 + 40 + 6 + 2 =
      // 57.
      PreferredWidth = GetMeasures(TCDEXPANDER_ARROW_SIZE) +
                       GetMeasuresEx(ADest, TCDCONTROL_CAPTION_WIDTH, AState, AStateEx) + CHECKBOX_CAPTION_SPACING + 2;
      PreferredHeight = std::max(GetMeasures(TCDEXPANDER_ARROW_SIZE),
                                 GetMeasuresEx(ADest, TCDCONTROL_CAPTION_HEIGHT, AState, AStateEx));
      break;
    case cidCheckBox:
    case cidRadioButton:
      // Without AutoSize the width stays 0, while the height is still computed.
      if (AStateEx.AutoSize)
        PreferredWidth = GetMeasures(TCDCHECKBOX_SQUARE_HEIGHT) +
                         GetMeasuresEx(ADest, TCDCONTROL_CAPTION_WIDTH, AState, AStateEx) + CHECKBOX_CAPTION_SPACING;
      PreferredHeight = std::max(GetMeasures(TCDCHECKBOX_SQUARE_HEIGHT),
                                 GetMeasuresEx(ADest, TCDCONTROL_CAPTION_HEIGHT, AState, AStateEx));
      break;
    default: break;
  }
}

TColor TCDDrawerCommon::GetColor(int AColorID) {
  for (const auto& [id, color] : COMMON_COLORS)
    if (id == AColorID) return color;
  // An unknown id cannot be told from a colour that really is black, such as the edit's text.
  return clBlack;
}

TRect TCDDrawerCommon::GetClientArea(TCanvas& ADest, TSize ASize, TCDControlID AControlId, TCDControlState AState,
                                     const TCDControlStateEx& AStateEx) {
  // This path needs neither canvas nor font; only a tab control has its text measured.
  if (AControlId != cidCTabControl) return TRect{0, 0, ASize.cx, ASize.cy};
  // With text 13 high the top is 13 + 10 + 2 = 25, below the tab row.
  return TRect{TAB_CLIENT_INSET, GetMeasuresEx(ADest, TCDCTABCONTROL_TAB_HEIGHT, AState, AStateEx) + TAB_CLIENT_INSET,
               ASize.cx - TAB_CLIENT_INSET, ASize.cy - TAB_CLIENT_INSET};
}

void TCDDrawerCommon::DrawControl(TCanvas& ADest, TSize ASize, TCDControlState, const TCDControlStateEx& AStateEx) {
  ADest.Brush.Style = bsSolid;
  ADest.Brush.SetColor(AStateEx.RGBColor);
  ADest.FillRect(0, 0, ASize.cx, ASize.cy);
}

// Leaves the canvas with a dotted black pen and a clear brush; whoever paints next has to set both
// again.
void TCDDrawerCommon::DrawFocusRect(TFPCustomCanvas& ADest, TPoint ADestPos, TSize ASize) {
  // White under black dots, so the gaps of the dotted outline show white.
  ADest.Pen.SetFPColor(colWhite);
  ADest.Pen.Style = psSolid;
  // Rectangle also fills with the brush. A clear one keeps the caption or text already painted
  // inside the mark.
  ADest.Brush.Style = bsClear;
  ADest.Rectangle(ADestPos.X, ADestPos.Y, ADestPos.X + ASize.cx, ADestPos.Y + ASize.cy);
  ADest.Pen.SetFPColor(colBlack);
  ADest.Pen.Style = psDot;
  ADest.Rectangle(ADestPos.X, ADestPos.Y, ADestPos.X + ASize.cx, ADestPos.Y + ASize.cy);
}

void TCDDrawerCommon::DrawRaisedFrame(TCanvas& ADest, TPoint ADestPos, TSize ASize) {
  // The brush is still clear on return, so a caller that fills something afterwards must set it
  // solid again.
  ADest.Brush.Style = bsClear;
  DrawPolylines(ADest, ADestPos, ASize, RAISED_FRAME);
}

void TCDDrawerCommon::DrawSunkenFrame(TCanvas& ADest, TPoint ADestPos, TSize ASize) {
  DrawPolylines(ADest, ADestPos, ASize, SUNKEN_FRAME);
}

void TCDDrawerCommon::DrawShallowSunkenFrame(TCanvas& ADest, TPoint ADestPos, TSize ASize) {
  DrawPolylines(ADest, ADestPos, ASize, SHALLOW_SUNKEN_FRAME);
}

// ---------------------------------------------------------------------------
// Push button: bevel, then (when held down) the bevel again swapped or
// (when focused) the focus mark, then glyph and caption on a full canvas.

void TCDDrawerCommon::DrawButton(TFPCustomCanvas& ADest, TSize ASize, TCDControlState AState,
                                 const TCDButtonStateEx& AStateEx) {
  // Null when the destination is only a basic canvas. The button then gets its face and bevel and
  // nothing more.
  auto* canvas = dynamic_cast<TCanvas*>(&ADest);
  DrawButtonBevel(ADest, ASize, AStateEx.FPRGBColor, false);
  // A held button shows no focus mark, since the sunken bevel paints the face again and the mark
  // is drawn only in the other branch.
  if (Has(AState, csfSunken))
    DrawButtonBevel(ADest, ASize, AStateEx.FPRGBColor, true);
  else if (Has(AState, csfHasFocus) && canvas)
    DrawButtonFocusMark(ADest, ASize);
  if (canvas == nullptr) return;  // a basic canvas cannot measure text or draw bitmaps

  // Besides the positions, this puts the control's font on the canvas for DrawButtonCaption, and
  // it throws when font or glyph is null. It must therefore come before the two drawing steps.
  const TCDButtonContentLayout layout = LayoutButtonContent(*canvas, ASize, AStateEx);
  if (layout.HasGlyph) DrawButtonGlyph(*canvas, layout.GlyphPos, AState, *AStateEx.Glyph);
  DrawButtonCaption(*canvas, layout.CaptionPos, AState, AStateEx.Caption);
}

// Paints the whole face first and the edges over it, so a second call with the other ASunken value
// fully replaces the first. On a button of 75 by 25 the outer lines lie on column 74 and row 24,
// the inner ones on 73 and 23.
void TCDDrawerCommon::DrawButtonBevel(TFPCustomCanvas& ADest, TSize ASize, const TFPColor& AFace, bool ASunken) {
  const TButtonBevelColors& colors = ASunken ? SUNKEN_BUTTON_BEVEL : RAISED_BUTTON_BEVEL;
  const int right = ASize.cx - 1, bottom = ASize.cy - 1;
  ADest.Brush.Style = bsSolid;
  ADest.Brush.SetFPColor(AFace);
  ADest.Pen.SetFPColor(BUTTON_FACE_OUTLINE);
  ADest.Pen.Style = psSolid;
  ADest.Rectangle(0, 0, right, bottom);

  ADest.Pen.SetFPColor(colors.OuterTopLeft);
  ADest.Line(0, 0, right, 0);
  ADest.Line(0, 0, 0, bottom);
  ADest.Pen.SetFPColor(colors.OuterBottomRight);
  ADest.Line(0, bottom, right, bottom);
  // Ending at row -1 carries the stroke through row 0 even on a canvas that leaves out a line's
  // last point. Coming after the top line, it gives the top right corner the bottom right colour.
  ADest.Line(right, bottom, right, -1);
  ADest.Pen.SetColor(colors.InnerBottomRight);
  ADest.Line(1, bottom - 1, right - 1, bottom - 1);
  ADest.Line(right - 1, bottom - 1, right - 1, 0);
  ADest.Pen.SetColor(colors.InnerTopLeft);
  ADest.Line(1, 1, right - 1, 1);
  ADest.Line(1, 1, 1, bottom - 1);
}

// ---------------------------------------------------------------------------
// Scroll bar: the trough, the two arrow buttons and the thumb, where
// ScrollBarParts puts them; csfUpArrow and csfDownArrow hold a button down,
// csfSunken the thumb.

void TCDDrawerCommon::DrawScrollBar(TCanvas& ADest, TSize ASize, TCDControlState AState,
                                    const TCDPositionedCStateEx& AStateEx) {
  // All positions come from this one call, so the painted parts agree with any other code that
  // asks ScrollBarParts where they are.
  const TCDScrollBarParts parts = ScrollBarParts(ASize, AStateEx);
  ADest.Pen.Style = psClear;
  ADest.Brush.Style = bsSolid;
  // Scroll bars take their colours from Palette, unlike the frames and buttons, so the palette
  // must be loaded before one is painted.
  ADest.Brush.SetColor(Palette->ScrollBar);
  ADest.FillRect(parts.Trough);
  // The bar also counts as disabled when there is nothing to scroll: with Min 0, Max 100 and
  // PageSize 100 the arrows turn grey and no thumb is drawn.
  const bool enabled = Has(AState, csfEnabled) && AStateEx.Max - AStateEx.Min > AStateEx.PageSize;
  DrawScrollBarPart(ADest, parts.LessButton, Has(AState, csfUpArrow));
  DrawScrollBarArrow(ADest, parts.LessButton, true, enabled);
  DrawScrollBarPart(ADest, parts.MoreButton, Has(AState, csfDownArrow));
  DrawScrollBarArrow(ADest, parts.MoreButton, false, enabled);
  if (enabled) DrawScrollBarPart(ADest, parts.Thumb, Has(AState, csfSunken));
}

void TCDDrawerCommon::DrawScrollBarPart(TFPCustomCanvas& ADest, const TRect& APart, bool ASunken) {
  // Below two pixels there is no room for a light and a dark edge, so the part is left out.
  if (APart.Width() < 2 || APart.Height() < 2) return;
  ADest.Pen.Style = psClear;
  ADest.Brush.Style = bsSolid;
  ADest.Brush.SetColor(Palette->BtnFace);
  ADest.FillRect(APart);
  // A rectangle's right and bottom lie just outside it; one less gives the last column and row
  // that belong to the part.
  const int l = APart.Left, t = APart.Top, r = APart.Right - 1, b = APart.Bottom - 1;
  ADest.Pen.Style = psSolid;
  ADest.Pen.SetColor(ASunken ? Palette->BtnShadow : Palette->BtnHighlight);
  ADest.Line(l, t, r, t);
  ADest.Line(l, t, l, b);
  ADest.Pen.SetColor(ASunken ? Palette->BtnHighlight : Palette->Color3DDkShadow);
  // One past the corner, so that the corner pixel is covered even if the canvas omits a line's end
  // point.
  ADest.Line(l, b, r + 1, b);
  ADest.Line(r, t, r, b);
}

void TCDDrawerCommon::DrawScrollBarArrow(TFPCustomCanvas& ADest, const TRect& AButton, bool AUp, bool AEnabled) {
  // A quarter of the shorter side gives 4 rows in a button of 17 by 17. The minimum of 1 keeps a
  // mark in very small buttons.
  const int half = std::max(1, std::min(AButton.Width(), AButton.Height()) / 4);
  const int cx = AButton.Left + AButton.Width() / 2, cy = AButton.Top + AButton.Height() / 2;
  ADest.Pen.Style = psSolid;
  ADest.Pen.SetColor(AEnabled ? Palette->BtnText : Palette->GrayText);
  // A triangle of rows, each one pixel wider at both ends than the last.
  for (int row = 0; row < half; ++row) {
    // Rows run from the tip to the base, downwards for an up arrow and upwards for a down arrow.
    // In a 17 by 17 button at the origin the up arrow's tip is at y = 8 - 2 = 6, from x = 8 to 9,
    // and its base at y = 9, from 5 to 12.
    const int y = AUp ? cy - half / 2 + row : cy + half / 2 - row;
    ADest.Line(cx - row, y, cx + row + 1, y);
  }
}

void TCDDrawerCommon::DrawButtonFocusMark(TFPCustomCanvas& ADest, TSize ASize) {
  DrawFocusRect(ADest, TPoint{BUTTON_FOCUS_INSET, BUTTON_FOCUS_INSET},
                TSize{ASize.cx - BUTTON_FOCUS_SHRINK, ASize.cy - BUTTON_FOCUS_SHRINK});
}

// The glyph, the gap after it and the caption side by side.
int TCDDrawerCommon::ButtonContentWidth(TCanvas& ADest, const TCDButtonStateEx& AStateEx) {
  const TBitmap& glyph = RequireGlyph(AStateEx);
  ADest.Font.Assign(RequireFont(AStateEx));
  // The gap counts only when there is a glyph. A glyph 16 wide and a caption 40 wide give 16 + 5 +
  // 40 = 61, to which CalculatePreferredSize adds 10.
  const int glyphWidth = glyph.Empty() ? 0 : glyph.Width() + BUTTON_GLYPH_CAPTION_SPACING;
  return glyphWidth + ADest.TextWidth(AStateEx.Caption);
}

TCDButtonContentLayout TCDDrawerCommon::LayoutButtonContent(TCanvas& ADest, TSize ASize,
                                                            const TCDButtonStateEx& AStateEx) {
  const TBitmap& glyph = RequireGlyph(AStateEx);
  ADest.Font.Assign(RequireFont(AStateEx));
  const std::string& caption = AStateEx.Caption;

  // The block of glyph and caption is centred by the glyph's width without
  // the gap after it, and kept off the bevel.
  const int glyphCaptionHeight = std::max(ADest.TextHeight(caption), glyph.Height());
  // With a button of 100 by 30, a caption of 40 by 13 and a glyph of 16 by 16, X is (100 - 40 -
  // 16) / 2 = 22 and Y is (30 - 16) / 2 = 7.
  TPoint pos{(ASize.cx - ADest.TextWidth(caption) - glyph.Width()) / 2, (ASize.cy - glyphCaptionHeight) / 2};
  // When the content is wider than the button the centred X can turn negative. The minimum keeps
  // the beginning visible and lets the end run out to the right.
  pos.X = std::max(pos.X, BUTTON_CONTENT_MIN_OFFSET);
  pos.Y = std::max(pos.Y, BUTTON_CONTENT_MIN_OFFSET);

  TCDButtonContentLayout layout;
  layout.HasGlyph = !glyph.Empty();
  layout.GlyphPos = pos;
  const int glyphLeftSpacing = layout.HasGlyph ? glyph.Width() + BUTTON_GLYPH_CAPTION_SPACING : 0;
  // The caption is centred on the height by its own text height, not by the glyph's. In the
  // example above it starts at X = 22 + 21 = 43 and Y = (30 - 13) / 2 = 8.
  layout.CaptionPos = TPoint{pos.X + glyphLeftSpacing, (ASize.cy - ADest.TextHeight(caption)) / 2};
  return layout;
}

void TCDDrawerCommon::DrawButtonGlyph(TCanvas& ADest, TPoint APos, TCDControlState AState, const TBitmap& AGlyph) {
  const int extra = Has(AState, csfSunken) ? BUTTON_PRESSED_OFFSET : 0;
  ADest.Draw(APos.X + extra, APos.Y + extra, &AGlyph);
}

// Uses the font that is already on the canvas, so the caller must have assigned it. Check boxes
// and expanders draw their captions through here as well.
void TCDDrawerCommon::DrawButtonCaption(TCanvas& ADest, TPoint APos, TCDControlState AState,
                                        const std::string& ACaption) {
  // A clear brush leaves the background between the letters alone; a solid one would wipe out the
  // shadow when the grey text is drawn over it.
  ADest.Brush.Style = bsClear;
  ADest.Pen.Style = psSolid;
  if (Has(AState, csfEnabled)) {
    const int extra = Has(AState, csfSunken) ? BUTTON_PRESSED_OFFSET : 0;
    ADest.TextOut(APos.X + extra, APos.Y + extra, ACaption);
    return;
  }
  // Embossed: a white shadow below and to the right, grey text on top.
  ADest.Font.Color = BUTTON_DISABLED_TEXT_SHADOW;
  ADest.TextOut(APos.X + BUTTON_DISABLED_SHADOW_OFFSET, APos.Y + BUTTON_DISABLED_SHADOW_OFFSET, ACaption);
  ADest.Font.Color = WIN2000_DISABLED_TEXT;
  ADest.TextOut(APos.X, APos.Y, ACaption);
}

// ---------------------------------------------------------------------------
// Check box: the sunken square (ticked when on), the caption beside it and,
// when focused, the focus rectangle around the caption.

void TCDDrawerCommon::DrawCheckBoxSquare(TCanvas& ADest, TPoint ADestPos, TSize ASize, TCDControlState AState,
                                         const TCDControlStateEx&) {
  // The frame goes over the edge of this fill, so the fill has to come first.
  ADest.Brush.Style = bsSolid;
  ADest.Brush.SetColor(Has(AState, csfEnabled) ? clWhite : clSilver);
  ADest.Pen.Style = psClear;
  ADest.FillRect(ADestPos.X, ADestPos.Y, ADestPos.X + ASize.cx, ADestPos.Y + ASize.cy);
  DrawSunkenFrame(ADest, ADestPos, ASize);
  // A partly checked box gets the same tick as a checked one.
  if (!Has(AState, csfOn) && !Has(AState, csfPartiallyOn)) return;
  // A tick of three strokes, from the left down to the bottom third and up
  // to the right, inside the frame.
  ADest.Pen.Style = psSolid;
  ADest.Pen.SetColor(Has(AState, csfEnabled) ? clBlack : clGray);
  const int x = ADestPos.X, y = ADestPos.Y, w = ASize.cx, h = ASize.cy;
  for (int stroke = 0; stroke < 3; ++stroke) {
    // For a square of 15 at the origin the first stroke runs from (3, 6) to (6, 10) and then up to
    // (12, 2). The other two repeat it one and two pixels lower, which makes the tick thick and
    // still keeps it inside the frame.
    ADest.Line(x + w / 4, y + h / 2 - 1 + stroke, x + w / 2 - 1, y + h * 3 / 4 - 1 + stroke);
    ADest.Line(x + w / 2 - 1, y + h * 3 / 4 - 1 + stroke, x + w * 3 / 4 + 1, y + h / 4 - 1 + stroke);
  }
}

void TCDDrawerCommon::DrawCheckBox(TCanvas& ADest, TSize ASize, TCDControlState AState,
                                   const TCDControlStateEx& AStateEx) {
  const int square = GetMeasures(TCDCHECKBOX_SQUARE_HEIGHT);
  DrawCheckBoxSquare(ADest, TPoint{0, (ASize.cy - square) / 2}, TSize{square, square}, AState, AStateEx);
  // Must precede TextExtent, because it is what loads the control's font into the canvas.
  const TPoint pos = CheckBoxCaptionPos(ADest, ASize, square, AStateEx);
  const TSize text = ADest.TextExtent(AStateEx.Caption);
  // csfSunken is removed because DrawButtonCaption would otherwise shift the caption while the box
  // is held down.
  DrawButtonCaption(ADest, pos, Without(AState, csfSunken), AStateEx.Caption);
  // The width is cut so that the mark ends at the control's right edge. At the preferred width for
  // a caption of 40, 15 + 40 + 6 = 61, it is min(42, 61 - 21 + 1) = 41, from 20 to 61.
  if (Has(AState, csfHasFocus) && !AStateEx.Caption.empty())
    DrawFocusRect(ADest, TPoint{pos.X - 1, pos.Y}, TSize{std::min(text.cx + 2, ASize.cx - pos.X + 1), text.cy});
}

// ---------------------------------------------------------------------------
// Expander: a solid triangle pointing right (the part hidden) or down (shown),
// the caption beside it and, when focused, the focus rectangle around it.

void TCDDrawerCommon::DrawExpander(TCanvas& ADest, TSize ASize, TCDControlState AState,
                                   const TCDControlStateEx& AStateEx) {
  // Clears the whole area in the parent's colour, so a triangle from the previous state does not
  // remain under the new one.
  ADest.Brush.SetColor(AStateEx.ParentRGBColor);
  ADest.Brush.Style = bsSolid;
  ADest.Pen.Style = psClear;
  ADest.FillRect(0, 0, ASize.cx, ASize.cy);
  const int arrow = GetMeasures(TCDEXPANDER_ARROW_SIZE);
  const int top = (ASize.cy - arrow) / 2;
  ADest.Pen.Style = psSolid;
  ADest.Pen.SetColor(Has(AState, csfEnabled) ? clBlack : clGray);
  // One line per step across the triangle, from its base to its tip.
  for (int i = 0; i <= arrow / 2; ++i) {
    if (Has(AState, csfOn))
      ADest.Line(i, top + arrow / 4 + i, arrow - i, top + arrow / 4 + i);
    else
      ADest.Line(arrow / 4 + i, top + i, arrow / 4 + i, top + arrow - i);
  }
  ADest.Font.Assign(RequireFont(AStateEx));
  const TPoint pos{arrow + CHECKBOX_CAPTION_SPACING, (ASize.cy - ADest.TextHeight(AStateEx.Caption)) / 2};
  const TSize text = ADest.TextExtent(AStateEx.Caption);
  DrawButtonCaption(ADest, pos, Without(AState, csfSunken), AStateEx.Caption);
  // At its preferred width the mark is not cut: for text 40 wide, min(42, 57 - 15 + 1) gives the
  // full 42.
  if (Has(AState, csfHasFocus) && !AStateEx.Caption.empty())
    DrawFocusRect(ADest, TPoint{pos.X - 1, pos.Y}, TSize{std::min(text.cx + 2, ASize.cx - pos.X + 1), text.cy});
}

// ---------------------------------------------------------------------------
// Text view: the edit's colours in a sunken frame, the lines from the top
// one shown, and a scroll bar (track and thumb) when not all of them fit.

void TCDDrawerCommon::DrawTextView(TCanvas& ADest, TSize ASize, TCDControlState AState,
                                   const TCDTextViewStateEx& AStateEx) {
  ADest.Brush.Style = bsSolid;
  ADest.Brush.SetColor(GetColor(TCDEDIT_BACKGROUND_COLOR));
  ADest.Pen.Style = psClear;
  ADest.FillRect(0, 0, ASize.cx, ASize.cy);
  DrawSunkenFrame(ADest, TPoint{0, 0}, ASize);
  const int spacing = GetMeasures(TCDTEXTVIEW_TEXT_SPACING);
  ADest.Font.Assign(RequireFont(AStateEx));
  // Has to follow Assign, which copies the control's own colour along with the rest of the font.
  ADest.Font.Color = GetColor(TCDEDIT_TEXT_COLOR);
  ADest.Brush.Style = bsClear;
  const int lineHeight = std::max(1, ADest.TextHeight(CD_MEASURING_STRING));
  // Lines is read from index 0, so it holds the lines from the top one on and not the whole text.
  // A negative VisibleLines counts as 0, and a short Lines limits the loop.
  const int shown = std::min(static_cast<int>(AStateEx.Lines.size()), std::max(0, AStateEx.VisibleLines));
  for (int i = 0; i < shown; ++i)
    ADest.TextOut(spacing, spacing + i * lineHeight, TUtf8Text(AStateEx.Lines[static_cast<size_t>(i)]));
  if (Has(AState, csfHasFocus)) DrawFocusRect(ADest, TPoint{2, 2}, TSize{ASize.cx - 4, ASize.cy - 4});
  const int count = AStateEx.LineCount, first = std::max(0, AStateEx.TopLine);
  // Ends here when everything fits. Past this point VisibleLines is at least 1 and count is
  // larger, so the division by count below cannot be by zero.
  if (count <= AStateEx.VisibleLines || AStateEx.VisibleLines <= 0) return;
  const int bar = GetMeasures(TCDTEXTVIEW_SCROLLBAR_WIDTH);
  // Kept 2 pixels inside the sunken frame. It is painted after the text and the focus mark, so it
  // covers whatever of them reaches into this strip.
  const TRect track{ASize.cx - 2 - bar, 2, ASize.cx - 2, ASize.cy - 2};
  ADest.Brush.Style = bsSolid;
  ADest.Brush.SetColor(Palette->Color3DLight);
  ADest.Pen.Style = psClear;
  ADest.FillRect(track);
  const int trackHeight = track.Height();
  // The thumb takes the same share of the track as the visible lines of the text: 10 of 40 lines
  // on a track of 96 give 24. It is at least as tall as the bar is wide, and the 64-bit product
  // cannot overflow for large counts.
  const int thumbHeight = std::max(bar, static_cast<int>(int64_t{trackHeight} * AStateEx.VisibleLines / count));
  const int room = std::max(0, trackHeight - thumbHeight);
  // The highest TopLine that still fills the view. In the same example it is 30, the thumb has 96
  // - 24 = 72 to travel, and TopLine 15 puts it 36 below the top of the track.
  const int range = std::max(1, count - AStateEx.VisibleLines);
  // Limiting first to range keeps the thumb from going past the bottom when TopLine lies beyond
  // the last full page.
  const int thumbTop = track.Top + static_cast<int>(int64_t{room} * std::min(first, range) / range);
  ADest.Brush.Style = bsSolid;
  ADest.Brush.SetColor(Palette->BtnFace);
  ADest.Pen.Style = psClear;
  ADest.FillRect(track.Left, thumbTop, track.Right, thumbTop + thumbHeight);
  DrawRaisedFrame(ADest, TPoint{track.Left, thumbTop}, TSize{bar, thumbHeight});
}

// Repeats the positions the painters use, through the same helpers, so the rectangle lies on the
// painted caption. A change to where a caption is drawn has to be made here too.
TRect TCDDrawerCommon::GetTextBounds(TCanvas& ADest, TSize ASize, TCDControlID AControl, TCDControlState AState,
                                     const TCDControlStateEx& AStateEx) {
  // Answers before the font is required, so an empty caption gives an empty rectangle even without
  // one.
  if (AStateEx.Caption.empty()) return TRect{};
  TPoint pos{0, 0};
  if (AControl == cidButton) {
    const auto* button = dynamic_cast<const TCDButtonStateEx*>(&AStateEx);
    if (!button) return TRect{};
    pos = LayoutButtonContent(ADest, ASize, *button).CaptionPos;
    // Both flags are tested because DrawButtonCaption shifts only enabled text; a disabled caption
    // stays where the layout put it.
    const int extra = Has(AState, csfSunken) && Has(AState, csfEnabled) ? BUTTON_PRESSED_OFFSET : 0;
    pos = TPoint{pos.X + extra, pos.Y + extra};
  } else if (AControl == cidStaticText) {
    // The text starts at the origin as in DrawStaticText, so only the font is needed for the
    // measuring below. The button and check box branches get it from their helpers.
    ADest.Font.Assign(RequireFont(AStateEx));
  } else if (AControl == cidCheckBox) {
    pos = CheckBoxCaptionPos(ADest, ASize, GetMeasures(TCDCHECKBOX_SQUARE_HEIGHT), AStateEx);
  } else {
    return TRect{};
  }
  const TSize extent = ADest.TextExtent(AStateEx.Caption);
  return TRect{pos.X, pos.Y, pos.X + extent.cx, pos.Y + extent.cy};
}

void TCDDrawerCommon::DrawStaticText(TCanvas& ADest, TSize ASize, TCDControlState AState,
                                     const TCDControlStateEx& AStateEx) {
  ADest.Brush.SetColor(AStateEx.ParentRGBColor);
  ADest.Brush.Style = bsSolid;
  ADest.Pen.Style = psClear;
  ADest.FillRect(0, 0, ASize.cx, ASize.cy);
  // Set back from the solid brush of the fill, so the text is drawn without a box behind it.
  ADest.Brush.Style = bsClear;
  ADest.Font.Assign(RequireFont(AStateEx));
  ADest.TextOut(0, 0, AStateEx.Caption);
  // A text takes the focus only where it scrolls: the mark shows where the keys go.
  if (Has(AState, csfHasFocus)) DrawFocusRect(ADest, TPoint{0, 0}, TSize{ASize.cx - 1, ASize.cy - 1});
}
