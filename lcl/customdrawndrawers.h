// What custom-drawn controls and their drawers share: draw styles, control
// identifiers, state flags, extra-state classes, the colour palette, the
// abstract drawer and the process-wide registry of drawers by style.
#pragma once
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "lcl/graphics/canvas.h"
#include "lcl/graphics/graphics.h"
#include "lcl/support/lcltype.h"

enum TCDDrawStyle : int32_t {
  dsDefault = 0,
  dsCommon,
  dsWinCE,
  dsWin2000,
  dsWinXP,
  dsWindows7,
  dsKDEPlastique,
  dsGNOME,
  dsMacOSX,
  dsAndroid,
  dsExtra1,
  dsExtra2,
  dsExtra3,
  dsExtra4,
  dsExtra5,
  dsExtra6,
  dsExtra7,
  dsExtra8,
  dsExtra9,
  dsExtra10,
};
constexpr int CD_DRAW_STYLE_COUNT = dsExtra10 + 1;

enum TCDControlID : int32_t {
  cidControl = 0,
  cidMenu,
  cidPopUp,
  cidButton,
  cidEdit,
  cidCheckBox,
  cidRadioButton,
  cidListBox,
  cidComboBox,
  cidScrollBar,
  cidGroupBox,
  cidPanel,
  cidStaticText,
  cidTrackBar,
  cidProgressBar,
  cidListView,
  cidCTabControl,
  cidExpander,
  cidTextView,
};
constexpr int CD_CONTROL_ID_COUNT = cidTextView + 1;

enum TCDControlStateFlag : int32_t {
  csfEnabled = 0,
  csfRaised,
  csfSunken,
  csfHasFocus,
  csfReadOnly,
  csfMouseOver,
  csfOn,
  csfOff,
  csfPartiallyOn,
  csfHorizontal,
  csfVertical,
  csfRightToLeft,
  csfTopDown,
  csfLeftArrow,
  csfRightArrow,
  csfDownArrow,
  csfUpArrow,
};

// A set of state flags: bit n stands for the flag of value n.
using TCDControlState = uint32_t;

constexpr TCDControlState StateBit(TCDControlStateFlag f) { return TCDControlState{1} << f; }
constexpr bool Has(TCDControlState s, TCDControlStateFlag f) { return (s & StateBit(f)) != 0; }
constexpr TCDControlState With(TCDControlState s, TCDControlStateFlag f) { return s | StateBit(f); }
constexpr TCDControlState Without(TCDControlState s, TCDControlStateFlag f) { return s & ~StateBit(f); }
// The set of the given flags, e.g. States(csfEnabled, csfSunken).
template <typename... Flags>
constexpr TCDControlState States(Flags... flags) {
  return (TCDControlState{0} | ... | StateBit(flags));
}

enum TCDPaletteKind : int32_t { palDefault = 0, palNative, palFallback, palUserConfig, palCustom };

// Bevel kinds of a 3D frame.
enum TGraphicsBevelCut : int32_t { bvNone = 0, bvLowered, bvRaised, bvSpace };

// What a control tells its drawer besides the flags. The control owns it and
// refills it before every use; drawers only read it.
class TCDControlStateEx {
 public:
  virtual ~TCDControlStateEx() = default;

  TColor ParentRGBColor = 0;
  TFPColor FPParentRGBColor;
  TColor RGBColor = 0;
  TFPColor FPRGBColor;
  TUtf8Text Caption;
  TFont* Font = nullptr;  // the control's font; not owned
  bool AutoSize = false;
};

class TCDButtonStateEx : public TCDControlStateEx {
 public:
  // The button's image; not owned. An empty bitmap means no image.
  TBitmap* Glyph = nullptr;
};

// Extra state of control kinds that have no control class here; the drawer
// interface names them, so they exist, without fields.
class TCDEditStateEx : public TCDControlStateEx {};
class TCDPanelStateEx : public TCDControlStateEx {};
class TCDPositionedCStateEx : public TCDControlStateEx {
 public:
  // The range, the position in it and the page that shows at a time: a
  // scroll bar's thumb covers PageSize of Max - Min, from Position on.
  int Min = 0;
  int Max = 0;
  int Position = 0;
  int PageSize = 0;
};

