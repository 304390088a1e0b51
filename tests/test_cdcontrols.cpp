// Custom-drawn controls on real toolkit widgets: what the drawer is told at
// each paint, when a control asks to be repainted, how presses become clicks,
// what a click does to the form, and what a painted button looks like.
#include <gdk/gdkkeysyms.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "lcl/components/forms.h"
#include "lcl/customdrawn_common.h"
#include "lcl/customdrawncontrols.h"
#include "lcl/interfaces/gtk2-gtk3/gtkhandles.h"
#include "lcl/support/sysutils.h"
#include "support/gdk_input.h"
#include "support/modal_helper.h"
#include "support/resource_image.h"

namespace {

// The complete exception text for a control that finds no drawer. Two tests compare it with
// EXPECT_STREQ, so a change of wording in the control must be made here as well.
constexpr const char* kNoDrawerMessage =
    "[TCDControl.PrepareCurrentDrawer] No registered drawers were found. Please add the unit customdrawn_common "
    "to your uses clause and also the units of any other utilized drawers.";

// Colours the recording drawer's palette gives, distinct from the common
// drawer's, so that a colour seen by the drawer shows where it came from.
constexpr TColor kRecordingBtnFace = 0x112233;
// In the colour table this is what a static text gets when neither it nor its form has a colour
// set, while a button gets kRecordingBtnFace in the same situation.
constexpr TColor kRecordingForm = 0x445566;

// Counts repaint requests.
template <class TBase>
class TProbe : public TBase {
 public:
  using TBase::TBase;
  int Repaints = 0;
  // Forwards to the real Invalidate after counting, so exposes still follow. The counter measures
  // requests rather than paints, and tests set it to zero just before the action they measure.
  void Invalidate() override {
    ++Repaints;
    TBase::Invalidate();
  }
};
using TProbeButton = TProbe<TCDButton>;
using TProbeText = TProbe<TCDStaticText>;

// What one paint handed to the drawer.
struct TDrawCall {
  TCDControlID Id = cidControl;
  TSize Size;
  TCDControlState State = 0;
  TColor ParentRGBColor = 0;
  TFPColor FPParentRGBColor;
  TColor RGBColor = 0;
  TFPColor FPRGBColor;
  std::string Caption;
  // Kept as an address, like Glyph below, and compared with the address of the control's own
  // object. It must not be followed once the control is gone, although the recorded call may still
  // be in the list.
  const TFont* Font = nullptr;
  bool AutoSize = false;
  // Stays null when the state passed in is not a TCDButtonStateEx, as with a static text.
  const TBitmap* Glyph = nullptr;
};

// The common drawer with its own palette colours, recording each paint.
class TRecordingDrawer : public TCDDrawerCommon {
 public:
  using TCDDrawerCommon::DrawControl;
  int PaletteLoads = 0;
  // When set, calls are still recorded and OnDraw still runs, but nothing reaches the canvas.
  bool PaintNothing = false;
  std::vector<TDrawCall> Calls;
  std::function<void()> OnDraw;

  // The inherited load comes first, so that the two recording colours written afterwards are the
  // ones left in the palette.
  void LoadFallbackPaletteColors() override {
    ++PaletteLoads;
    TCDDrawerCommon::LoadFallbackPaletteColors();
    Palette->BtnFace = kRecordingBtnFace;
    Palette->Form = kRecordingForm;
  }
  void DrawControl(TCanvas& ADest, TSize ASize, TCDControlState AState, const TCDControlStateEx& AStateEx) override {
    if (Record(cidControl, ASize, AState, AStateEx)) TCDDrawerCommon::DrawControl(ADest, ASize, AState, AStateEx);
  }
  // The call to the base is qualified by its class and therefore not virtual; an unqualified call
  // would come back here without end.
  void DrawButton(TFPCustomCanvas& ADest, TSize ASize, TCDControlState AState,
                  const TCDButtonStateEx& AStateEx) override {
    if (Record(cidButton, ASize, AState, AStateEx)) TCDDrawerCommon::DrawButton(ADest, ASize, AState, AStateEx);
  }
  void DrawStaticText(TCanvas& ADest, TSize ASize, TCDControlState AState, const TCDControlStateEx& AStateEx) override {
    if (Record(cidStaticText, ASize, AState, AStateEx)) TCDDrawerCommon::DrawStaticText(ADest, ASize, AState, AStateEx);
  }
  // Needs at least one recorded call, as back() on an empty vector is undefined. The reference can
  // become invalid at the next paint, when the vector may grow, so a test that compares two paints
  // copies the first call.
  const TDrawCall& Last() const { return Calls.back(); }

 private:
  // Stores the call before running OnDraw, so a callback already sees it in Calls. The result
  // tells the calling draw method whether to go on and paint.
  bool Record(TCDControlID id, TSize size, TCDControlState state, const TCDControlStateEx& ex) {
    // The values are matched to the fields of TDrawCall by position, so a field added or moved
    // there must be added or moved here too.
    TDrawCall c{id,          size,          state,      ex.ParentRGBColor, ex.FPParentRGBColor,
                ex.RGBColor, ex.FPRGBColor, ex.Caption, ex.Font,           ex.AutoSize,
                nullptr};
    // The glyph exists only in the button's state, so the dynamic type decides whether there is
    // one to record.
    if (auto* b = dynamic_cast<const TCDButtonStateEx*>(&ex)) c.Glyph = b->Glyph;
    Calls.push_back(c);
    if (OnDraw) OnDraw();
    return !PaintNothing;
  }
};

// Registers a recording drawer for a style that has none and removes it again.
class TScopedDrawer {
 public:
  // The raw pointer is taken before the drawer is moved into the registry, which owns it from then
  // on. An occupied style only records a failure here, since a constructor cannot use the ASSERT
  // macros.
  explicit TScopedDrawer(TCDDrawStyle style) : FStyle(style) {
    EXPECT_EQ(GetDrawer(style), nullptr) << "style " << style << " is expected to be free";
    auto drawer = TCDDrawer::Create<TRecordingDrawer>();
    Drawer = drawer.get();
    Drawer->PaletteLoads = 0;  // the load done by the drawer's own construction
    RegisterDrawer(std::move(drawer), style);
  }
  // An empty pointer clears the style's entry. Controls still using the drawer must be destroyed
  // or given another style first, which is why tests end with SetDrawStyle or declare the owner
  // after this object.
  ~TScopedDrawer() { RegisterDrawer(TCDDrawerPtr(), FStyle); }
  TScopedDrawer(const TScopedDrawer&) = delete;
  TScopedDrawer& operator=(const TScopedDrawer&) = delete;
  TRecordingDrawer* Drawer;

