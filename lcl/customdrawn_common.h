// The common drawer: the one concrete drawer, registered for dsCommon when
// the program starts. It paints with fixed colours of its own.
#pragma once
#include "lcl/customdrawndrawers.h"

// The drawer's fixed colours: the library's fallback colours (graphics.h)
// under the names of what they paint, and one of its own.
constexpr TColor WIN2000_FRAME_WHITE = FallbackColor(clBtnHighlight);
constexpr TColor WIN2000_FRAME_LIGHT_GRAY = FallbackColor(cl3DLight);
constexpr TColor WIN2000_FRAME_GRAY = FallbackColor(clBtnShadow);
constexpr TColor WIN2000_FRAME_DARK_GRAY = FallbackColor(cl3DDkShadow);
constexpr TColor WIN2000_DISABLED_TEXT = FallbackColor(clGrayText);
constexpr TColor WIN2000_SELECTION_BACKGROUND = FallbackColor(clHighlight);
constexpr TColor WIN2000_LIGHTGRAY_BACKGROUND = 0xECF4F6;
constexpr TColor WIN2000_SCROLLBAR_BACKGROUND = WIN2000_LIGHTGRAY_BACKGROUND;
constexpr TColor WIN2000_PROGRESSBAR_BLUE = WIN2000_SELECTION_BACKGROUND;
constexpr TColor WIN2000_BTNFACE = FallbackColor(clBtnFace);
constexpr TColor WIN2000_FORM = FallbackColor(clForm);

// Line heights are measured on this string, never on the caption.
constexpr const char* CD_MEASURING_STRING = "\xC5\xB9\xC3\x87";  // "ŹÇ"

// Where the content of a push button goes, computed from its measured
// caption and glyph.
struct TCDButtonContentLayout {
  bool HasGlyph = false;
  TPoint GlyphPos;
  TPoint CaptionPos;  // before the pressed offset
};

class TCDDrawerCommon : public TCDDrawer {
 public:
  using TCDDrawer::DrawControl;