// Where a vertical scroll bar's parts lie in its size: the arrow buttons
// at both ends (squares, as wide as the bar), the trough between them and
// the thumb in it. The control's pointer input and the drawer's paint both
// ask here, so a click lands on the part that is painted there.
struct TCDScrollBarParts {
  TRect LessButton;
  TRect MoreButton;
  TRect Trough;
  TRect Thumb;
};
TCDScrollBarParts ScrollBarParts(TSize ASize, const TCDPositionedCStateEx& AStateEx);
class TCDSpinStateEx : public TCDPositionedCStateEx {};
class TCDProgressBarStateEx : public TCDControlStateEx {};
class TCDListViewStateEx : public TCDControlStateEx {};
class TCDCTabControlStateEx : public TCDControlStateEx {};
class TCDListItems {};

// A read-only text of many lines in a sunken box, scrolled by lines: the
// lines that show, the first of them among the text's lines, how many fit
// and how many lines the text has (as far as it has been broken).
class TCDTextViewStateEx : public TCDControlStateEx {
 public:
  std::vector<std::string> Lines;
  int TopLine = 0;
  int VisibleLines = 0;
  int LineCount = 0;
};

// One colour per system colour a drawer mirrors; all black when new.
class TCDColorPalette {
 public:
  TColor ScrollBar = 0;
  TColor Background = 0;
  TColor ActiveCaption = 0;
  TColor InactiveCaption = 0;
  TColor Menu = 0;
  TColor Window = 0;
  TColor WindowFrame = 0;
  TColor MenuText = 0;
  TColor WindowText = 0;
  TColor CaptionText = 0;
  TColor ActiveBorder = 0;
  TColor InactiveBorder = 0;
  TColor AppWorkspace = 0;
  TColor Highlight = 0;
  TColor HighlightText = 0;
  TColor BtnFace = 0;
  TColor BtnShadow = 0;
  TColor GrayText = 0;
  TColor BtnText = 0;
  TColor InactiveCaptionText = 0;
  TColor BtnHighlight = 0;
  TColor Color3DDkShadow = 0;
  TColor Color3DLight = 0;
  TColor InfoText = 0;
  TColor InfoBk = 0;
  TColor HotLight = 0;
  TColor GradientActiveCaption = 0;
  TColor GradientInactiveCaption = 0;
  TColor MenuHighlight = 0;
  TColor MenuBar = 0;
  TColor Form = 0;

  static constexpr int FieldCount = 31;
  // The fields in their order, for code that walks the palette.
  static TColor TCDColorPalette::*const Fields[FieldCount];

  void Assign(const TCDColorPalette& AFrom);
};

// The system colour a palette field mirrors. System colour index 25 has no
// field: fields from the 26th on mirror the system colour one index further.
constexpr TColor SystemColorOfPaletteField(int field) {
  constexpr int FIRST_FIELD_AFTER_GAP = 25;
  return SYS_COLOR_BASE + (field < FIRST_FIELD_AFTER_GAP ? field : field + 1);
}

// Measure identifiers answered by GetMeasures.
constexpr int TCDEDIT_LEFT_TEXT_SPACING = 1024;
constexpr int TCDEDIT_RIGHT_TEXT_SPACING = 1025;
constexpr int TCDEDIT_TOP_TEXT_SPACING = 1026;
constexpr int TCDEDIT_BOTTOM_TEXT_SPACING = 1027;
constexpr int TCDCHECKBOX_SQUARE_HALF_HEIGHT = 1280;
constexpr int TCDCHECKBOX_SQUARE_HEIGHT = 1281;
constexpr int TCDRADIOBUTTON_CIRCLE_HEIGHT = 1537;
constexpr int TCDSCROLLBAR_BUTTON_WIDTH = 2304;
constexpr int TCDSCROLLBAR_LEFT_SPACING = 2305;
constexpr int TCDSCROLLBAR_RIGHT_SPACING = 2306;
constexpr int TCDSCROLLBAR_LEFT_BUTTON_POS = 2307;
constexpr int TCDSCROLLBAR_RIGHT_BUTTON_POS = 2308;
constexpr int TCDTRACKBAR_LEFT_SPACING = 4096;
constexpr int TCDTRACKBAR_RIGHT_SPACING = 4097;
constexpr int TCDTRACKBAR_TOP_SPACING = 4098;
constexpr int TCDTRACKBAR_FRAME_HEIGHT = 4099;
constexpr int TCDLISTVIEW_COLUMN_LEFT_SPACING = 4608;
constexpr int TCDLISTVIEW_COLUMN_RIGHT_SPACING = 4609;
constexpr int TCDLISTVIEW_COLUMN_TEXT_LEFT_SPACING = 4610;
constexpr int TCDLISTVIEW_LINE_TOP_SPACING = 4611;
constexpr int TCDLISTVIEW_LINE_BOTTOM_SPACING = 4612;
constexpr int TCDCTABCONTROL_CLOSE_TAB_BUTTON_WIDTH = 9728;
constexpr int TCDCTABCONTROL_CLOSE_TAB_BUTTON_EXTRA_SPACING = 9729;
constexpr int TCDEXPANDER_ARROW_SIZE = 10240;
constexpr int TCDTEXTVIEW_TEXT_SPACING = 10496;  // between the frame and the text, all round
constexpr int TCDTEXTVIEW_SCROLLBAR_WIDTH = 10497;