 private:
  TCDDrawStyle FStyle;
};

// Swaps the global that dsDefault is resolved through and restores it at scope end, so that a
// failed assertion which returns early cannot leak the setting into the next test.
class TScopedDefaultStyle {
 public:
  explicit TScopedDefaultStyle(TCDDrawStyle style) : FSaved(DefaultStyle) { DefaultStyle = style; }
  ~TScopedDefaultStyle() { DefaultStyle = FSaved; }

 private:
  TCDDrawStyle FSaved;
};

// Empties the registry (the common drawer is freed) and registers a fresh
// common drawer afterwards. No control may outlive the scope holding the old one.
class TNoDrawers {
 public:
  // The member is initialised before the body runs, so the default style already points at
  // dsExtra10 when the common drawer goes. This relies on dsExtra10 having no drawer. On the way
  // out the order is reversed: the common drawer is registered first, then the default style comes
  // back.
  TNoDrawers() : FDefault(dsExtra10) { RegisterDrawer(TCDDrawerPtr(), dsCommon); }
  ~TNoDrawers() { RegisterDrawer(TCDDrawer::Create<TCDDrawerCommon>(), dsCommon); }

 private:
  TScopedDefaultStyle FDefault;
};

// A form on screen with the keyboard focus in a third button, so that events
// reach the controls under test (the toolkit drops presses, key presses and
// crossings for windows that are not viewable).
class OnScreen : public testing::Test {
 protected:
  // The form owns the three controls, so the raw pointers need no delete. The positions keep them
  // apart: the button is 25 high and the text starts at 40, the button is 75 wide and the third
  // one starts at 100.
  OnScreen() {
    button = TCDControl::Create<TProbeButton>(&form);
    button->SetParent(&form);
    text = TCDControl::Create<TProbeText>(&form);
    text->SetParent(&form);
    text->SetTop(40);
    other = TCDControl::Create<TCDButton>(&form);
    other->SetParent(&form);
    other->SetLeft(100);
  }
  // The window must be shown and hold the toplevel focus before a control in it can be given the
  // focus. The counters are cleared last, so repaints caused by this preparation do not show up in
  // the tests.
  void SetUp() override {
    form.Show();
    gtk_window_present(GtkWindowOf(form.Window()));
    ASSERT_TRUE(WaitFor([&] { return gtk_window_has_toplevel_focus(GtkWindowOf(form.Window())) != FALSE; }))
        << "the test window did not get the keyboard focus";
    ASSERT_TRUE(Focus(other));
    button->Repaints = text->Repaints = 0;
  }
  // Runs the pending events before asking, so the answer reflects the focus change after the
  // toolkit has handled it.
  static bool Focus(TWinControl* control) {
    control->SetFocus();
    ProcessEvents();
    return control->Focused();
  }
  TForm form{nullptr, 0};
  TProbeButton* button;
  TProbeText* text;
  TCDButton* other;
};

}  // namespace

// ---- construction

TEST(CDControlCreation, NewControlsStartWithDefaultStyleEmptyFlagsAndTheCommonDrawer) {
  // The controls have an owner but no parent here, so these are the values before any form has an
  // influence on them.
  TComponent owner(nullptr);
  auto* button = TCDControl::Create<TCDButton>(&owner);
  auto* text = TCDControl::Create<TCDStaticText>(&owner);
  for (TCDControl* c : {static_cast<TCDControl*>(button), static_cast<TCDControl*>(text)}) {
    EXPECT_EQ(c->DrawStyle(), dsDefault);
    EXPECT_EQ(c->State(), 0u);
    ASSERT_EQ(c->Drawer(), GetDrawer(dsCommon));
    EXPECT_EQ(c->Drawer()->Palette->BtnFace, WIN2000_BTNFACE);
    EXPECT_EQ(c->Color(), clDefault);
    EXPECT_TRUE(c->ParentColor());
    EXPECT_TRUE(c->ParentFont());
  }
  EXPECT_EQ(button->GetControlId(), cidButton);
  EXPECT_EQ(button->Width(), 75);
  EXPECT_EQ(button->Height(), 25);
  EXPECT_TRUE(button->TabStop());
  EXPECT_EQ(button->Kind(), bkCustom);
  EXPECT_EQ(button->ModalResult(), mrNone);
  EXPECT_TRUE(button->Glyph().Empty());
  EXPECT_NE(dynamic_cast<const TCDButtonStateEx*>(&button->StateEx()), nullptr);

  EXPECT_EQ(text->GetControlId(), cidStaticText);
  EXPECT_EQ(text->Width(), 70);
  EXPECT_EQ(text->Height(), 20);
  EXPECT_FALSE(text->TabStop());
  EXPECT_FALSE(text->ControlStyle() & csAcceptsControls);
  // typeid asks for exactly the base state class; the dynamic_cast used for the button would also
  // accept a class derived from it.
  EXPECT_EQ(typeid(text->StateEx()), typeid(TCDControlStateEx));
  EXPECT_EQ(owner.ComponentCount(), 2);
}

// The declaration order matters: the owner comes last and is destroyed first, taking the button
// with it while the recording drawer is still registered.
TEST(CDControlCreation, PaletteIsLoadedAtConstructionAndAgainOnlyWhenTheDrawerChanges) {
  TScopedDrawer recording(dsExtra1);
  TScopedDefaultStyle defaultStyle(dsExtra1);
  TComponent owner(nullptr);
  auto* button = TCDControl::Create<TCDButton>(&owner);
  EXPECT_EQ(button->Drawer(), recording.Drawer);
  // TScopedDrawer set the counter to zero after building the drawer, so this one load was caused
  // by creating the button.
  EXPECT_EQ(recording.Drawer->PaletteLoads, 1) << "loaded before the first paint";

  TImageCanvas canvas(75, 25);
  button->DrawToCanvas(canvas);
  button->DrawToCanvas(canvas);
  EXPECT_EQ(recording.Drawer->PaletteLoads, 1) << "paints do not reload the palette";
  EXPECT_EQ(recording.Drawer->Calls.size(), 2u);

  // Going to the common drawer and back makes the recording drawer a new choice for the button,
  // which raises its count from 1 to 2.
  button->SetDrawStyle(dsCommon);
  EXPECT_EQ(button->Drawer(), GetDrawer(dsCommon));
  button->SetDrawStyle(dsDefault);
  EXPECT_EQ(button->Drawer(), recording.Drawer);
  EXPECT_EQ(recording.Drawer->PaletteLoads, 2) << "the drawer changed back";
}

