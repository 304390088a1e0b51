// The drawer registry, palettes, drawer construction and the dispatch of
// DrawControl.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lcl/components/screen.h"
#include "lcl/customdrawn_common.h"
#include "lcl/customdrawndrawers.h"
#include "lcl/support/sysutils.h"
#include "support/recording_canvas.h"
#include "support/test_widgetset.h"

// Checks the drawer registry, the palettes, the dispatch of drawing calls and the scaling helpers
// against fixed values. The registry and the widget set are shared by the whole program, so a test
// that changes either puts it back for the next one. Tracing drawers report each construction and
// destruction step to one event list, and a recording canvas turns painting into text lines that
// can be compared.
static_assert(sizeof(TCDDrawStyle) == 4 && sizeof(TCDControlID) == 4 && sizeof(TCDControlStateFlag) == 4);
// The extra styles run without a gap from 10 to 19, so a loop over the numbers reaches each of
// them and 20 is the first value out of range.
static_assert(dsCommon == 1 && dsAndroid == 9 && dsExtra1 == 10 && dsExtra10 == 19);
static_assert(cidButton == 3 && cidStaticText == 12 && cidCTabControl == 16);
// A flag's number is its bit position in a state set: csfUpArrow, 16, stands for 0x10000.
static_assert(csfHasFocus == 3 && csfMouseOver == 5 && csfUpArrow == 16);
static_assert(palNative == 1 && palCustom == 4);