// Measure identifiers answered by GetMeasuresEx (a separate name space).
constexpr int TCDCONTROL_CAPTION_WIDTH = 256;
constexpr int TCDCONTROL_CAPTION_HEIGHT = 257;
constexpr int TCDCTABCONTROL_TAB_HEIGHT = 9728;
constexpr int TCDCTABCONTROL_TAB_WIDTH = 9729;
constexpr int TCDCTABCONTROL_TAB_LEFT_POS = 9730;
constexpr int TCDCTABCONTROL_CLOSE_BUTTON_POS_X = 9731;
constexpr int TCDCTABCONTROL_CLOSE_BUTTON_POS_Y = 9732;

// Colour identifiers answered by GetColor (a separate name space).
constexpr int TCDEDIT_BACKGROUND_COLOR = 1024;
constexpr int TCDEDIT_TEXT_COLOR = 1025;
constexpr int TCDEDIT_SELECTED_BACKGROUND_COLOR = 1026;
constexpr int TCDEDIT_SELECTED_TEXT_COLOR = 1027;
constexpr int TCDBUTTON_DEFAULT_COLOR = 0x10000;

class TCDDrawer;

// Drawers are destroyed through this deleter so that their FreeResources
// override runs before the object is torn down.
struct TCDDrawerDeleter {
  void operator()(TCDDrawer* drawer) const;
};
using TCDDrawerPtr = std::unique_ptr<TCDDrawer, TCDDrawerDeleter>;

// The abstract drawer: produces every pixel of a custom-drawn control.
// Virtual operations are declared in their fixed slot order.
class TCDDrawer {
 public:
  // Builds a drawer of class T and runs its construction steps, which call
  // virtual operations and so cannot run inside a C++ constructor.
  template <typename T>
  static std::unique_ptr<T, TCDDrawerDeleter> Create() {
    std::unique_ptr<T, TCDDrawerDeleter> drawer(new T());
    static_cast<TCDDrawer*>(drawer.get())->AfterConstruction();
    return drawer;
  }

  std::unique_ptr<TCDColorPalette> Palette;
  std::unique_ptr<TCDColorPalette> FallbackPalette;
  TCDPaletteKind PaletteKind = palDefault;

  TCDDrawer(const TCDDrawer&) = delete;
  TCDDrawer& operator=(const TCDDrawer&) = delete;