namespace {

// Where a control that fails to build shows what was freed.
struct TTracked {
  // These flags live outside the control, so they can still be read after it has been freed.
  bool ControlDestroyed = false;
  bool StateExDestroyed = false;
  bool WidgetFinalized = false;
};

// Keeps a reference to the flag rather than a copy, so the destructor can report to the test's own
// TTracked. That object must outlive the state.
struct TTrackedStateEx : TCDControlStateEx {
  explicit TTrackedStateEx(bool& flag) : FFlag(flag) {}
  ~TTrackedStateEx() override { FFlag = true; }
  bool& FFlag;
};

// Reports the end of its three parts: the control and the state through their destructors, the
// widget through a GObject weak reference, which gives notice without keeping the widget alive.
class TTrackedControl : public TCDControl {
 public:
  TTrackedControl(TComponent* owner, TCreateKey key) : TCDControl(owner, key) {
    g_object_weak_ref(
        G_OBJECT(Widget()), [](gpointer t, GObject*) { static_cast<TTracked*>(t)->WidgetFinalized = true; }, Tracked);
  }
  ~TTrackedControl() override { Tracked->ControlDestroyed = true; }
  void CreateControlStateEx() override { FStateEx = std::make_unique<TTrackedStateEx>(Tracked->StateExDestroyed); }
  // Static because Create passes the constructor just an owner and a key. It must be set before
  // Create is called, since the constructor, the destructor and CreateControlStateEx all go
  // through it.
  static inline TTracked* Tracked = nullptr;
};

}  // namespace

// A destructor runs only for an object whose constructor finished, so ControlDestroyed also shows
// that the failure comes after the constructor of TTrackedControl and that the complete object is
// then deleted.
TEST(CDControlCreation, WithoutAnyDrawerConstructionFailsAndFreesThePartlyBuiltControl) {
  TTracked tracked;
  TTrackedControl::Tracked = &tracked;

  // Declared outside the inner block so that the same owner can be used again once the common
  // drawer is back.
  TForm owner(nullptr, 0);
  {
    TNoDrawers none;
    try {
      TCDControl::Create<TTrackedControl>(&owner);
      // FAIL returns from the test; the destructor of the scope object still restores the common
      // drawer on that path.
      FAIL() << "construction succeeded without a drawer";
    } catch (const Exception& e) {
      EXPECT_STREQ(e.what(), kNoDrawerMessage);
    }
    EXPECT_TRUE(tracked.ControlDestroyed);
    EXPECT_TRUE(tracked.StateExDestroyed);
    EXPECT_TRUE(tracked.WidgetFinalized);
    // The failed control must also have left its owner's list, or the owner would later free it a
    // second time.
    EXPECT_EQ(owner.ComponentCount(), 0);
    // The unary plus turns each lambda into a plain function pointer. Without it the two would
    // have different types and could not share one braced list.
    for (auto create : {+[](TComponent* o) { TCDControl::Create<TCDButton>(o); },
                        +[](TComponent* o) { TCDControl::Create<TCDStaticText>(o); }})
      EXPECT_THROW(create(&owner), Exception);
    EXPECT_EQ(owner.ComponentCount(), 0);
  }
  EXPECT_NO_THROW(TCDControl::Create<TCDButton>(&owner)) << "a drawer registered later is found";
}

TEST(CDControlCreation, LosingEveryDrawerLaterFailsWithTheMessageInsteadOfCrashing) {
  TForm form(nullptr, 0);
  TImageCanvas canvas(75, 25);
  {
    // Created before the registry is emptied, so construction succeeds and the failure is met by a
    // control that was already working.
    auto* button = TCDControl::Create<TCDButton>(&form);
    TNoDrawers none;
    try {
      button->SetDrawStyle(dsWinXP);
      FAIL() << "no exception";
    } catch (const Exception& e) {
      EXPECT_STREQ(e.what(), kNoDrawerMessage);
    }
    // The requested style is kept although the call threw, so a failed look-up does not roll the
    // property back.
    EXPECT_EQ(button->DrawStyle(), dsWinXP);
    EXPECT_EQ(button->Drawer(), nullptr);
    EXPECT_THROW(button->DrawToCanvas(canvas), Exception);
    EXPECT_THROW(button->SetAutoSize(true), Exception) << "sizing needs a drawer too";
    // The form would otherwise keep the button until the end of the test, past the point where the
    // scope object registers a new common drawer.
    delete button;
  }
  // With the common drawer registered again, the same unregistered style that threw above falls
  // back to it.
  auto* button = TCDControl::Create<TCDButton>(&form);
  button->SetDrawStyle(dsWinXP);
  EXPECT_EQ(button->Drawer(), GetDrawer(dsCommon));
}

// ---- drawer selection and what the drawer is told

TEST_F(OnScreen, UnregisteredStylePaintsWithCommonDrawerAndADrawerRegisteredLaterIsUsedFromTheNextPaint) {
  button->SetDrawStyle(dsWinXP);
  EXPECT_EQ(button->DrawStyle(), dsWinXP);
  EXPECT_EQ(button->Drawer(), GetDrawer(dsCommon));
  EXPECT_EQ(button->Repaints, 1);

  // The button already has this style when its drawer appears. Setting the style again does
  // nothing, so it is the paint below that looks the drawer up, switches to it and loads its
  // palette once.
  TScopedDrawer recording(dsWinXP);
  button->SetDrawStyle(dsWinXP);
  EXPECT_EQ(button->Repaints, 1) << "same style: no repaint";
  EXPECT_EQ(button->Drawer(), GetDrawer(dsCommon)) << "same style: no look-up";

  TImageCanvas canvas(75, 25);
  button->DrawToCanvas(canvas);
  EXPECT_EQ(button->Drawer(), recording.Drawer);
  ASSERT_EQ(recording.Drawer->Calls.size(), 1u);
  EXPECT_EQ(recording.Drawer->PaletteLoads, 1);
  button->DrawToCanvas(canvas);
  EXPECT_EQ(recording.Drawer->PaletteLoads, 1);
  button->SetDrawStyle(dsCommon);  // leaves the recording drawer before it goes
}

