// The drawer registry, the colour palette and the drawer base class.
#include "lcl/customdrawndrawers.h"

#include <algorithm>
#include <array>
#include <vector>

#include "lcl/support/ownedhandle.h"
#include "lcl/support/sysutils.h"

// Keeps the process-wide table of drawers by draw style, fills and copies their palettes, and
// turns a control identifier into the matching drawing operation. RegisterDrawer hands ownership
// to the registry and moves its generation on; GetDrawer lends a plain pointer, good only while
// DrawerGeneration stays the same. A drawer made by Create gets its palettes and resources in
// AfterConstruction, and painting then enters through DrawControl, which checks the extra state
// before the virtual operation runs. DefaultStyle is read at each lookup of dsDefault, so a new
// value counts from the next GetDrawer on, without a new generation.
TCDDrawStyle DefaultStyle = dsCommon;

namespace {

// The registry owns every drawer once, however many styles it serves; the
// table only points into it. Controls keep a plain pointer to their drawer
// together with the generation it was looked up in, and look again whenever
// the generation moved on, so a drawer freed here is never reached through
// a control.
struct TDrawerRegistry {
  std::vector<TCDDrawerPtr> Owned;
  std::array<TCDDrawer*, CD_DRAW_STYLE_COUNT> ByStyle{};
  // Starts above the 0 that a control's FDrawerGeneration begins with, so a control that has not
  // looked up its drawer yet already differs from the registry.
  unsigned Generation = 1;

  bool Serves(const TCDDrawer* drawer) const {
    return std::find(ByStyle.begin(), ByStyle.end(), drawer) != ByStyle.end();
  }

  // Takes over the drawer and puts it in the style's slot; null empties the slot. Afterwards Owned
  // holds each drawer once and none that has lost its last style.
  void Set(TCDDrawerPtr drawer, TCDDrawStyle style) {
    TCDDrawer* incoming = drawer.get();
    TCDDrawer* previous = ByStyle[style];
    ++Generation;
    // The same drawer again, or null for an empty slot. Without the release, the parameter's
    // deleter would free an object that Owned still holds.
    if (incoming == previous) {
      (void)drawer.release();  // already owned here
      return;
    }
    // Compares raw pointers, since the incoming pointer may name a drawer already owned for
    // another style. Pushing it a second time would free it twice.
    const auto owned =
        std::find_if(Owned.begin(), Owned.end(), [&](const TCDDrawerPtr& p) { return p.get() == incoming; });
    if (incoming && owned == Owned.end())
      Owned.push_back(std::move(drawer));
    else
      (void)drawer.release();  // a drawer that serves another style already
    // The slot changes before Serves is asked; otherwise the previous drawer would still be found
    // in it and never be freed. For example, a drawer serving dsCommon and dsWinCE survives being
    // replaced in dsCommon and goes when dsWinCE is replaced too.
    ByStyle[style] = incoming;
    if (previous && !Serves(previous)) std::erase_if(Owned, [&](const TCDDrawerPtr& p) { return p.get() == previous; });
  }

  void Clear() {
    ++Generation;
    // Emptied before the drawers go, so a lookup made from a FreeResources override finds null
    // instead of a drawer being destroyed.
    ByStyle.fill(nullptr);
    // Last registered goes first, as members of one owner do.
    while (!Owned.empty()) Owned.pop_back();
  }
};

// A function-local static, so that it exists whoever registers first.
TDrawerRegistry& Registry() {
  static TDrawerRegistry registry;
  return registry;
}

// The enum can hold values outside its names, and ByStyle is indexed without a check of its own,
// so callers test the style here first.
bool ValidStyle(TCDDrawStyle style) { return style >= dsDefault && style < CD_DRAW_STYLE_COUNT; }

}  // namespace

void RegisterDrawer(TCDDrawerPtr ADrawer, TCDDrawStyle AStyle) {
  if (!ValidStyle(AStyle)) throw EInvalidOperation("Invalid draw style " + std::to_string(AStyle));
  Registry().Set(std::move(ADrawer), AStyle);
}