  virtual ~TCDDrawer();
  virtual void CreateResources() {}
  virtual void LoadResources() {}
  virtual void FreeResources() {}
  virtual void LoadFallbackPaletteColors() {}
  virtual bool PalDefaultUsesNativePalette() { return false; }
  virtual TCDDrawStyle GetDrawStyle() { return dsCommon; }
  virtual int GetMeasures(int AMeasureID) = 0;
  virtual int GetMeasuresEx(TCanvas& ADest, int AMeasureID, TCDControlState AState,
                            const TCDControlStateEx& AStateEx) = 0;
  virtual void CalculatePreferredSize(TCanvas& ADest, TCDControlID AControlId, TCDControlState AState,
                                      const TCDControlStateEx& AStateEx, int& PreferredWidth, int& PreferredHeight,
                                      bool WithThemeSpace) = 0;
  virtual TColor GetColor(int AColorID) = 0;
  virtual TRect GetClientArea(TCanvas& ADest, TSize ASize, TCDControlID AControlId, TCDControlState AState,
                              const TCDControlStateEx& AStateEx) = 0;
  virtual void DrawFocusRect(TFPCustomCanvas& ADest, TPoint ADestPos, TSize ASize) = 0;
  virtual void DrawRaisedFrame(TCanvas& ADest, TPoint ADestPos, TSize ASize) = 0;
  virtual void DrawFrame3D(TFPCustomCanvas& ADest, TPoint ADestPos, TSize ASize, int FrameWidth,
                           TGraphicsBevelCut Style) = 0;
  virtual void DrawSunkenFrame(TCanvas& ADest, TPoint ADestPos, TSize ASize) = 0;
  virtual void DrawShallowSunkenFrame(TCanvas& ADest, TPoint ADestPos, TSize ASize) = 0;
  virtual void DrawTickmark(TFPCustomCanvas& ADest, TPoint ADestPos, TCDControlState AState) = 0;
  virtual void DrawSlider(TCanvas& ADest, TPoint ADestPos, TSize ASize, TCDControlState AState) = 0;
  virtual void DrawArrow(TCanvas& ADest, TPoint ADestPos, TCDControlState AState, int ASize) = 0;
  virtual void DrawSmallCloseButton(TCanvas& ADest, TPoint ADestPos) = 0;
  virtual void DrawButtonWithArrow(TCanvas& ADest, TPoint ADestPos, TSize ASize, TCDControlState AState) = 0;
  // The generic control (cidControl).
  virtual void DrawControl(TCanvas& ADest, TSize ASize, TCDControlState AState, const TCDControlStateEx& AStateEx) = 0;
  virtual void DrawButton(TFPCustomCanvas& ADest, TSize ASize, TCDControlState AState,
                          const TCDButtonStateEx& AStateEx) = 0;
  virtual void DrawEditBackground(TCanvas& ADest, TPoint ADestPos, TSize ASize, TCDControlState AState,
                                  const TCDEditStateEx& AStateEx) = 0;
  virtual void DrawEditFrame(TCanvas& ADest, TPoint ADestPos, TSize ASize, TCDControlState AState,
                             const TCDEditStateEx& AStateEx) = 0;
  virtual void DrawCaret(TCanvas& ADest, TPoint ADestPos, TSize ASize, TCDControlState AState,
                         const TCDEditStateEx& AStateEx) = 0;
  virtual void DrawEdit(TCanvas& ADest, TSize ASize, TCDControlState AState, const TCDEditStateEx& AStateEx) = 0;
  virtual void DrawCheckBoxSquare(TCanvas& ADest, TPoint ADestPos, TSize ASize, TCDControlState AState,
                                  const TCDControlStateEx& AStateEx) = 0;
  virtual void DrawCheckBox(TCanvas& ADest, TSize ASize, TCDControlState AState, const TCDControlStateEx& AStateEx) = 0;
  virtual void DrawRadioButtonCircle(TCanvas& ADest, TPoint ADestPos, TSize ASize, TCDControlState AState,
                                     const TCDControlStateEx& AStateEx) = 0;
  virtual void DrawRadioButton(TCanvas& ADest, TSize ASize, TCDControlState AState,
                               const TCDControlStateEx& AStateEx) = 0;
  virtual void DrawComboBox(TCanvas& ADest, TSize ASize, TCDControlState AState, const TCDEditStateEx& AStateEx) = 0;
  virtual void DrawScrollBar(TCanvas& ADest, TSize ASize, TCDControlState AState,
                             const TCDPositionedCStateEx& AStateEx) = 0;
  virtual void DrawGroupBox(TFPCustomCanvas& ADest, TSize ASize, TCDControlState AState,
                            const TCDControlStateEx& AStateEx) = 0;
  virtual void DrawPanel(TCanvas& ADest, TSize ASize, TCDControlState AState, const TCDPanelStateEx& AStateEx) = 0;
  virtual void DrawStaticText(TCanvas& ADest, TSize ASize, TCDControlState AState,
                              const TCDControlStateEx& AStateEx) = 0;
  virtual void DrawTrackBar(TCanvas& ADest, TSize ASize, TCDControlState AState,
                            const TCDPositionedCStateEx& AStateEx) = 0;
  virtual void DrawProgressBar(TCanvas& ADest, TSize ASize, TCDControlState AState,
                               const TCDProgressBarStateEx& AStateEx) = 0;
  virtual void DrawListView(TCanvas& ADest, TSize ASize, TCDControlState AState,
                            const TCDListViewStateEx& AStateEx) = 0;
  virtual void DrawReportListView(TCanvas& ADest, TPoint ADestPos, TSize ASize, TCDControlState AState,
                                  const TCDListViewStateEx& AStateEx) = 0;
  virtual void DrawReportListViewItem(TCanvas& ADest, TPoint ADestPos, TSize ASize, const TCDListItems* ACurItem,
                                      TCDControlState AState, const TCDListViewStateEx& AStateEx) = 0;
  virtual void DrawCTabControl(TCanvas& ADest, TSize ASize, TCDControlState AState,
                               const TCDCTabControlStateEx& AStateEx) = 0;
  virtual void DrawCTabControlFrame(TCanvas& ADest, TPoint ADestPos, TSize ASize, TCDControlState AState,
                                    const TCDCTabControlStateEx& AStateEx) = 0;
  virtual void DrawTabSheet(TCanvas& ADest, TPoint ADestPos, TColor ABackgroundColor, TSize ASize,
                            TCDControlState AState, const TCDCTabControlStateEx& AStateEx) = 0;
  virtual void DrawTabs(TCanvas& ADest, TPoint ADestPos, TSize ASize, TCDControlState AState,
                        const TCDCTabControlStateEx& AStateEx) = 0;
  virtual void DrawTab(TCanvas& ADest, TPoint ADestPos, TSize ASize, TCDControlState AState,
                       const TCDCTabControlStateEx& AStateEx) = 0;
  virtual void DrawSpinEdit(TCanvas& ADest, TSize ASize, TCDControlState AState, const TCDSpinStateEx& AStateEx) = 0;
  // A toggle that shows and hides a part below it: an arrow pointing right
  // (hidden, csfOff) or down (shown, csfOn), the caption beside it.
  virtual void DrawExpander(TCanvas& ADest, TSize ASize, TCDControlState AState, const TCDControlStateEx& AStateEx) = 0;
  // The read-only text of many lines, with a scroll bar when not all fit.
  virtual void DrawTextView(TCanvas& ADest, TSize ASize, TCDControlState AState,
                            const TCDTextViewStateEx& AStateEx) = 0;