TEST(CDControlState, ColoursHandedToTheDrawer) {
  TScopedDrawer recording(dsExtra2);
  TImageCanvas canvas(75, 25);
  // Resolved at run time, because the colour behind a system colour depends on the theme in use.
  const TColor themeBtnFace = ColorToRGB(clBtnFace);
  // The rows show an order of preference. A colour set on the control wins; next comes a colour
  // set on the form; otherwise the palette decides, with BtnFace for a button and Form for a text.
  // With form 0x00AA00 and control 0x0000CC the drawer gets 0x00AA00 as the parent's colour and
  // 0x0000CC as the control's own.
  struct Case {
    const char* name;
    bool parented;
    TColor formColor;     // clDefault: left alone
    TColor controlColor;  // clDefault: left alone
    TColor parentRGB, buttonRGB, textRGB;
  } cases[] = {
      {"no parent", false, clDefault, clDefault, clSilver, kRecordingBtnFace, kRecordingForm},
      {"no parent, own colour", false, clDefault, 0x123456, clSilver, 0x123456, 0x123456},
      {"no parent, system colour", false, clDefault, clBtnFace, clSilver, themeBtnFace, themeBtnFace},
      {"default form", true, clDefault, clDefault, ColorToRGB(clForm), kRecordingBtnFace, kRecordingForm},
      {"coloured form", true, 0x00AA00, clDefault, 0x00AA00, 0x00AA00, 0x00AA00},
      {"coloured form, own colour", true, 0x00AA00, 0x0000CC, 0x00AA00, 0x0000CC, 0x0000CC},
  };
  for (const Case& c : cases) {
    // A new form for each row, so no colour carries over from the row before. The control is given
    // its parent before its own colour.
    TForm form(nullptr, 0);
    if (c.formColor != clDefault) form.SetColor(c.formColor);
    auto* button = TCDControl::Create<TCDButton>(&form);
    auto* text = TCDControl::Create<TCDStaticText>(&form);
    for (TCDControl* control : {static_cast<TCDControl*>(button), static_cast<TCDControl*>(text)}) {
      control->SetDrawStyle(dsExtra2);
      if (c.parented) control->SetParent(&form);
      if (c.controlColor != clDefault) control->SetColor(c.controlColor);
      control->DrawToCanvas(canvas);
      const TDrawCall& call = recording.Drawer->Last();
      const TColor expected = control == button ? c.buttonRGB : c.textRGB;
      EXPECT_EQ(call.ParentRGBColor, c.parentRGB) << c.name;
      EXPECT_EQ(call.FPParentRGBColor, TColorToFPColor(c.parentRGB)) << c.name;
      EXPECT_EQ(call.RGBColor, expected) << c.name << (control == button ? " button" : " text");
      EXPECT_EQ(call.FPRGBColor, TColorToFPColor(expected)) << c.name;
    }
  }
  // Each 8-bit channel is widened to 16 bits by repeating the byte, so 0xC0 becomes 0xC0C0, and
  // the alpha is full.
  EXPECT_EQ(TColorToFPColor(clSilver), (TFPColor{0xC0C0, 0xC0C0, 0xC0C0, 0xFFFF}));
}

TEST_F(OnScreen, EachPaintHandsFreshFlagsCaptionFontAndGlyphToTheDrawerOnce) {
  TScopedDrawer recording(dsExtra3);
  button->SetDrawStyle(dsExtra3);
  text->SetDrawStyle(dsExtra3);
  button->SetCaption("Go");
  button->SetBounds(3, 4, 80, 30);
  TImageCanvas canvas(80, 30);

  button->DrawToCanvas(canvas);
  // A copy, not a reference, because the next paint adds to the vector and may move its elements.
  const TDrawCall first = recording.Drawer->Last();
  EXPECT_EQ(first.Id, cidButton);
  EXPECT_EQ(first.Size, (TSize{80, 30}));
  // The fixture left the focus in the third button, so enabled is the one flag set. Disabling the
  // button below therefore brings the whole set down to 0.
  EXPECT_EQ(first.State, States(csfEnabled));
  EXPECT_EQ(first.Caption, "Go");
  EXPECT_EQ(first.Font, &button->Font());
  EXPECT_EQ(first.Glyph, &button->Glyph());
  EXPECT_FALSE(first.AutoSize);

  button->SetEnabled(false);
  button->SetCaption("Stop");
  button->DrawToCanvas(canvas);
  EXPECT_EQ(recording.Drawer->Last().State, 0u);
  EXPECT_EQ(recording.Drawer->Last().Caption, "Stop");
  EXPECT_EQ(recording.Drawer->Calls.size(), 2u);

  text->Repaints = 0;
  text->SetCaption("Hello");
  text->DrawToCanvas(canvas);
  EXPECT_EQ(recording.Drawer->Last().Id, cidStaticText);
  // The canvas is 80 by 30, yet the text reports its own 70 by 20: the size handed on comes from
  // the control, not from the canvas.
  EXPECT_EQ(recording.Drawer->Last().Size, (TSize{70, 20}));
  EXPECT_EQ(recording.Drawer->Last().Caption, "Hello");
  EXPECT_EQ(recording.Drawer->Last().Glyph, nullptr);

  // Hovering shows only at the next paint; the static text asks for none.
  SendCrossing(GtkOf(text->Widget()), true);
  EXPECT_EQ(text->Repaints, 1) << "only the caption change";
  text->DrawToCanvas(canvas);
  EXPECT_EQ(recording.Drawer->Last().State, States(csfEnabled, csfMouseOver));
  SendCrossing(GtkOf(text->Widget()), false);
  text->DrawToCanvas(canvas);
  EXPECT_EQ(recording.Drawer->Last().State, States(csfEnabled));
  EXPECT_EQ(text->Repaints, 1);
  button->SetDrawStyle(dsDefault);
  text->SetDrawStyle(dsDefault);
}

TEST_F(OnScreen, PaintFiresOnPaintFirstThenOneDrawerCallOverAnUnerasedArea) {
  TScopedDrawer recording(dsExtra4);
  button->SetDrawStyle(dsExtra4);
  std::vector<std::string> order;
  button->OnPaint = [&](TObject*) { order.push_back("OnPaint"); };
  recording.Drawer->OnDraw = [&] { order.push_back("drawer"); };
  // With the drawer painting nothing, any pixel that differs from the magenta below must have been
  // changed by the control itself.
  recording.Drawer->PaintNothing = true;

  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 75, 25);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 1, 0, 1);
  cairo_paint(cr);
  button->PaintTo(cr);
  cairo_destroy(cr);
  // Cairo may hold back drawing, so the surface is flushed before its memory is read directly.
  cairo_surface_flush(surface);

  EXPECT_EQ(order, (std::vector<std::string>{"OnPaint", "drawer"}));
  const auto* pixels = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(surface));
  // Cairo gives the stride in bytes, while the pixels are read as 32-bit units. The top byte of an
  // RGB24 pixel is undefined, hence the mask in the comparison below.
  const int stride = cairo_image_surface_get_stride(surface) / 4;
  int touched = 0;
  for (int y = 0; y < 25; ++y)
    for (int x = 0; x < 75; ++x) touched += (pixels[y * stride + x] & 0xFFFFFF) != 0xFF00FF;
  EXPECT_EQ(touched, 0) << "the control erased its background before the drawer";
  cairo_surface_destroy(surface);
  button->SetDrawStyle(dsDefault);
}