void UnregisterAllDrawers() { Registry().Clear(); }

unsigned DrawerGeneration() { return Registry().Generation; }

// Checks the style after dsDefault is resolved, because DefaultStyle is a writable global. A style
// out of range answers null here, where RegisterDrawer throws.
TCDDrawer* GetDrawer(TCDDrawStyle AStyle) {
  const TCDDrawStyle style = AStyle == dsDefault ? DefaultStyle : AStyle;
  return ValidStyle(style) ? Registry().ByStyle[style] : nullptr;
}

TCDDrawer* GetDefaultDrawer() { return GetDrawer(dsDefault); }

// ---------------------------------------------------------------------------
// TCDColorPalette

TColor TCDColorPalette::*const TCDColorPalette::Fields[FieldCount] = {
    &TCDColorPalette::ScrollBar,
    &TCDColorPalette::Background,
    &TCDColorPalette::ActiveCaption,
    &TCDColorPalette::InactiveCaption,
    &TCDColorPalette::Menu,
    &TCDColorPalette::Window,
    &TCDColorPalette::WindowFrame,
    &TCDColorPalette::MenuText,
    &TCDColorPalette::WindowText,
    &TCDColorPalette::CaptionText,
    &TCDColorPalette::ActiveBorder,
    &TCDColorPalette::InactiveBorder,
    &TCDColorPalette::AppWorkspace,
    &TCDColorPalette::Highlight,
    &TCDColorPalette::HighlightText,
    &TCDColorPalette::BtnFace,
    &TCDColorPalette::BtnShadow,
    &TCDColorPalette::GrayText,
    &TCDColorPalette::BtnText,
    &TCDColorPalette::InactiveCaptionText,
    &TCDColorPalette::BtnHighlight,
    &TCDColorPalette::Color3DDkShadow,
    &TCDColorPalette::Color3DLight,
    &TCDColorPalette::InfoText,
    &TCDColorPalette::InfoBk,
    &TCDColorPalette::HotLight,
    &TCDColorPalette::GradientActiveCaption,
    &TCDColorPalette::GradientInactiveCaption,
    &TCDColorPalette::MenuHighlight,
    &TCDColorPalette::MenuBar,
    &TCDColorPalette::Form,
};

void TCDColorPalette::Assign(const TCDColorPalette& AFrom) {
  for (TColor TCDColorPalette::*field : Fields) this->*field = AFrom.*field;
}

// ---------------------------------------------------------------------------
// TCDDrawer

void TCDDrawerDeleter::operator()(TCDDrawer* drawer) const {
  drawer->FreeResources();
  delete drawer;
}

// The order matters: LoadFallbackPaletteColors needs Palette to exist, and the copy is taken while
// Palette still holds only those colours. Both palettes and PaletteKind are set before the
// resource hooks, so overrides can use them.
void TCDDrawer::AfterConstruction() {
  Palette = std::make_unique<TCDColorPalette>();
  LoadFallbackPaletteColors();
  FallbackPalette = std::make_unique<TCDColorPalette>();
  FallbackPalette->Assign(*Palette);
  PaletteKind = palDefault;
  CreateResources();
  LoadResources();
}

TCDDrawer::~TCDDrawer() = default;

// Refills Palette by PaletteKind. The user and custom kinds leave the colours as they are, so
// whoever sets those kinds fills in the palette.
void TCDDrawer::LoadPalette() {
  switch (PaletteKind) {
    case palDefault:
      if (PalDefaultUsesNativePalette())
        LoadNativePaletteColors();
      else
        LoadFallbackPaletteColors();
      break;
    case palNative: LoadNativePaletteColors(); break;
    case palFallback: LoadFallbackPaletteColors(); break;
    case palUserConfig:
    case palCustom: break;
  }
}

void TCDDrawer::LoadNativePaletteColors() {
  // Relies on Fields keeping the order of the system colours: field 24 takes system colour 24,
  // while field 25 takes 26 because of the gap.
  for (int i = 0; i < TCDColorPalette::FieldCount; ++i)
    (*Palette).*TCDColorPalette::Fields[i] = ColorToRGB(SystemColorOfPaletteField(i));
}