  // Rescales an image from one screen resolution to another.
  static void ScaleRasterImage(TBitmap& ARasterImage, uint16_t ASourceDPI, uint16_t ADestDPI);
  void LoadPalette();
  void LoadNativePaletteColors();
  TColor GetControlDefaultColor(TCDControlID AControlId) const;
  // The one entry point through which a control is painted: dispatches on
  // the control identifier. Throws EInvalidOperation when AStateEx is not of
  // the class the target operation needs.
  void DrawControl(TCanvas& ADest, TSize ASize, TCDControlID AControl, TCDControlState AState,
                   const TCDControlStateEx& AStateEx);
  // Where DrawControl puts the control's text, in the control's pixels, as
  // far as the text reaches (also beyond the control); empty where the
  // control shows no text or the drawer does not say. Screen readers and
  // magnifiers ask for it.
  virtual TRect GetTextBounds(TCanvas& ADest, TSize ASize, TCDControlID AControl, TCDControlState AState,
                              const TCDControlStateEx& AStateEx);

 protected:
  TCDDrawer() = default;

 private:
  void AfterConstruction();
};

// The registry: one drawer per draw style, owned by the registry until the
// library is finalised or no style is served by it any more. One drawer may
// serve several styles; registering null leaves the style without one.
void RegisterDrawer(TCDDrawerPtr ADrawer, TCDDrawStyle AStyle);
// Frees every drawer (library teardown).
void UnregisterAllDrawers();
// Moves on with every registration: a drawer looked up in an older
// generation may have been freed since.
unsigned DrawerGeneration();
// dsDefault is resolved through DefaultStyle; null when the style has none.
TCDDrawer* GetDrawer(TCDDrawStyle AStyle);
TCDDrawer* GetDefaultDrawer();

extern TCDDrawStyle DefaultStyle;