TEST_F(OnScreen, RealExposeDrawsOnceWithFocusFlagAndFocusChangesRepaint) {
  TScopedDrawer recording(dsExtra5);
  button->SetDrawStyle(dsExtra5);
  // Lets the expose caused by the style change happen first, so that it is not counted with those
  // of the focus change.
  ProcessEvents();
  recording.Drawer->Calls.clear();
  button->Repaints = 0;

  button->SetFocus();
  ASSERT_TRUE(WaitFor([&] { return button->Focused(); }));
  EXPECT_EQ(button->Repaints, 1) << "gaining the focus";
  ASSERT_TRUE(WaitFor([&] { return !recording.Drawer->Calls.empty(); }));
  // The wait ends at the first call, so the remaining events are run as well to give a surplus
  // second call the chance to appear before the count is checked.
  ProcessEvents();
  ASSERT_EQ(recording.Drawer->Calls.size(), 1u) << "one drawer call per expose";
  EXPECT_EQ(recording.Drawer->Last().State, States(csfEnabled, csfHasFocus));

  other->SetFocus();
  ASSERT_TRUE(WaitFor([&] { return !button->Focused(); }));
  EXPECT_EQ(button->Repaints, 2) << "losing the focus";
  ASSERT_TRUE(WaitFor([&] { return recording.Drawer->Calls.size() == 2; }));
  EXPECT_EQ(recording.Drawer->Last().State, States(csfEnabled));
  button->SetDrawStyle(dsDefault);
  ProcessEvents();
}

// ---- repaint requests and the pressed flag

// What the user does to a button (presses, keys, the pointer) is in
// test_cdinput; here, what a program does to it.
TEST_F(OnScreen, RepaintPerPropertyChange) {
  // Captured by reference in the glyph row of the table, so it is declared first and outlives the
  // loop.
  TBitmap otherGlyph;
  otherGlyph.LoadFromResourceName("btn_ok");
  struct Case {
    const char* name;
    bool sunkenBefore;
    std::function<void(TProbeButton&)> event;
    bool sunkenAfter;
    int repaints;
  } cases[] = {
      {"caption", false, [](TProbeButton& b) { b.SetCaption("Other"); }, false, 1},
      {"same caption", false, [](TProbeButton& b) { b.SetCaption(b.Caption()); }, false, 0},
      {"kind", false, [](TProbeButton& b) { b.SetKind(bkOK); }, false, 1},
      {"glyph", false, [&](TProbeButton& b) { b.SetGlyph(&otherGlyph); }, false, 1},
      {"own glyph", false, [](TProbeButton& b) { b.SetGlyph(&b.Glyph()); }, false, 0},
      {"same state", true, [](TProbeButton& b) { b.SetState(b.State()); }, true, 0},
      {"same draw style", false, [](TProbeButton& b) { b.SetDrawStyle(dsDefault); }, false, 0},
      {"other draw style", false, [](TProbeButton& b) { b.SetDrawStyle(dsCommon); }, false, 1},
  };
  for (const Case& c : cases) {
    // Each row gets its own button, deleted at the end, so a kind, glyph or pressed state from one
    // row cannot change the repaint count of the next.
    TProbeButton& b = *TCDControl::Create<TProbeButton>(&form);
    b.SetParent(&form);
    // Focused already, so that a press adds no repaint of a focus change.
    ASSERT_TRUE(Focus(&b)) << c.name;
    // Sets the sunken flag from code. The counter is cleared only afterwards, so the table counts
    // just the repaints of the event itself.
    if (c.sunkenBefore) b.DoButtonDown();
    b.Repaints = 0;
    c.event(b);
    EXPECT_EQ(Has(b.State(), csfSunken), c.sunkenAfter) << c.name;
    EXPECT_EQ(b.Repaints, c.repaints) << c.name;
    delete &b;
  }
}

TEST_F(OnScreen, StaticTextRepaintsForCaptionAndStyle) {
  text->SetCaption("Message");
  EXPECT_EQ(text->Repaints, 1);
  text->SetDrawStyle(dsWinCE);
  EXPECT_EQ(text->Repaints, 2);
}

// ---- presses and clicks

TEST_F(OnScreen, KeysReachOnlyTheFocusedButton) {
  int otherClicks = 0, buttonClicks = 0;
  other->OnClick = [&](TObject*) { ++otherClicks; };
  button->OnClick = [&](TObject*) { ++buttonClicks; };
  // The keys are sent to the form's widget, not to a button, so the focus decides who gets them.
  // Of the three keys two click the focused button, and the other button hears of none.
  for (guint key : {GDK_Return, GDK_space, GDK_Escape}) TypeWindowKey(GtkOf(form.Widget()), key);
  EXPECT_EQ(otherClicks, 2);
  EXPECT_EQ(buttonClicks, 0);
}