TColor TCDDrawer::GetControlDefaultColor(TCDControlID AControlId) const {
  switch (AControlId) {
    case cidButton: return Palette->BtnFace;
    case cidEdit:
    case cidListView: return Palette->Window;
    default: return Palette->Form;
  }
}

void TCDDrawer::ScaleRasterImage(TBitmap& ARasterImage, uint16_t ASourceDPI, uint16_t ADestDPI) {
  if (ASourceDPI == 0) throw EInvalidOperation("Cannot scale an image from a resolution of 0");
  // The product first: dividing the resolutions first turns exact halves
  // into values just below them (25 from 120 to 276 dpi is 57.5, not 57.49...).
  const int width = ScaleLength(ARasterImage.Width(), ASourceDPI, ADestDPI);
  const int height = ScaleLength(ARasterImage.Height(), ASourceDPI, ADestDPI);
  // The pixels are kept aside, because the image itself is resized and then painted over from this
  // copy.
  TBitmap original;
  original.Assign(&ARasterImage);
  ARasterImage.SetSize(width, height);
  // The image keeps its new size but nothing is painted: an empty original would divide by zero
  // below, and a zero scale is an error to cairo.
  if (original.Empty() || width == 0 || height == 0) return;
  TCairoPtr cr(cairo_create(ARasterImage.Surface()));
  // Set before the source, since cairo fixes a source to the coordinates in force when it is set.
  // An image going from 16 to 24 pixels wide is drawn at a factor of 1.5.
  cairo_scale(cr.get(), static_cast<double>(width) / original.Width(), static_cast<double>(height) / original.Height());
  cairo_set_source_surface(cr.get(), original.Surface(), 0, 0);
  cairo_paint(cr.get());
  cr.reset();
  cairo_surface_flush(ARasterImage.Surface());
}

TRect TCDDrawer::GetTextBounds(TCanvas&, TSize, TCDControlID, TCDControlState, const TCDControlStateEx&) {
  return TRect{};
}

// ---------------------------------------------------------------------------
// DrawControl dispatch

namespace {

// Narrows the extra state to the class an operation needs. A derived class passes too, so
// operations that take the base class accept every extra state.
template <typename TStateEx>
const TStateEx& Expect(const TCDControlStateEx& AStateEx) {
  const auto* typed = dynamic_cast<const TStateEx*>(&AStateEx);
  if (typed == nullptr) throw EInvalidOperation("The extra state does not suit the kind of control drawn");
  return *typed;
}

using TDrawDispatch = void (*)(TCDDrawer&, TCanvas&, TSize, TCDControlState, const TCDControlStateEx&);

// Calls one drawing operation with the extra state checked for its class.
template <typename TDest, typename TStateEx, void (TCDDrawer::*Draw)(TDest&, TSize, TCDControlState, const TStateEx&)>
void Dispatch(TCDDrawer& ADrawer, TCanvas& ADest, TSize ASize, TCDControlState AState,
              const TCDControlStateEx& AStateEx) {
  (ADrawer.*Draw)(ADest, ASize, AState, Expect<TStateEx>(AStateEx));
}

// One drawing operation per control identifier; null paints nothing.
constexpr std::array<TDrawDispatch, CD_CONTROL_ID_COUNT> DRAW_DISPATCH{
    /* cidControl */ &Dispatch<TCanvas, TCDControlStateEx, &TCDDrawer::DrawControl>,
    /* cidMenu */ nullptr,
    /* cidPopUp */ nullptr,
    /* cidButton */ &Dispatch<TFPCustomCanvas, TCDButtonStateEx, &TCDDrawer::DrawButton>,
    /* cidEdit */ &Dispatch<TCanvas, TCDEditStateEx, &TCDDrawer::DrawEdit>,
    /* cidCheckBox */ &Dispatch<TCanvas, TCDControlStateEx, &TCDDrawer::DrawCheckBox>,
    /* cidRadioButton */ &Dispatch<TCanvas, TCDControlStateEx, &TCDDrawer::DrawRadioButton>,
    /* cidListBox */ nullptr,
    /* cidComboBox */ &Dispatch<TCanvas, TCDEditStateEx, &TCDDrawer::DrawComboBox>,
    /* cidScrollBar */ &Dispatch<TCanvas, TCDPositionedCStateEx, &TCDDrawer::DrawScrollBar>,
    /* cidGroupBox */ &Dispatch<TFPCustomCanvas, TCDControlStateEx, &TCDDrawer::DrawGroupBox>,
    /* cidPanel */ &Dispatch<TCanvas, TCDPanelStateEx, &TCDDrawer::DrawPanel>,
    /* cidStaticText */ &Dispatch<TCanvas, TCDControlStateEx, &TCDDrawer::DrawStaticText>,
    /* cidTrackBar */ &Dispatch<TCanvas, TCDPositionedCStateEx, &TCDDrawer::DrawTrackBar>,
    /* cidProgressBar */ &Dispatch<TCanvas, TCDProgressBarStateEx, &TCDDrawer::DrawProgressBar>,
    /* cidListView */ &Dispatch<TCanvas, TCDListViewStateEx, &TCDDrawer::DrawListView>,
    /* cidCTabControl */ &Dispatch<TCanvas, TCDCTabControlStateEx, &TCDDrawer::DrawCTabControl>,
    /* cidExpander */ &Dispatch<TCanvas, TCDControlStateEx, &TCDDrawer::DrawExpander>,
    /* cidTextView */ &Dispatch<TCanvas, TCDTextViewStateEx, &TCDDrawer::DrawTextView>,
};

}  // namespace