  void LoadFallbackPaletteColors() override;
  bool PalDefaultUsesNativePalette() override { return false; }
  int GetMeasures(int AMeasureID) override;
  int GetMeasuresEx(TCanvas& ADest, int AMeasureID, TCDControlState AState, const TCDControlStateEx& AStateEx) override;
  void CalculatePreferredSize(TCanvas& ADest, TCDControlID AControlId, TCDControlState AState,
                              const TCDControlStateEx& AStateEx, int& PreferredWidth, int& PreferredHeight,
                              bool WithThemeSpace) override;
  TColor GetColor(int AColorID) override;
  TRect GetClientArea(TCanvas& ADest, TSize ASize, TCDControlID AControlId, TCDControlState AState,
                      const TCDControlStateEx& AStateEx) override;
  void DrawFocusRect(TFPCustomCanvas& ADest, TPoint ADestPos, TSize ASize) override;
  void DrawRaisedFrame(TCanvas& ADest, TPoint ADestPos, TSize ASize) override;
  void DrawFrame3D(TFPCustomCanvas&, TPoint, TSize, int, TGraphicsBevelCut) override {}
  void DrawSunkenFrame(TCanvas& ADest, TPoint ADestPos, TSize ASize) override;
  void DrawShallowSunkenFrame(TCanvas& ADest, TPoint ADestPos, TSize ASize) override;
  void DrawTickmark(TFPCustomCanvas&, TPoint, TCDControlState) override {}
  void DrawSlider(TCanvas&, TPoint, TSize, TCDControlState) override {}
  void DrawArrow(TCanvas&, TPoint, TCDControlState, int) override {}
  void DrawSmallCloseButton(TCanvas&, TPoint) override {}
  void DrawButtonWithArrow(TCanvas&, TPoint, TSize, TCDControlState) override {}
  void DrawControl(TCanvas& ADest, TSize ASize, TCDControlState AState, const TCDControlStateEx& AStateEx) override;
  void DrawButton(TFPCustomCanvas& ADest, TSize ASize, TCDControlState AState,
                  const TCDButtonStateEx& AStateEx) override;
  // Kinds of control this system does not have paint nothing.
  void DrawEditBackground(TCanvas&, TPoint, TSize, TCDControlState, const TCDEditStateEx&) override {}
  void DrawEditFrame(TCanvas&, TPoint, TSize, TCDControlState, const TCDEditStateEx&) override {}
  void DrawCaret(TCanvas&, TPoint, TSize, TCDControlState, const TCDEditStateEx&) override {}
  void DrawEdit(TCanvas&, TSize, TCDControlState, const TCDEditStateEx&) override {}
  void DrawCheckBoxSquare(TCanvas& ADest, TPoint ADestPos, TSize ASize, TCDControlState AState,
                          const TCDControlStateEx& AStateEx) override;
  void DrawCheckBox(TCanvas& ADest, TSize ASize, TCDControlState AState, const TCDControlStateEx& AStateEx) override;
  void DrawRadioButtonCircle(TCanvas&, TPoint, TSize, TCDControlState, const TCDControlStateEx&) override {}
  void DrawRadioButton(TCanvas&, TSize, TCDControlState, const TCDControlStateEx&) override {}
  void DrawComboBox(TCanvas&, TSize, TCDControlState, const TCDEditStateEx&) override {}
  void DrawScrollBar(TCanvas& ADest, TSize ASize, TCDControlState AState,
                     const TCDPositionedCStateEx& AStateEx) override;
  void DrawGroupBox(TFPCustomCanvas&, TSize, TCDControlState, const TCDControlStateEx&) override {}
  void DrawPanel(TCanvas&, TSize, TCDControlState, const TCDPanelStateEx&) override {}
  void DrawStaticText(TCanvas& ADest, TSize ASize, TCDControlState AState, const TCDControlStateEx& AStateEx) override;
  void DrawTrackBar(TCanvas&, TSize, TCDControlState, const TCDPositionedCStateEx&) override {}
  void DrawProgressBar(TCanvas&, TSize, TCDControlState, const TCDProgressBarStateEx&) override {}
  void DrawListView(TCanvas&, TSize, TCDControlState, const TCDListViewStateEx&) override {}
  void DrawReportListView(TCanvas&, TPoint, TSize, TCDControlState, const TCDListViewStateEx&) override {}
  void DrawReportListViewItem(TCanvas&, TPoint, TSize, const TCDListItems*, TCDControlState,
                              const TCDListViewStateEx&) override {}
  void DrawCTabControl(TCanvas&, TSize, TCDControlState, const TCDCTabControlStateEx&) override {}
  void DrawCTabControlFrame(TCanvas&, TPoint, TSize, TCDControlState, const TCDCTabControlStateEx&) override {}
  void DrawTabSheet(TCanvas&, TPoint, TColor, TSize, TCDControlState, const TCDCTabControlStateEx&) override {}
  void DrawTabs(TCanvas&, TPoint, TSize, TCDControlState, const TCDCTabControlStateEx&) override {}
  void DrawTab(TCanvas&, TPoint, TSize, TCDControlState, const TCDCTabControlStateEx&) override {}
  void DrawSpinEdit(TCanvas&, TSize, TCDControlState, const TCDSpinStateEx&) override {}
  void DrawExpander(TCanvas& ADest, TSize ASize, TCDControlState AState, const TCDControlStateEx& AStateEx) override;
  void DrawTextView(TCanvas& ADest, TSize ASize, TCDControlState AState, const TCDTextViewStateEx& AStateEx) override;

  TRect GetTextBounds(TCanvas& ADest, TSize ASize, TCDControlID AControl, TCDControlState AState,
                      const TCDControlStateEx& AStateEx) override;

  // A size at 125 dots per inch or less, scaled up for finer screens.
  int DPIAdjustment(int ASize) const;

  // The steps of DrawButton, each replaceable on its own.
  // Face and bevel; sunken swaps the light and dark edges.
  virtual void DrawButtonBevel(TFPCustomCanvas& ADest, TSize ASize, const TFPColor& AFace, bool ASunken);
  virtual void DrawButtonFocusMark(TFPCustomCanvas& ADest, TSize ASize);
  // A scroll bar's raised part (an arrow button or the thumb) in the
  // palette's button colours; sunken while it is held down.
  virtual void DrawScrollBarPart(TFPCustomCanvas& ADest, const TRect& APart, bool ASunken);
  // The arrow of a scroll bar's button, pointing up or down.
  virtual void DrawScrollBarArrow(TFPCustomCanvas& ADest, const TRect& AButton, bool AUp, bool AEnabled);
  // Copies the font into the canvas and places glyph and caption.
  // How wide the glyph and caption are together.
  virtual int ButtonContentWidth(TCanvas& ADest, const TCDButtonStateEx& AStateEx);
  virtual TCDButtonContentLayout LayoutButtonContent(TCanvas& ADest, TSize ASize, const TCDButtonStateEx& AStateEx);
  virtual void DrawButtonGlyph(TCanvas& ADest, TPoint APos, TCDControlState AState, const TBitmap& AGlyph);
  virtual void DrawButtonCaption(TCanvas& ADest, TPoint APos, TCDControlState AState, const std::string& ACaption);
};