// Real pointer input: xdotool moves, presses and releases through the X
// server, and whatever reaches the form is routed as a user's input is.
class RealPointer : public OnScreen {
 protected:
  // Root coordinates of the middle of `control`, or of an empty part of the
  // form for none.
  static void Centre(TForm& form, TControl* control, int& x, int& y) {
    // An allocation is an offset within the form's window, so adding the window's root origin
    // gives screen coordinates. For a 75 by 25 button the middle lies 37 and 12 pixels from its
    // corner, as integer division rounds down.
    gdk_window_get_origin(GtkOf(form.Widget())->window, &x, &y);
    if (control) {
      const GtkAllocation& a = GtkOf(control->Widget())->allocation;
      x += a.x + a.width / 2;
      y += a.y + a.height / 2;
    } else {
      // Beyond the fixture's controls: the third button starts at 100 and the text at 40 from the
      // top. A control added to the fixture must stay clear of this point.
      x += 250;
      y += 200;
    }
  }
  static void Xdotool(const std::string& arguments) {
    gint status = -1;
    // Waits until xdotool has exited. A failed ASSERT leaves only this helper, so the calling test
    // carries on with the failure recorded.
    ASSERT_TRUE(g_spawn_command_line_sync(("xdotool " + arguments).c_str(), nullptr, nullptr, &status, nullptr));
    ASSERT_EQ(status, 0) << arguments;
    gdk_flush();
    // A round trip to the X server, so that events caused by the command have reached this client
    // before ProcessEvents handles them.
    gdk_display_sync(gdk_display_get_default());
    ProcessEvents();
  }
  void MoveTo(TControl* control) {
    int x, y;
    Centre(form, control, x, y);
    Xdotool("mousemove " + std::to_string(x) + " " + std::to_string(y));
  }
  // The pointer goes back where it was: later tests on this display expect
  // it where the server put it.
  void SetUp() override {
    OnScreen::SetUp();
    gdk_display_get_pointer(gdk_display_get_default(), nullptr, &FStartX, &FStartY, nullptr);
  }
  void TearDown() override {
    // The mouse button is released before the pointer moves back, so a press left over from a step
    // that went wrong is not dragged across the screen.
    Xdotool("mouseup 1");
    Xdotool("mousemove " + std::to_string(FStartX) + " " + std::to_string(FStartY));
  }

 private:
  int FStartX = 0, FStartY = 0;
};

TEST_F(RealPointer, PressesAndCrossingsReachTheControlUnderThePointer) {
  enum TOp { Move, Down, Up, Hide, Disable };
  struct TStep {
    TOp Op;
    TControl* Where = nullptr;  // a move's target; none is the form's empty part
    // An int rather than a bool, since it has three meanings: 1 expects the button sunken, 0
    // expects it raised and -1 makes no check.
    int ButtonSunken = -1;      // checked after the step unless -1
  };
  struct Case {
    const char* name;
    std::vector<TStep> steps;
    int buttonClicks, otherClicks;
    // Compared only in rows that give it; in the others, crossings are collected but not checked.
    // In "ELEL" the pointer comes onto the button, goes to the other one, returns, and ends on the
    // empty part.
    std::string crossings = "";  // of the button: E enter, L leave
  } cases[] = {
      {"over and away", {{Move, button}, {Move, other}, {Move, button}, {Move}}, 0, 0, "ELEL"},
      {"press and release on it", {{Move, button}, {Down, nullptr, 1}, {Up, nullptr, 0}}, 1, 0},
      // A held button stays down while the pointer is away.
      {"released beside it", {{Move, button}, {Down}, {Move, nullptr, 1}, {Up, nullptr, 0}}, 0, 0},
      {"out and back in while held",
       {{Move, button}, {Down, nullptr, 1}, {Move, nullptr, 1}, {Move, button, 1}, {Up, nullptr, 0}},
       1,
       0},
      // Under the pointer grab of a held button only that button hears of
      // the pointer; the other one it ends over is entered on the release.
      {"held over the other button", {{Move, button}, {Down}, {Move, other, 1}, {Up, nullptr, 0}}, 0, 0, "EL"},
      {"pressed beside it, released on it", {{Move}, {Down}, {Move, button, 0}, {Up, nullptr, 0}}, 0, 0},
      {"the other button", {{Move, other}, {Down, nullptr, 0}, {Up}}, 0, 1},
      {"a hidden button", {{Hide, other}, {Move, other}, {Down}, {Up}}, 0, 0},
      {"a disabled button", {{Disable, other}, {Move, other}, {Down}, {Up}}, 0, 0},
  };
  for (const Case& c : cases) {
    // Undoes the Hide and Disable steps of earlier rows, which act on this same shared button.
    other->SetVisible(true);
    other->SetEnabled(true);
    // The pointer is moved away before the handlers are set, so leaving the last row's position is
    // not recorded as a crossing of this row.
    MoveTo(nullptr);
    int buttonClicks = 0, otherClicks = 0;
    button->OnClick = [&](TObject*) { ++buttonClicks; };
    other->OnClick = [&](TObject*) { ++otherClicks; };
    std::string crossings;
    button->OnMouseEnter = [&](TObject*) { crossings += 'E'; };
    button->OnMouseLeave = [&](TObject*) { crossings += 'L'; };
    for (const TStep& step : c.steps) {
      switch (step.Op) {
        case Move: MoveTo(step.Where); break;
        case Down: Xdotool("mousedown 1"); break;
        case Up: Xdotool("mouseup 1"); break;
        case Hide:
          step.Where->SetVisible(false);
          ProcessEvents();
          break;
        case Disable:
          step.Where->SetEnabled(false);
          ProcessEvents();
          break;
      }
      if (step.ButtonSunken >= 0) {
        // The step number in the message, counted from 0, is the distance of the element from the
        // start of the vector. This works because the loop takes each step by reference and not by
        // copy.
        EXPECT_EQ(Has(button->State(), csfSunken), step.ButtonSunken == 1)
            << c.name << ", step " << (&step - c.steps.data());
      }
    }
    EXPECT_EQ(buttonClicks, c.buttonClicks) << c.name;
    EXPECT_EQ(otherClicks, c.otherClicks) << c.name;
    if (!c.crossings.empty()) {
      EXPECT_EQ(crossings, c.crossings) << c.name;
    }
    // The handlers hold this case's counters, which end with it.
    button->OnClick = other->OnClick = nullptr;
    button->OnMouseEnter = button->OnMouseLeave = nullptr;
  }
}

// ---- what a click does to the form