void TCDDrawer::DrawControl(TCanvas& ADest, TSize ASize, TCDControlID AControl, TCDControlState AState,
                            const TCDControlStateEx& AStateEx) {
  // Guards the table index; an identifier out of range paints nothing, just like a null entry.
  if (AControl < 0 || AControl >= CD_CONTROL_ID_COUNT) return;
  if (const TDrawDispatch draw = DRAW_DISPATCH[AControl]) draw(*this, ADest, ASize, AState, AStateEx);
}

// Worked example: a bar 16 by 100 with Min 0, Max 50, PageSize 10 and Position 20 has buttons of
// 16 and a trough from 16 to 84. The thumb is 68 * 10 / 50 = 13 long, its offset is 55 * 20 / 40 =
// 27, and so it covers 43 to 56.
TCDScrollBarParts ScrollBarParts(TSize ASize, const TCDPositionedCStateEx& AStateEx) {
  TCDScrollBarParts parts;
  // Half the height at most, so that the two buttons never overlap on a short bar: 16 by 20 gives
  // buttons of 10 and no trough.
  const int button = std::max(0, std::min(ASize.cx, ASize.cy / 2));
  parts.LessButton = {0, 0, ASize.cx, button};
  parts.MoreButton = {0, ASize.cy - button, ASize.cx, ASize.cy};
  parts.Trough = {0, button, ASize.cx, ASize.cy - button};
  const int trough = parts.Trough.Height();
  // At least 1, so an empty or reversed range does not divide by zero.
  const int range = std::max(1, AStateEx.Max - AStateEx.Min);
  const int page = std::clamp(AStateEx.PageSize, 0, range);
  // Never so short that it cannot be caught, nor longer than the trough.
  const int length = std::min(trough, std::max(button / 2, static_cast<int>(int64_t{trough} * page / range)));
  // The positions the thumb can take. At the last one, 40 in the example, the offset is the full
  // 55 and the thumb ends exactly at the trough's end; with a page as large as the range there is
  // no travel and the thumb stays at the top. The products are 64 bits wide so that large ranges
  // do not overflow.
  const int travel = range - page;
  const int offset = travel > 0 ? static_cast<int>(int64_t{trough - length} *
                                                   std::clamp(AStateEx.Position - AStateEx.Min, 0, travel) / travel)
                                : 0;
  parts.Thumb = {0, parts.Trough.Top + offset, ASize.cx, parts.Trough.Top + offset + length};
  return parts;
}