namespace {

// Shared by all tracing drawers and emptied in SetUp. A drawer freed in TearDown still writes
// here, which is harmless because the next SetUp clears the list again.
std::vector<std::string> gEvents;

// A drawer that reports its construction and destruction steps.
class TTracingDrawer : public TCDDrawerCommon {
 public:
  // Static because a drawer is built without arguments: the switch must be set before Create runs
  // and put back afterwards, or later tests could not build a tracing drawer.
  static inline bool FailFallback = false;
  ~TTracingDrawer() override { gEvents.push_back("destroyed"); }
  void CreateResources() override { gEvents.push_back("CreateResources"); }
  void LoadResources() override { gEvents.push_back("LoadResources"); }
  void FreeResources() override { gEvents.push_back("FreeResources"); }
  void LoadFallbackPaletteColors() override {
    // The event is recorded before the possible throw, so a failed construction still shows how
    // far it came.
    gEvents.push_back(Palette ? "LoadFallbackPaletteColors" : "no palette");
    if (FailFallback) throw Exception("fallback colours unavailable");
    TCDDrawerCommon::LoadFallbackPaletteColors();
    // Set after the inherited call, which would otherwise overwrite the mark with the common form
    // colour, 0xD8E9EC.
    Palette->Form = 0x123456;
  }
};

class Registry : public testing::Test {
 protected:
  void SetUp() override { gEvents.clear(); }
  // Registering null empties the slot. This runs even when an assertion ends the test early, so no
  // tracing drawer is left for a test that expects dsExtra1 to be vacant.
  void TearDown() override { RegisterDrawer(nullptr, dsExtra1); }
};

TEST_F(Registry, TheCommonDrawerServesDefaultAndCommonOnly) {
  TCDDrawer* common = GetDrawer(dsCommon);
  ASSERT_NE(common, nullptr);
  EXPECT_NE(dynamic_cast<TCDDrawerCommon*>(common), nullptr);
  EXPECT_EQ(GetDrawer(dsDefault), common);
  EXPECT_EQ(GetDefaultDrawer(), common);
  EXPECT_EQ(DefaultStyle, dsCommon);
  EXPECT_EQ(common->GetDrawStyle(), dsCommon);
  for (int style = dsWinCE; style <= dsExtra10; ++style)
    EXPECT_EQ(GetDrawer(static_cast<TCDDrawStyle>(style)), nullptr) << style;
  // Looking up a number out of range answers null, while registering under one throws.
  EXPECT_EQ(GetDrawer(static_cast<TCDDrawStyle>(20)), nullptr);
  EXPECT_THROW(RegisterDrawer(nullptr, static_cast<TCDDrawStyle>(-1)), EInvalidOperation);
}

TEST_F(Registry, ASecondDrawerForAStyleFreesTheFirst) {
  RegisterDrawer(TCDDrawer::Create<TTracingDrawer>(), dsExtra1);
  TCDDrawer* first = GetDrawer(dsExtra1);
  ASSERT_NE(first, nullptr);
  // Drops the first drawer's construction events, so the list below holds just what the
  // replacement causes.
  gEvents.clear();

  RegisterDrawer(TCDDrawer::Create<TTracingDrawer>(), dsExtra1);
  TCDDrawer* second = GetDrawer(dsExtra1);
  // The addresses are bound to differ because both drawers exist for a moment; had the first been
  // freed before, its memory could have been reused.
  EXPECT_NE(second, first);
  EXPECT_NE(second, nullptr);
  // The new drawer is built before the old one goes.
  EXPECT_EQ(gEvents, (std::vector<std::string>{"LoadFallbackPaletteColors", "CreateResources", "LoadResources",
                                               "FreeResources", "destroyed"}));
  EXPECT_EQ(GetDrawer(dsCommon)->GetDrawStyle(), dsCommon);
}

TEST_F(Registry, RegisteringTheStoredDrawerAgainKeepsIt) {
  RegisterDrawer(TCDDrawer::Create<TTracingDrawer>(), dsExtra1);
  TCDDrawer* stored = GetDrawer(dsExtra1);
  gEvents.clear();
  // For a moment two owning pointers hold the same drawer. The registry has to notice that the
  // pointer is the stored one and neither free it nor build anything, hence the empty event list.
  RegisterDrawer(TCDDrawerPtr(stored), dsExtra1);
  EXPECT_EQ(GetDrawer(dsExtra1), stored);
  EXPECT_TRUE(gEvents.empty());
  EXPECT_EQ(stored->Palette->Form, 0x123456);
}

TEST_F(Registry, ConstructionLoadsTheFallbackColoursIntoBothPalettes) {
  auto drawer = TCDDrawer::Create<TTracingDrawer>();
  EXPECT_EQ(gEvents, (std::vector<std::string>{"LoadFallbackPaletteColors", "CreateResources", "LoadResources"}));
  EXPECT_EQ(drawer->PaletteKind, palDefault);
  EXPECT_EQ(drawer->Palette->Form, 0x123456);
  // Walks the fields through member pointers, so a field added to the list is compared without a
  // change here.
  for (TColor TCDColorPalette::*field : TCDColorPalette::Fields)
    EXPECT_EQ((*drawer->Palette).*field, (*drawer->FallbackPalette).*field);
  drawer.reset();
  EXPECT_EQ(gEvents.back(), "destroyed");
  // FreeResources comes right before the destructor's event: the override can be reached only
  // while the derived part of the drawer still exists.
  EXPECT_EQ(gEvents[gEvents.size() - 2], "FreeResources");
}

// The throw comes before CreateResources, yet FreeResources runs, so an override of it must cope
// with resources that were not created.
TEST_F(Registry, AFailingConstructionDestroysThePartlyBuiltDrawer) {
  TTracingDrawer::FailFallback = true;
  EXPECT_THROW(TCDDrawer::Create<TTracingDrawer>(), Exception);
  TTracingDrawer::FailFallback = false;
  EXPECT_EQ(gEvents, (std::vector<std::string>{"LoadFallbackPaletteColors", "FreeResources", "destroyed"}));
}

TEST(Palette, NewIsBlackAndAssignCopiesEveryField) {
  TCDColorPalette source, target;
  int n = 0;
  for (TColor TCDColorPalette::*field : TCDColorPalette::Fields) {
    EXPECT_EQ(source.*field, 0);
    // Gives each field its own value: the first gets 0x010101 and the 31st 0x1F1F1F. A copy that
    // mixes up two fields therefore shows.
    source.*field = 0x010101 * ++n;
  }
  target.Assign(source);
  for (TColor TCDColorPalette::*field : TCDColorPalette::Fields) EXPECT_EQ(target.*field, source.*field);
  EXPECT_EQ(target.ScrollBar, 0x010101);
  EXPECT_EQ(target.Form, 0x010101 * 31);
}

class PaletteLoading : public testing::Test {
 protected:
  // Built anew for each test, so colours written into the palette don't leak into the next one.
  std::unique_ptr<TCDDrawerCommon, TCDDrawerDeleter> drawer = TCDDrawer::Create<TCDDrawerCommon>();
};

TEST_F(PaletteLoading, CommonFallbackColours) {
  const TCDColorPalette& p = *drawer->Palette;
  EXPECT_EQ(p.ScrollBar, 0xC8D0D4);
  // A TColor holds red in its lowest byte: 0x984E00 is red 0, green 0x4E and blue 0x98.
  EXPECT_EQ(p.Background, 0x984E00);
  EXPECT_EQ(p.BtnFace, 0xD8E9EC);
  EXPECT_EQ(p.InfoBk, 0xE1FFFF);
  EXPECT_EQ(p.HotLight, 0x800000);
  EXPECT_EQ(p.GradientActiveCaption, 0xFF953D);
  EXPECT_EQ(p.MenuBar, 0xD8E9EC);
  EXPECT_EQ(p.Form, 0xD8E9EC);
  EXPECT_FALSE(drawer->PalDefaultUsesNativePalette());
}

TEST_F(PaletteLoading, EachKindLoadsItsColours) {
  drawer->Palette->BtnFace = 0x010203;
  // These two kinds leave the palette as it stands, so the marker colour survives the load.
  for (TCDPaletteKind kind : {palUserConfig, palCustom}) {
    drawer->PaletteKind = kind;
    drawer->LoadPalette();
    EXPECT_EQ(drawer->Palette->BtnFace, 0x010203) << kind;
  }

  drawer->PaletteKind = palNative;
  drawer->LoadPalette();
  for (int i = 0; i < TCDColorPalette::FieldCount; ++i) {
    // The system colour numbers have a gap at 25 that the field list lacks: field 24 maps to base
    // + 24, field 25 to base + 26.
    const TColor system = SYS_COLOR_BASE + (i < 25 ? i : i + 1);
    const TColor value = (*drawer->Palette).*TCDColorPalette::Fields[i];
    EXPECT_FALSE(IsSystemColor(value)) << i;
    EXPECT_EQ(value, ColorToRGB(system)) << i;
  }
  EXPECT_EQ(drawer->Palette->HotLight, ColorToRGB(clHotLight));
  EXPECT_EQ(drawer->Palette->Form, ColorToRGB(clForm));

  for (TCDPaletteKind kind : {palFallback, palDefault}) {
    // The marker is set in each round, since the load before has replaced it. Both kinds must
    // bring back the fallback colour; for palDefault this follows from PalDefaultUsesNativePalette
    // being false.
    drawer->Palette->BtnFace = 0x010203;
    drawer->PaletteKind = kind;
    drawer->LoadPalette();
    EXPECT_EQ(drawer->Palette->BtnFace, 0xD8E9EC) << kind;
  }
}

TEST_F(PaletteLoading, DefaultControlColoursComeFromThePaletteInUse) {
  // Three distinct values tell which palette field an answer came from.
  drawer->Palette->BtnFace = 0x000001;
  drawer->Palette->Window = 0x000002;
  drawer->Palette->Form = 0x000003;
  const std::vector<std::pair<TCDControlID, TColor>> cases = {
      {cidButton, 0x000001},     {cidEdit, 0x000002},     {cidListView, 0x000002},    {cidControl, 0x000003},
      {cidStaticText, 0x000003}, {cidCheckBox, 0x000003}, {cidCTabControl, 0x000003},
  };
  for (const auto& [id, color] : cases) EXPECT_EQ(drawer->GetControlDefaultColor(id), color) << id;
}

TEST(StateFlags, SetHelpersUseBitNForFlagN) {
  constexpr TCDControlState s = States(csfEnabled, csfSunken);
  // csfEnabled is bit 0 and csfSunken bit 2, so the set is 1 + 4 = 5; adding bit 16 below gives
  // 0x10005.
  static_assert(s == 0b101);
  EXPECT_TRUE(Has(s, csfSunken));
  EXPECT_FALSE(Has(s, csfHasFocus));
  EXPECT_EQ(With(s, csfUpArrow), 0x10005u);
  EXPECT_EQ(Without(s, csfEnabled), 0b100u);
  EXPECT_EQ(Without(s, csfOn), s);
}

TEST(Dispatch, EachControlIdReachesItsOperation) {
  TCDDrawer& drawer = *GetDefaultDrawer();
  TFont font;
  TBitmap glyph;
  TCDButtonStateEx button;
  button.Font = &font;
  button.Glyph = &glyph;
  button.RGBColor = 0x112233;
  button.ParentRGBColor = 0x445566;

  // Identifiers without a paint operation, and the unknown 99, are ignored without an exception.
  for (TCDControlID id : {cidMenu, cidPopUp, cidListBox, static_cast<TCDControlID>(99)}) {
    TRecordingCanvas canvas;
    drawer.DrawControl(canvas, TSize{75, 25}, id, 0, button);
    EXPECT_TRUE(canvas.Ops.empty()) << id;
  }
  TRecordingCanvas generic;
  drawer.DrawControl(generic, TSize{30, 20}, cidControl, 0, button);
  EXPECT_EQ(generic.Ops, (std::vector<std::string>{"FillRect(0,0,30,20) brush=112233"}));

  TRecordingCanvas text;
  drawer.DrawControl(text, TSize{30, 20}, cidStaticText, 0, button);
  ASSERT_FALSE(text.Ops.empty());
  // Static text is first laid on the parent's colour, not its own. Only this operation is
  // compared, as the text output follows it.
  EXPECT_EQ(text.Ops[0], "FillRect(0,0,30,20) brush=445566");

  // A push button gets exactly what the button operation paints.
  TRecordingCanvas pushButton, direct;
  drawer.DrawControl(pushButton, TSize{75, 25}, cidButton, States(csfEnabled), button);
  drawer.DrawButton(direct, TSize{75, 25}, States(csfEnabled), button);
  // Without this check two empty recordings would count as equal.
  EXPECT_FALSE(pushButton.Ops.empty());
  EXPECT_EQ(pushButton.Ops, direct.Ops);
}

TEST(Dispatch, AnExtraStateOfTheWrongClassIsRefused) {
  TCDDrawer& drawer = *GetDefaultDrawer();
  TFont font;
  TCDControlStateEx plain;
  plain.Font = &font;
  TRecordingCanvas canvas;
  EXPECT_THROW(drawer.DrawControl(canvas, TSize{75, 25}, cidButton, 0, plain), EInvalidOperation);
  EXPECT_THROW(drawer.DrawControl(canvas, TSize{75, 25}, cidEdit, 0, plain), EInvalidOperation);
  // Both refusals come before the first paint operation, so the canvas is untouched.
  EXPECT_TRUE(canvas.Ops.empty());
  TCDEditStateEx edit;
  EXPECT_NO_THROW(drawer.DrawControl(canvas, TSize{75, 25}, cidEdit, 0, edit));
}

TEST(ScaleRasterImage, ScalesBothSidesRoundingHalvesToEven) {
  TCDDrawer& drawer = *GetDefaultDrawer();
  struct Case {
    int W, H;
    uint16_t From, To;
    int NewW, NewH;
  };
  // With 96 to 144, 5 x 7 becomes 7.5 x 10.5 and rounds to 8 x 10, the even neighbours.
  for (const Case& c : std::vector<Case>{{16, 16, 96, 144, 24, 24},
                                         {5, 7, 96, 144, 8, 10},
                                         {4, 2, 96, 48, 2, 1},
                                         // 57.5 exactly: the ratio 2.3 taken first would give 57.499...
                                         {25, 25, 120, 276, 58, 58},
                                         {32, 32, 96, 120, 40, 40}}) {
    // One colour throughout, so the middle pixel keeps its value however the scaling blends
    // neighbours.
    std::vector<uint32_t> pixels(static_cast<size_t>(c.W) * c.H, 0xFF3366CC);
    TBitmap image;
    image.LoadFromPixels(c.W, c.H, pixels.data());
    drawer.ScaleRasterImage(image, c.From, c.To);
    EXPECT_EQ(image.Width(), c.NewW);
    EXPECT_EQ(image.Height(), c.NewH);
    EXPECT_EQ(image.GetPixel(c.NewW / 2, c.NewH / 2), 0xFF3366CCu);
  }
  TBitmap image;
  // A source resolution of zero is refused, as the ratio would divide by it.
  EXPECT_THROW(drawer.ScaleRasterImage(image, 0, 96), EInvalidOperation);
}

TEST(ScaleLength, ProductFirstThenNearestWithHalvesToEven) {
  struct Case {
    // 75 * 144 / 96 is 112.5 and gives 112, while 349 * 144 / 96 is 523.5 and gives 524. Rounding
    // halves up would turn the first into 113.
    int Length, From, To, Expected;
  } cases[] = {{25, 120, 276, 58}, {25, 96, 144, 38},   {75, 96, 144, 112},   {15, 96, 144, 22},
               {10, 96, 120, 12},  {349, 96, 144, 524}, {640, 96, 192, 1280}, {7, 96, 96, 7}};
  for (const Case& c : cases)
    EXPECT_EQ(ScaleLength(c.Length, c.From, c.To), c.Expected) << c.Length << " " << c.From << "->" << c.To;
  // At 72 dpi plain scaling would give 56.25; the design size of 75 is kept instead.
  for (int dpi : {72, 96}) {
    TestWidgetSet().PixelsPerInch = dpi;
    EXPECT_EQ(Screen->ScaleDesign(75), 75) << "no design shrinks below 96 dpi";
  }
  TestWidgetSet().PixelsPerInch = 144;
  EXPECT_EQ(Screen->ScaleDesign(75), 112);
  // The widget set outlives this test, so later ones need the usual 96 dpi back.
  TestWidgetSet().PixelsPerInch = 96;
}

}  // namespace