TEST(CDButtonClick, ClickRulesForModalNonModalAndNoForm) {
  enum TWhere { NoForm, NonModal, Modal };
  // The rows tell two outcomes apart. When the click closes the form, OnClick does not run.
  // Otherwise OnClick runs and the button's result goes to the form if there is one. So bkClose
  // with mrClose closes a non-modal form, but on a modal one it just ends the loop with mrClose,
  // without OnClose.
  struct Case {
    TBitBtnKind kind;
    TModalResult mr;
    TWhere where;
    bool closes;
    TModalResult formResult;  // non-modal: the form's ModalResult; modal: what ShowModal returned
    bool onClick;
  } cases[] = {
      {bkClose, mrNone, Modal, true, mrCancel, false},   {bkClose, mrNone, NonModal, true, mrNone, false},
      {bkClose, mrClose, NonModal, true, mrNone, false}, {bkClose, mrClose, Modal, false, mrClose, true},
      {bkClose, mrYes, NonModal, false, mrYes, true},    {bkOK, mrOK, Modal, false, mrOK, true},
      {bkOK, mrOK, NonModal, false, mrOK, true},         {bkHelp, mrNone, Modal, false, mrNone, true},
      {bkCustom, mrNone, NonModal, false, mrNone, true}, {bkCustom, mrRetry, Modal, false, mrRetry, true},
      {bkClose, mrNone, NoForm, false, mrNone, true},    {bkClose, mrClose, NoForm, false, mrNone, true},
      {bkOK, mrOK, NoForm, false, mrNone, true},
  };
  for (const Case& c : cases) {
    const std::string name =
        "kind " + std::to_string(c.kind) + " mr " + std::to_string(c.mr) + " where " + std::to_string(c.where);
    TForm form(nullptr, 0);
    TComponent owner(nullptr);
    // Without a form the button belongs to a plain component and gets no parent, so the form built
    // beside it must stay untouched: its result remains mrNone even for a button with mrOK.
    auto* button = TCDControl::Create<TCDButton>(c.where == NoForm ? &owner : &form);
    if (c.where != NoForm) button->SetParent(&form);
    button->SetKind(c.kind);
    // Set after the kind, because choosing a kind also assigns a result. In the other order
    // bkClose would replace the mrNone of its rows with mrClose.
    button->SetModalResult(c.mr);
    bool closed = false, clicked = false;
    form.OnClose = [&](TObject*, TCloseAction&) { closed = true; };
    button->OnClick = [&](TObject*) { clicked = true; };
    TModalResult result = mrNone;
    if (c.where == Modal) {
      // Prepared before ShowModal, which does not return until the modal loop ends; the click has
      // to happen from inside that loop.
      TModalAnswer answer(WhenModal(&form), [&] {
        button->Click();
        ProcessEvents();
        // A click that gives no result would leave ShowModal waiting, so a value just past the
        // valid results ends the loop. It is turned back into mrNone afterwards: for bkHelp with
        // mrNone, ShowModal returns mrLast + 1 and the row compares mrNone.
        if (form.ModalResult() == mrNone) form.SetModalResult(mrLast + 1);  // nothing ended the loop
      });
      result = form.ShowModal();
      ASSERT_TRUE(answer.Done()) << name;
      if (result == mrLast + 1) result = mrNone;
    } else {
      button->Click();
      result = form.ModalResult();
    }
    EXPECT_EQ(closed, c.closes) << name;
    EXPECT_EQ(result, c.formResult) << name;
    EXPECT_EQ(clicked, c.onClick) << name;
  }
}

// ---- kinds

TEST(CDButtonKind, EveryKindGivesItsCaptionModalResultAndImage) {
  // Two images serve two kinds each: btn_no for No and No to all, btn_all for All and Yes to All.
  // Help is the one kind listed that leaves the modal result at mrNone.
  struct Case {
    TBitBtnKind kind;
    const char* caption;
    TModalResult mr;
    const char* image;
  } cases[] = {
      {bkOK, "OK", mrOK, "btn_ok"},
      {bkCancel, "Cancel", mrCancel, "btn_cancel"},
      {bkHelp, "Help", mrNone, "btn_help"},
      {bkYes, "Yes", mrYes, "btn_yes"},
      {bkNo, "No", mrNo, "btn_no"},
      {bkClose, "Close", mrClose, "btn_close"},
      {bkAbort, "Abort", mrAbort, "btn_abort"},
      {bkRetry, "Retry", mrRetry, "btn_retry"},
      {bkIgnore, "Ignore", mrIgnore, "btn_ignore"},
      {bkAll, "All", mrAll, "btn_all"},
      {bkNoToAll, "No to all", mrNoToAll, "btn_no"},
      {bkYesToAll, "Yes to All", mrYesToAll, "btn_all"},
  };
  TComponent owner(nullptr);
  for (const Case& c : cases) {
    // A new button per kind, so a value that a kind fails to set cannot be hidden by one left from
    // the kind before.
    auto* button = TCDControl::Create<TCDButton>(&owner);
    button->SetKind(c.kind);
    EXPECT_EQ(button->Kind(), c.kind);
    EXPECT_EQ(button->Caption(), c.caption);
    EXPECT_EQ(button->ModalResult(), c.mr) << c.caption;
    EXPECT_TRUE(SameAsResourceImage(button->Glyph(), c.image)) << c.caption;
  }
}

TEST(CDButtonKind, TranslatedCaptionLosesItsAccelerators) {
  TComponent owner(nullptr);
  // The single ampersand marks an accelerator and is dropped, while the doubled one stands for a
  // literal ampersand and becomes one, giving "Fine & dandy".
  rsMbOK.SetValue("&Fine && dandy");
  auto* button = TCDControl::Create<TCDButton>(&owner);
  button->SetKind(bkOK);
  // The string is shared by the whole program, so it is put back before the check. The button
  // already has its caption by then.
  rsMbOK.Reset();
  EXPECT_EQ(button->Caption(), "Fine & dandy");
}

TEST(CDButtonKind, KindChangesOnlyWhenDifferentAndCustomKeepsThePrevious) {
  TForm form(nullptr, 0);
  auto* button = TCDControl::Create<TProbeButton>(&form);

  button->SetKind(bkOK);
  button->SetCaption("Renamed");
  // Clears the repaints caused by the first kind and the new caption, so the zero below speaks for
  // the repeated SetKind alone.
  button->Repaints = 0;
  button->SetKind(bkOK);
  EXPECT_EQ(button->Caption(), "Renamed") << "same kind does nothing";
  EXPECT_EQ(button->Repaints, 0);

  button->SetKind(bkYes);
  EXPECT_EQ(button->Caption(), "Yes") << "kind after caption replaces it";
  // Custom changes just the kind: caption, result and image from bkYes stay as they were.
  button->SetKind(bkCustom);
  EXPECT_EQ(button->Kind(), bkCustom);
  EXPECT_EQ(button->Caption(), "Yes");
  EXPECT_EQ(button->ModalResult(), mrYes);
  EXPECT_TRUE(SameAsResourceImage(button->Glyph(), "btn_yes"));

  // The order of the two calls decides the caption. A kind set later overwrites it, while a
  // caption set later leaves the kind's modal result in place.
  button->SetKind(bkNo);
  button->SetCaption("Nope");
  EXPECT_EQ(button->Caption(), "Nope") << "caption after kind is kept";
  EXPECT_EQ(button->ModalResult(), mrNo);
}

TEST(CDButtonGlyph, SetGlyphCopiesTheImage) {
  TComponent owner(nullptr);
  auto* button = TCDControl::Create<TCDButton>(&owner);
  TBitmap source;
  source.LoadFromResourceName("btn_retry");
  button->SetGlyph(&source);
  // Loads another image into the same source object. A button that merely kept a reference to the
  // source would now show btn_ok.
  source.LoadFromResourceName("btn_ok");
  EXPECT_TRUE(SameAsResourceImage(button->Glyph(), "btn_retry")) << "later changes of the source do not reach it";
  // Code that holds on to this address, as a drawer does through the state's Glyph, depends on the
  // object staying the same while its image changes.
  TBitmap* own = &button->Glyph();
  button->SetKind(bkAbort);
  EXPECT_EQ(&button->Glyph(), own) << "the glyph object itself never changes";
}

// ---- the painted button

TEST(CDButtonPicture, CloseButtonDrawnToAnOffscreenCanvas) {
  TForm form(nullptr, 0);
  auto* button = TCDControl::Create<TCDButton>(&form);
  button->SetParent(&form);
  // The position on the form must not matter for the picture: drawing to the canvas starts at its
  // own corner, so only the size 75 by 25 counts.
  button->SetBounds(537, 369, 75, 25);
  // Set before the kind on purpose: bkClose replaces it with "Close", the text that the
  // measurements further down rely on.
  button->SetCaption("Chiudi");
  button->SetKind(bkClose);
  button->SetModalResult(mrClose);
  ASSERT_EQ(button->Caption(), "Close");

  TImageCanvas canvas(75, 25);
  button->DrawToCanvas(canvas);
  // Saves the picture for viewing if the environment variable names a directory; the checks do not
  // depend on it.
  if (const char* dir = g_getenv("DT_ARTIFACTS"))
    cairo_surface_write_to_png(canvas.Surface(), (std::string(dir) + "/cdbutton_close.png").c_str());

  // TColor keeps red in its low byte, so this face colour has red 0xEC, green 0xE9 and blue 0xD8.
  constexpr TColor face = 0xD8E9EC, white = 0xFFFFFF, gray = 0x808080;
  constexpr TColor light = WIN2000_FRAME_LIGHT_GRAY, dark = WIN2000_FRAME_GRAY;
  // The light edges stop one pixel short, so the dark ones own the shared corners: (74,0) belongs
  // to the right edge and (0,24) to the bottom one. The inner frame repeats this one pixel further
  // in, with (73,1) and (1,23) dark.
  for (int x = 0; x <= 73; ++x) {
    EXPECT_EQ(canvas.PixelColor(x, 0), white) << "outer top " << x;
    EXPECT_EQ(canvas.PixelColor(x, 24), gray) << "outer bottom " << x;
  }
  for (int y = 0; y <= 23; ++y) EXPECT_EQ(canvas.PixelColor(0, y), white) << "outer left " << y;
  for (int y = 0; y <= 24; ++y) EXPECT_EQ(canvas.PixelColor(74, y), gray) << "outer right " << y;
  for (int x = 1; x <= 72; ++x) {
    EXPECT_EQ(canvas.PixelColor(x, 1), light) << "inner top " << x;
    EXPECT_EQ(canvas.PixelColor(x, 23), dark) << "inner bottom " << x;
  }
  for (int y = 1; y <= 22; ++y) EXPECT_EQ(canvas.PixelColor(1, y), light) << "inner left " << y;
  for (int y = 1; y <= 23; ++y) EXPECT_EQ(canvas.PixelColor(73, y), dark) << "inner right " << y;
  // The corners just inside the two-pixel frame. They must already show the plain face, which
  // limits the frame's thickness on all four sides.
  for (auto [x, y] : {std::pair{2, 2}, std::pair{72, 2}, std::pair{2, 22}, std::pair{72, 22}})
    EXPECT_EQ(canvas.PixelColor(x, y), face) << x << "," << y;

  // Glyph and caption where the drawer places them for this font.
  TImageCanvas measure(1, 1);
  // Measures with the button's own font, so the expected positions follow whatever font the
  // machine provides.
  measure.Font.Assign(button->Font());
  const TSize text = measure.TextExtent("Close");
  // Glyph and text are centred as a pair, but at least 5 pixels from the edge. For a text 30 wide
  // and 13 high, x is (75 - 30 - 16) / 2 = 14, while y is (25 - 16) / 2 = 4 and is raised to 5.
  const int glyphX = std::max((75 - text.cx - 16) / 2, 5);
  const int glyphY = std::max((25 - std::max(text.cy, 16)) / 2, 5);
  TBitmap close;
  close.LoadFromResourceName("btn_close");
  int opaque = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      const uint32_t argb = close.GetPixel(x, y);
      // Partly transparent pixels are mixed with the face below them, so only opaque ones can be
      // compared exactly.
      if (argb >> 24 != 0xFF) continue;
      ++opaque;
      EXPECT_EQ(canvas.PixelRGB(glyphX + x, glyphY + y), argb & 0xFFFFFF) << "glyph " << x << "," << y;
    }
  // Guards the loop above against passing without having compared enough pixels.
  EXPECT_GT(opaque, 20);
  // The caption starts 5 pixels after the 16-pixel glyph, at 35 for a glyph at 14. It is centred
  // on its own height: (25 - 13) / 2 = 6 for a text 13 high.
  const int textX = glyphX + 16 + 5, textY = (25 - text.cy) / 2;
  int ink = 0;
  // Limited to the area inside the frame, rows 2 to 22 and columns up to 72, so that the frame's
  // pixels are not taken for text.
  for (int y = std::max(textY, 2); y < std::min(textY + text.cy, 23); ++y)
    for (int x = textX; x < std::min(textX + text.cx, 73); ++x) {
      const TColor c = canvas.PixelColor(x, y);
      // Adds 1 when all three channels are dark. Lighter pixels, such as the smoothed edges of
      // letters, do not count, so the check needs just a modest minimum rather than an exact
      // number.
      ink += Red(c) < 0x60 && Green(c) < 0x60 && Blue(c) < 0x60;
    }
  EXPECT_GT(ink, 15) << "caption pixels";
  // Checks a single column just past the measured text, at 35 + 30 + 1 = 66 in the same example.
  // The caption must be short enough for this column to stay left of the frame.
  for (int y = 2; y < 23; ++y)
    EXPECT_EQ(canvas.PixelColor(textX + text.cx + 1, y), face) << "nothing right of the caption, row " << y;
}
