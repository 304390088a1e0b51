/*
 * Draws a family of custom controls through interchangeable drawers: a control gathers its flags
 * and an extended state record, then hands both to the drawer registered for its style. Input
 * handlers change flags, scroll positions or texts, and the setters turn a real change into a
 * repaint and, where it applies, an accessibility notice or a change event. The state record must
 * exist and the drawer must be current before anything is painted or measured, so those paths
 * prepare them first. Long texts are broken into lines lazily, as far as the view needs. Event
 * handlers may free a control, which is why several methods hold a TLiveness across calls that can
 * run them.
 */
#include "lcl/customdrawncontrols.h"

#include <algorithm>
#include <climits>
#include <limits>
#include <vector>

#include "lcl/components/forms.h"
#include "lcl/controls/buttons.h"
#include "lcl/controls/stdctrls.h"
#include "lcl/customdrawn_common.h"
#include "lcl/dialogs.h"
#include "lcl/dialogsupport/dialogplan.h"
#include "lcl/support/sysutils.h"
#include "lcl/text/linebreak.h"
#include "lcl/text/textfit.h"

namespace {
constexpr TColor NO_PARENT_COLOR = clSilver;
constexpr int CD_BUTTON_WIDTH = 75;
constexpr int CD_BUTTON_HEIGHT = 25;
constexpr int CD_STATIC_TEXT_WIDTH = 70;
constexpr int CD_STATIC_TEXT_HEIGHT = 20;
constexpr int CD_CHECKBOX_WIDTH = 120;
constexpr int CD_CHECKBOX_HEIGHT = 20;
constexpr int CD_SCROLLBAR_WIDTH = 17;

bool IsButtonKey(uint16_t key) { return key == VK_SPACE || key == VK_RETURN; }

// On, off and partially on exclude one another: each helper sets one flag and clears the other
// two. Unrelated flags pass through, so a sunken, partially on state becomes sunken and on.
TCDControlState SwitchedOn(TCDControlState s) { return Without(Without(With(s, csfOn), csfOff), csfPartiallyOn); }
TCDControlState SwitchedOff(TCDControlState s) { return Without(Without(With(s, csfOff), csfOn), csfPartiallyOn); }
TCDControlState SwitchedPartiallyOn(TCDControlState s) {
  return Without(Without(With(s, csfPartiallyOn), csfOn), csfOff);
}
}  // namespace

// ---- TCDControl

TCDControl::TCDControl(TComponent* AOwner, TCreateKey) : TCustomControl(AOwner) {
  SetColor(clDefault);
  SetParentColor(true);
  SetParentFont(true);
}

TCDControl::~TCDControl() = default;

// The state record comes from a virtual method. Called from the TCDControl constructor it would
// reach this class's version and not the derived one, so a button would get a record without room
// for its glyph.
void TCDControl::AfterConstruction() {
  CreateControlStateEx();
  PrepareCurrentDrawer();
}

void TCDControl::SetState(TCDControlState AValue) {
  if (AValue == FState) return;
  // The old values are read before FState is replaced, because the accessors answer from the
  // control's current state.
  const bool wasPressed = AccessiblePressed();
  const bool wasChecked = AccessibleChecked();
  const bool wasExpanded = AccessibleExpanded();
  FState = AValue;
  Invalidate();
  // A boolean that differs from its old value must be the opposite of it, so !wasPressed is the
  // new state. A change in another flag, such as focus, repaints without an accessibility notice.
  if (AccessiblePressed() != wasPressed) {
    NotifyAccessibleState(TAccessibleState::Pressed, !wasPressed);
    NotifyAccessibleState(TAccessibleState::Armed, !wasPressed);
  }
  if (AccessibleChecked() != wasChecked) NotifyAccessibleState(TAccessibleState::Checked, !wasChecked);
  if (AccessibleExpanded() != wasExpanded) NotifyAccessibleState(TAccessibleState::Expanded, !wasExpanded);
}

void TCDControl::PrepareCurrentDrawer() {
  TCDDrawer* previous = FDrawer;
  // A style without a registered drawer falls back to the common one; with neither registered the
  // control cannot paint, and this throws.
  FDrawer = GetDrawer(FDrawStyle);
  if (!FDrawer) FDrawer = GetDrawer(dsCommon);
  if (!FDrawer)
    throw Exception(
        "[TCDControl.PrepareCurrentDrawer] No registered drawers were found. Please add the unit "
        "customdrawn_common to your uses clause and also the units of any other utilized drawers.");
  // The generation records which state of the registry the pointer came from. CurrentDrawer
  // compares it before it uses the pointer, since a drawer replaced since then may no longer
  // exist.
  FDrawerGeneration = DrawerGeneration();
  // The palette is loaded when the drawer changes, not at each paint, although DrawToCanvas comes
  // through here every time.
  if (FDrawer != previous) FDrawer->LoadPalette();
}

TCDDrawer& TCDControl::CurrentDrawer() {
  if (!FDrawer || FDrawerGeneration != DrawerGeneration()) PrepareCurrentDrawer();
  return *FDrawer;
}

void TCDControl::SetDrawStyle(TCDDrawStyle AValue) {
  if (AValue == FDrawStyle) return;
  FDrawStyle = AValue;
  Invalidate();
  PrepareCurrentDrawer();
}

TCDControlID TCDControl::GetControlId() { return cidControl; }

void TCDControl::CreateControlStateEx() { FStateEx = std::make_unique<TCDControlStateEx>(); }

void TCDControl::PrepareControlState() {
  // Focus and enablement are copied straight into FState. Going through SetState would invalidate
  // the control while it is being painted or measured.
  FState = Focused() ? With(FState, csfHasFocus) : Without(FState, csfHasFocus);
  FState = Enabled() ? With(FState, csfEnabled) : Without(FState, csfEnabled);
}

void TCDControl::PrepareControlStateEx() {
  TCDControlStateEx& ex = *FStateEx;
  // Fills the record shared by painting, sizing and text bounds. Callers that need another caption
  // or AutoSize must overwrite it after this call, as the fields are set afresh here.
  ex.ParentRGBColor = Parent() ? Parent()->GetRGBColorResolvingParent() : NO_PARENT_COLOR;
  ex.FPParentRGBColor = TColorToFPColor(ex.ParentRGBColor);
  // clDefault means the colour the drawer gives this kind of control; another colour is resolved
  // through the parent where needed.
  ex.RGBColor =
      Color() == clDefault ? CurrentDrawer().GetControlDefaultColor(GetControlId()) : GetRGBColorResolvingParent();
  ex.FPRGBColor = TColorToFPColor(ex.RGBColor);
  ex.Caption = DisplayText();
  // The record points at the control's font and holds no copy, so later changes to the font show
  // through it.
  ex.Font = &Font();
  ex.AutoSize = AutoSize();
}

void TCDControl::DrawToCanvas(TCanvas& ACanvas) {
  // The drawer comes first because filling the extended state may ask it for a default colour.
  PrepareCurrentDrawer();
  const TSize size{Width(), Height()};
  const TCDControlID id = GetControlId();
  PrepareControlState();
  PrepareControlStateEx();
  FDrawer->DrawControl(ACanvas, size, id, FState, *FStateEx);
}

// Repeats the preparation of a paint, so that the bounds belong to the text as it would be drawn
// now.
TRect TCDControl::AccessibleTextBounds() {
  PrepareCurrentDrawer();
  PrepareControlState();
  PrepareControlStateEx();
  // Has to follow PrepareControlStateEx, which puts the display text, possibly a shortened one,
  // into the caption.
  if (TextBoundsOfWholeCaption()) FStateEx->Caption = Caption();
  return FDrawer->GetTextBounds(Canvas(), TSize{Width(), Height()}, GetControlId(), FState, *FStateEx);
}

namespace {
// An empty first rectangle means nothing has been joined yet, so the second is taken as it is. The
// second is not tested; callers skip empty boxes. {0,0,10,5} and {10,0,18,5} give {0,0,18,5}.
TRect Joined(const TRect& a, const TRect& b) {
  if (a.Width() <= 0 || a.Height() <= 0) return b;
  return TRect{std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
               std::max(a.Bottom, b.Bottom)};
}
}  // namespace

// From the layout that paints the text: each character's box where it
// shows, the line it is on included, so a magnifier follows the text
// across a message's lines.
TRect TCDControl::AccessibleRangeBounds(int start, int end) {
  const TRect text = AccessibleTextBounds();  // also readies the canvas's font as the drawer sets it
  if (text.Width() <= 0 || text.Height() <= 0) return TRect{};
  const TUtf8Text drawn = TextBoundsOfWholeCaption() ? Caption() : DisplayText();
  const std::vector<TRect> boxes = Canvas().CharacterBoxes(drawn);
  // Maps a character's index in the accessible text to its index in the drawn text. Negative
  // entries have no drawn character and are skipped below.
  const std::vector<int> shown = ShownCharacterOffsets(AccessibleText().str(), drawn.str());
  TRect range;
  // The range is cut to the text: a start of -3 counts as 0, and an end past the text stops at its
  // last character. A range without visible characters leaves the rectangle empty.
  for (int i = std::max(start, 0); i < std::min(end, static_cast<int>(shown.size())); ++i) {
    const int at = shown[static_cast<size_t>(i)];
    if (at < 0 || at >= static_cast<int>(boxes.size())) continue;
    const TRect& box = boxes[static_cast<size_t>(at)];
    if (box.Width() <= 0 || box.Height() <= 0) continue;
    range =
        Joined(range, TRect{text.Left + box.Left, text.Top + box.Top, text.Left + box.Right, text.Top + box.Bottom});
  }
  return range;
}

void TCDControl::RealSetText(const TUtf8Text& text) {
  // A display text set for the old caption must not outlive it, so it is dropped before the base
  // class stores the new one.
  FDisplayText.reset();
  TCustomControl::RealSetText(text);
  Invalidate();
}

void TCDControl::SetDisplayText(const TUtf8Text& text) {
  if (text == DisplayText()) return;
  // A display text equal to the caption is kept as no display text at all.
  if (text == Caption())
    FDisplayText.reset();
  else
    FDisplayText = text;
  Invalidate();
}

void TCDControl::Paint() {
  // The base class's paint can run a handler that frees the control; drawing afterwards would then
  // touch freed memory.
  const TLiveness alive = Liveness();
  TCustomControl::Paint();
  if (alive) DrawToCanvas(Canvas());
}

// Left empty so that no separate background fill comes before Paint; the drawer paints the whole
// control.
void TCDControl::EraseBackground(cairo_t*) {}

void TCDControl::CalculatePreferredSize(int& PreferredWidth, int& PreferredHeight, bool WithThemeSpace) {
  AskDrawerForPreferredSize(PreferredWidth, PreferredHeight, WithThemeSpace, AutoSize());
}

void TCDControl::LCLWSCalculatePreferredSize(int& PreferredWidth, int& PreferredHeight, bool WithThemeSpace,
                                             bool AAutoSize) {
  AskDrawerForPreferredSize(PreferredWidth, PreferredHeight, WithThemeSpace, AAutoSize);
}

// Sizing uses the drawer the control would paint with now: one replaced
// in the registry since the last paint may be gone.
void TCDControl::AskDrawerForPreferredSize(int& PreferredWidth, int& PreferredHeight, bool WithThemeSpace,
                                           bool AAutoSize) {
  TCDDrawer& drawer = CurrentDrawer();
  PrepareControlState();
  PrepareControlStateEx();
  // Set after the preparation, which wrote the control's own AutoSize; a caller may ask for the
  // size under the other setting.
  FStateEx->AutoSize = AAutoSize;
  drawer.CalculatePreferredSize(Canvas(), GetControlId(), FState, *FStateEx, PreferredWidth, PreferredHeight,
                                WithThemeSpace);
}

void TCDControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  const TLiveness alive = Liveness();
  TCustomControl::MouseDown(Button, Shift, X, Y);
  // Focus is taken after the base class has run the mouse handlers, and only if they left the
  // control alive.
  if (alive && CanFocus()) SetFocus();
}

void TCDControl::MouseEnter() {
  // The flag changes without a repaint here; the button controls request one in their own
  // overrides, since their look may depend on the mouse.
  FState = With(FState, csfMouseOver);
  TCustomControl::MouseEnter();
}

void TCDControl::MouseLeave() {
  FState = Without(FState, csfMouseOver);
  TCustomControl::MouseLeave();
}

void TCDControl::DoEnter() {
  // Invalidating is enough, because the focus flag is read again from Focused() when the control
  // paints.
  Invalidate();
  TCustomControl::DoEnter();
}

void TCDControl::DoExit() {
  Invalidate();
  TCustomControl::DoExit();
}

// ---- TCDButtonControl

void TCDButtonControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  // The sunken flag is set before the inherited call, so mouse handlers and the focus change
  // already find the button pressed.
  DoButtonDown();
  TCDControl::MouseDown(Button, Shift, X, Y);
}

void TCDButtonControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  DoButtonUp();
  TCDControl::MouseUp(Button, Shift, X, Y);
}

void TCDButtonControl::MouseEnter() {
  Invalidate();
  TCDControl::MouseEnter();
}

void TCDButtonControl::MouseLeave() {
  Invalidate();
  TCDControl::MouseLeave();
}

void TCDButtonControl::KeyDown(uint16_t& Key, TShiftState Shift) {
  const TLiveness alive = Liveness();
  TCDControl::KeyDown(Key, Shift);
  // The key is tested after the handlers ran. Key is a reference, so a handler that sets it to 0
  // keeps the button from going down.
  if (alive && IsButtonKey(Key)) DoButtonDown();
}

bool TCDButtonControl::KeepsKey(uint16_t Key, TShiftState) const { return IsButtonKey(Key); }

// The release alone clicks, also when the key-down was not seen.
void TCDButtonControl::KeyUp(uint16_t& Key, TShiftState Shift) {
  if (IsButtonKey(Key)) {
    DoButtonUp();
    const TLiveness alive = Liveness();
    // The click comes before the inherited KeyUp, so the liveness check stands between them: the
    // rest would run on a freed button.
    Click();
    if (!alive) return;  // the click handler freed the button
  }
  TCDControl::KeyUp(Key, Shift);
}

void TCDButtonControl::DoButtonDown() {
  // A held key repeats its key-down; the repeats find the button sunken and change nothing.
  if (!Has(FState, csfSunken)) SetState(With(FState, csfSunken));
}

// The release decides the new state, reading the old one from FState while s is built up. A
// grouped button turns on and stays on when released again. With grayed allowed, the cycle runs
// off, partially on, on, off. A button without on and off states merely loses csfSunken. One
// SetState at the end gives a single repaint and one set of notices.
void TCDButtonControl::DoButtonUp() {
  TCDControlState s = Without(FState, csfSunken);
  if (FIsGrouped) {
    s = SwitchedOn(s);
    // The siblings go off before this button goes on, so two are not on at once. Returning false
    // keeps the walk going to the last sibling.
    ForEachGroupSibling([](TCDButtonControl& sibling) {
      sibling.DoUncheckButton();
      return false;
    });
  } else if (FHasOnOffStates && FAllowGrayed) {
    if (Has(FState, csfOn))
      s = SwitchedOff(s);
    else if (Has(FState, csfPartiallyOn))
      s = SwitchedOn(s);
    else
      s = SwitchedPartiallyOn(s);
  } else if (FHasOnOffStates) {
    s = Has(FState, csfOn) ? Without(With(s, csfOff), csfOn) : Without(With(s, csfOn), csfOff);
  }
  SetState(s);
}

void TCDButtonControl::DoUncheckButton() { SetState(SwitchedOff(FState)); }

// Visits the other button controls with the same parent and the same FGroupIndex. A visitor that
// returns true ends the walk and makes the result true; without a parent there are no siblings and
// the result is false.
bool TCDButtonControl::ForEachGroupSibling(const std::function<bool(TCDButtonControl&)>& visit) const {
  if (!Parent()) return false;
  for (int i = 0; i < Parent()->ControlCount(); ++i) {
    auto* sibling = dynamic_cast<TCDButtonControl*>(Parent()->Controls(i));
    if (sibling && sibling != this && sibling->FGroupIndex == FGroupIndex && visit(*sibling)) return true;
  }
  return false;
}

bool TCDButtonControl::HasSiblingInGroup() const {
  return ForEachGroupSibling([](TCDButtonControl&) { return true; });
}

// A button alone in its group turns on, one that joins others starts off. The answer depends on
// the siblings present at the moment of the call, so parent and group index must be set before it.
void TCDButtonControl::DoCheckIfFirstButtonInGroup() {
  SetState(HasSiblingInGroup() ? SwitchedOff(FState) : SwitchedOn(FState));
}

bool TCDButtonControl::GetChecked() const { return Has(FState, csfOn); }

void TCDButtonControl::SetChecked(bool AValue) {
  // Checking a grouped button takes the path of a release, which unchecks its siblings. Unchecking
  // changes this button alone, so a group can be left with none on.
  if (FIsGrouped && AValue)
    DoButtonUp();
  else
    SetState(AValue ? SwitchedOn(FState) : SwitchedOff(FState));
}

TCheckBoxState TCDButtonControl::GetCheckedState() const {
  if (Has(FState, csfOn)) return cbChecked;
  // While grayed is not allowed, a partially on state reads as checked; SetCheckedState matches
  // this by storing on when it is given cbGrayed.
  if (Has(FState, csfPartiallyOn)) return FAllowGrayed ? cbGrayed : cbChecked;
  return cbUnchecked;
}

void TCDButtonControl::SetCheckedState(TCheckBoxState AValue) {
  switch (AValue) {
    case cbUnchecked: SetState(SwitchedOff(FState)); break;
    case cbChecked: SetState(SwitchedOn(FState)); break;
    case cbGrayed: SetState(FAllowGrayed ? SwitchedPartiallyOn(FState) : SwitchedOn(FState)); break;
  }
}

// ---- TCDButton

TCDButton::TCDButton(TComponent* AOwner, TCreateKey key) : TCDButtonControl(AOwner, key) {
  SetTabStop(true);
  SetBounds(Left(), Top(), CD_BUTTON_WIDTH, CD_BUTTON_HEIGHT);
  SetParentFont(true);
  FGlyph = std::make_unique<TBitmap>();
}

TCDButton::~TCDButton() = default;

void TCDButton::CreateControlStateEx() {
  auto ex = std::make_unique<TCDButtonStateEx>();
  // FBState is a typed view of the record that FStateEx owns, and it must be taken before the
  // move, which leaves ex null. It stays good as long as FStateEx keeps this record.
  FBState = ex.get();
  FStateEx = std::move(ex);
}

void TCDButton::PrepareControlStateEx() {
  TCDButtonControl::PrepareControlStateEx();
  // The record borrows the bitmap; the button goes on owning it.
  FBState->Glyph = FGlyph.get();
}

void TCDButton::SetModalResult(TModalResult AValue) {
  if (AValue != FModalResult) FModalResult = AValue;
}

void TCDButton::ScaleGlyph(int fromDPI, int toDPI) {
  if (FGlyph->Empty() || fromDPI == toDPI) return;
  TCDDrawer::ScaleRasterImage(*FGlyph, static_cast<uint16_t>(fromDPI), static_cast<uint16_t>(toDPI));
  Invalidate();
}

void TCDButton::ChangeResolution(int fromDPI, int toDPI) {
  TCDButtonControl::ChangeResolution(fromDPI, toDPI);
  ScaleGlyph(fromDPI, toDPI);
}

void TCDButton::SetGlyph(const TBitmap* AValue) {
  // Given its own bitmap, the button would assign the glyph to itself, so that case ends here.
  if (AValue == FGlyph.get()) return;
  FGlyph->Assign(AValue);
  Invalidate();
}

void TCDButton::SetKind(TBitBtnKind AKind) {
  if (AKind == FKind) return;
  FKind = AKind;
  // A custom kind keeps the caption, modal result and glyph the button has now.
  if (AKind == bkCustom) return;
  SetModalResult(BitBtnModalResults[AKind]);
  SetCaption(DeleteAmpersands(GetButtonCaption(BitBtnImages[AKind])));
  // A kind without a default glyph leaves the present one in place.
  if (const std::unique_ptr<TBitmap> glyph = GetLCLDefaultBtnGlyph(AKind)) FGlyph->Assign(glyph.get());
}

void TCDButton::Click() {
  TForm* form = GetParentForm();
  // When the click closes the form, neither the modal result nor the click handlers follow.
  if (ClickClosesForm(FKind, FModalResult, form)) {
    form->Close();
    return;
  }
  // The modal result is set before the inherited click, so a click handler can still replace it.
  if (FModalResult != mrNone && form) form->SetModalResult(FModalResult);
  TCDButtonControl::Click();
}

// ---- TCDCheckBox

TCDCheckBox::TCDCheckBox(TComponent* AOwner, TCreateKey key) : TCDButtonControl(AOwner, key) {
  FHasOnOffStates = true;
  SetTabStop(true);
  SetBounds(Left(), Top(), CD_CHECKBOX_WIDTH, CD_CHECKBOX_HEIGHT);
  // Starting with csfOff gives the on, off and partial flags a defined value from the first paint.
  SetState(With(FState, csfOff));
}

// Return belongs to the form (its default button answers); Space toggles.
void TCDCheckBox::KeyDown(uint16_t& Key, TShiftState Shift) {
  if (Key == VK_RETURN)
    TCDControl::KeyDown(Key, Shift);
  else
    TCDButtonControl::KeyDown(Key, Shift);
}

void TCDCheckBox::KeyUp(uint16_t& Key, TShiftState Shift) {
  // Return must pass by the button class here too: its KeyUp clicks on the release alone, even
  // without a key-down, and would toggle the box.
  if (Key == VK_RETURN)
    TCDControl::KeyUp(Key, Shift);
  else
    TCDButtonControl::KeyUp(Key, Shift);
}

void TCDCheckBox::AccessibleClick() {
  // Changing the state sends notices that may run other code, so the click follows only if the
  // control is still there.
  const TLiveness alive = Liveness();
  DoButtonUp();
  if (alive) Click();
}

// ---- TCDExpander

TCDExpander::TCDExpander(TComponent* AOwner, TCreateKey key) : TCDButtonControl(AOwner, key) {
  FHasOnOffStates = true;
  SetTabStop(true);
  SetBounds(Left(), Top(), CD_CHECKBOX_WIDTH, CD_CHECKBOX_HEIGHT);
  SetState(With(FState, csfOff));
}

void TCDExpander::SetState(TCDControlState AValue) {
  // OnChange fires when the checked state flips, not when the button sinks or the mouse enters. It
  // comes last, after the state is stored, so the handler sees the new state and nothing here
  // touches the control afterwards.
  const bool was = GetChecked();
  TCDButtonControl::SetState(AValue);
  if (GetChecked() != was && OnChange) OnChange(this);
}

void TCDExpander::AccessibleClick() {
  const TLiveness alive = Liveness();
  DoButtonUp();
  if (alive) Click();
}

// ---- TCDTextView

TCDTextView::TCDTextView(TComponent* AOwner, TCreateKey key) : TCDControl(AOwner, key) {
  SetTabStop(true);
  SetBounds(Left(), Top(), CD_STATIC_TEXT_WIDTH, CD_STATIC_TEXT_HEIGHT);
  SetControlStyle(ControlStyle() & ~csAcceptsControls);
}

void TCDTextView::CreateControlStateEx() { FStateEx = std::make_unique<TCDTextViewStateEx>(); }

void TCDTextView::PrepareControlStateEx() {
  TCDControl::PrepareControlStateEx();
  auto& ex = static_cast<TCDTextViewStateEx&>(*FStateEx);
  ex.VisibleLines = VisibleLines();
  // LinesAt breaks the text as far as the view reaches, so it must come before KnownLineCount,
  // which counts what has been broken.
  ex.Lines = LinesAt(FTopLine, ex.VisibleLines);
  ex.TopLine = FTopLine;
  ex.LineCount = KnownLineCount();
}

int TCDTextView::LineHeight() {
  // The canvas measures in whatever font it holds, so it is given the control's first. The result
  // is at least 1, because callers divide by it.
  Canvas().Font.Assign(Font());
  return std::max(1, Canvas().TextHeight(CD_MEASURING_STRING));
}

int TCDTextView::TextInset() { return Drawer() ? Drawer()->GetMeasures(TCDTEXTVIEW_TEXT_SPACING) : 0; }

// Whole lines between the insets: a height of 100 with insets of 3 and lines of 15 holds (100 - 6)
// / 15 = 6. A control too low for one line still counts as showing one.
int TCDTextView::VisibleLines() { return std::max(1, (Height() - 2 * TextInset()) / LineHeight()); }

namespace {

// The paragraphs of a text: the ranges between its line breaks (LF, CR, CRLF).
std::vector<std::pair<size_t, size_t>> ParagraphRanges(const std::string& text) {
  std::vector<std::pair<size_t, size_t>> ranges;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\n' && text[i] != '\r') continue;
    ranges.emplace_back(start, i);
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  ranges.emplace_back(start, text.size());
  return ranges;
}

// The canvas's measure in the font it holds.
class TCanvasTextMeasure : public TTextMeasure {
 public:
  // Keeps a reference, so the canvas must outlive the measure, and its font must be set before
  // measuring.
  explicit TCanvasTextMeasure(TCanvas& canvas) : FCanvas(canvas) {}
  TSize TextExtent(std::string_view text) override { return FCanvas.TextExtent(TUtf8Text(std::string(text))); }
  int LineHeight() override { return std::max(1, FCanvas.TextHeight(CD_MEASURING_STRING)); }

 private:
  TCanvas& FCanvas;
};

}  // namespace

// The broken lines hold for one width. At another width, the lines, the paragraphs and both resume
// positions start over together; resetting some of them would repeat or skip text.
void TCDTextView::KeepWidth() {
  if (Width() == FBrokenWidth) return;
  FBrokenWidth = Width();
  FParagraphs = ParagraphRanges(Caption().str());
  FNextParagraph = 0;
  FBrokenInNext = 0;
  FLines.clear();
}

namespace {

// Where lines broken from the start of a text end in it: each line is the
// text's next run, after the blanks a break left out; npos where they are
// not (the breaking left something out of a line).
size_t EndOfLines(std::string_view text, const std::vector<std::string>& lines) {
  size_t at = 0;
  for (const std::string& line : lines) {
    while (at < text.size() && text.compare(at, line.size(), line) != 0 && (text[at] == ' ' || text[at] == '\t')) ++at;
    if (text.compare(at, line.size(), line) != 0) return std::string_view::npos;
    at += line.size();
  }
  return at;
}

// Lines broken at a time: a paragraph of a whole megabyte is broken a page
// after another, as far as it is shown.
constexpr size_t LINES_AT_A_TIME = 200;

}  // namespace

// Continues the breaking until FLines holds count lines or the text ends; it may hold more
// afterwards. FNextParagraph and FBrokenInNext, a byte offset inside that paragraph, say where the
// next call resumes.
void TCDTextView::BreakUpTo(size_t count) {
  KeepWidth();
  Canvas().Font.Assign(Font());
  TCanvasTextMeasure measure(Canvas());
  const int bar = Drawer() ? Drawer()->GetMeasures(TCDTEXTVIEW_SCROLLBAR_WIDTH) : 0;
  // The scroll bar's width is taken off whether or not the text needs scrolling, so the breaks do
  // not depend on the line count. A width of 200 with insets of 3 and a bar of 17 leaves 200 - 6 -
  // 17 - 2 = 175.
  const int room = std::max(1, Width() - 2 * TextInset() - bar - 2);
  const int lineHeight = measure.LineHeight();
  const std::string& text = Caption().str();
  while (FLines.size() < count && FNextParagraph < FParagraphs.size()) {
    const auto [start, end] = FParagraphs[FNextParagraph];
    const std::string_view rest = std::string_view(text).substr(start + FBrokenInNext, end - start - FBrokenInNext);
    const size_t wanted = std::min(count - FLines.size(), LINES_AT_A_TIME);
    // Asks for one line more than wanted, as the last line of a cut text is thrown away below:
    // with 4 lines at hand and 10 needed, wanted is 6 and the height allows 7.
    TBrokenText broken = BreakIntoLines(rest, measure, room, static_cast<int>(wanted + 1) * lineHeight);
    if (broken.Cut && broken.Lines.size() > 1) {
      broken.Lines.pop_back();  // it ends with the ellipsis; the text goes on after the others
      const size_t shown = EndOfLines(rest, broken.Lines);
      // Without progress in the text the loop would break the same run forever; a shown of 0
      // therefore goes to the whole break below, as does a failed match.
      if (shown != std::string_view::npos && shown > 0) {
        FLines.insert(FLines.end(), broken.Lines.begin(), broken.Lines.end());
        FBrokenInNext += shown;
        continue;
      }
      // The lines left part of the text out (piled-up marks): the rest whole.
      broken = BreakIntoLines(rest, measure, room, INT_MAX / 2);
    }
    FLines.insert(FLines.end(), std::make_move_iterator(broken.Lines.begin()),
                  std::make_move_iterator(broken.Lines.end()));
    // The paragraph is used up here, so the next one starts from its first byte.
    FBrokenInNext = 0;
    ++FNextParagraph;
  }
}

// A paragraph not yet finished counts as one line, however many it will give. With 200 lines
// broken and 3 paragraphs left the count is 203, and it can grow as breaking goes on.
int TCDTextView::KnownLineCount() const {
  const size_t left = FParagraphs.size() - std::min(FParagraphs.size(), FNextParagraph);
  return static_cast<int>(std::min<size_t>(FLines.size() + left, INT_MAX / 2));
}

std::vector<std::string> TCDTextView::LinesAt(int first, int count) {
  first = std::max(0, first);
  count = std::max(0, count);
  BreakUpTo(static_cast<size_t>(first) + static_cast<size_t>(count));
  std::vector<std::string> lines;
  for (size_t i = static_cast<size_t>(first); i < static_cast<size_t>(first) + static_cast<size_t>(count); ++i) {
    if (i >= FLines.size()) break;
    lines.push_back(FLines[i]);
  }
  return lines;
}

int TCDTextView::LineCountUpTo(int atMost) {
  BreakUpTo(static_cast<size_t>(std::max(0, atMost)));
  // The text is not broken beyond atMost, so a long text answers atMost and not its full count.
  return std::min(atMost, KnownLineCount());
}

int TCDTextView::TextHeightUpTo(int atMost) {
  const int lineHeight = LineHeight();
  // One line more than fits is counted, so a text that is too tall shows it: for 100 with lines of
  // 15, up to 7 lines are counted, and 7 * 15 = 105 exceeds the limit.
  return HeightOfLines(LineCountUpTo(std::max(0, atMost) / lineHeight + 1));
}

int TCDTextView::HeightOfLines(int lines) { return lines * LineHeight() + 2 * TextInset(); }

void TCDTextView::ScrollTo(int line) {
  // The last page is known once the lines up to it are broken.
  BreakUpTo(static_cast<size_t>(std::max(0, line)) + static_cast<size_t>(VisibleLines()));
  // The last top line still fills the view: 203 known lines with 6 visible give 197. A text
  // shorter than the view gives 0.
  const int last = std::max(0, KnownLineCount() - VisibleLines());
  const int top = std::clamp(line, 0, last);
  if (top == FTopLine) return;
  FTopLine = top;
  Invalidate();
}

void TCDTextView::KeyDown(uint16_t& Key, TShiftState Shift) {
  // Paging keeps one line of the old page in view: with 6 lines visible it moves by 5.
  const int page = std::max(1, VisibleLines() - 1);
  switch (Key) {
    case VK_UP: ScrollTo(FTopLine - 1); break;
    case VK_DOWN: ScrollTo(FTopLine + 1); break;
    case VK_PRIOR: ScrollTo(FTopLine - page); break;
    case VK_NEXT: ScrollTo(FTopLine + page); break;
    case VK_HOME: ScrollTo(0); break;
    // A target this far on makes ScrollTo break the whole text and then clamp to its last page.
    case VK_END: ScrollTo(INT_MAX / 2); break;
    default: TCDControl::KeyDown(Key, Shift); return;
  }
  // A scroll key counts as used even at the end of the text, where nothing moved. Other keys
  // returned above with Key untouched.
  Key = 0;
}

bool TCDTextView::KeepsKey(uint16_t Key, TShiftState) const {
  return Key == VK_UP || Key == VK_DOWN || Key == VK_PRIOR || Key == VK_NEXT || Key == VK_HOME || Key == VK_END;
}

void TCDTextView::RealSetText(const TUtf8Text& text) {
  // No control is -1 wide, so KeepWidth starts over at the next use. This precedes the inherited
  // call, so a measurement made during it cannot return the old text's lines.
  FBrokenWidth = -1;
  FTopLine = 0;
  TCDControl::RealSetText(text);
}

// ---- TCDStaticText

TCDStaticText::TCDStaticText(TComponent* AOwner, TCreateKey key) : TCDControl(AOwner, key) {
  SetBounds(Left(), Top(), CD_STATIC_TEXT_WIDTH, CD_STATIC_TEXT_HEIGHT);
  SetTabStop(false);
  SetControlStyle(ControlStyle() & ~csAcceptsControls);
}

bool TCDStaticText::KeepsKey(uint16_t Key, TShiftState Shift) const {
  // TopLineAfterKey answers -1 for a key that does not scroll, so such keys are left to others.
  return Scrolls() && TopLineAfterKey(Key, Shift) >= 0;
}

void TCDStaticText::SetScrolledLines(std::vector<std::string> FirstLines, int VisibleLines, int EstimatedCount,
                                     std::function<std::vector<std::string>()> AllLines) {
  // The shorter overload clears FAllLines, so the function is stored after it. If the first lines
  // do not scroll, the function is not needed and is dropped.
  SetScrolledLines(std::move(FirstLines), VisibleLines);
  if (!Scrolls() || !AllLines) return;
  FAllLines = std::move(AllLines);
  // The estimate stays above the lines at hand, so there is something left to scroll to: 50 first
  // lines with an estimate of 40 count as 51.
  FEstimatedCount = std::max(EstimatedCount, static_cast<int>(FLines.size()) + 1);
}

void TCDStaticText::BreakAllLines() {
  if (!FAllLines) return;
  // The function is moved out and the member cleared before it runs, so a call made from inside it
  // finds nothing to do and the lines are broken once. The explicit null is needed because a
  // moved-from std::function has no specified state.
  const std::function<std::vector<std::string>()> all = std::move(FAllLines);
  FAllLines = nullptr;
  FLines = all();
  // At least one line remains, even if the function returned none.
  if (FLines.empty()) FLines.emplace_back();
}

const std::vector<std::string>& TCDStaticText::ScrolledLines() {
  BreakAllLines();
  return FLines;
}

void TCDStaticText::SetScrolledLines(std::vector<std::string> Lines, int VisibleLines) {
  FAllLines = nullptr;
  FLines = std::move(Lines);
  FVisibleLines = std::max(1, VisibleLines);
  FTopLine = -1;  // so that the first lines are shown
  SetTabStop(Scrolls());
  // ScrollTo works from the fields set above, so it comes last. A top line of -1 equals no clamped
  // position, so its early return does not skip the first display. A text that does not scroll
  // shows its caption again.
  if (Scrolls())
    ScrollTo(0);
  else
    SetDisplayText(Caption());
}

void TCDStaticText::ScrollTo(int Line) {
  if (!Scrolls()) return;
  if (FAllLines && Line + FVisibleLines > static_cast<int>(FLines.size())) {
    // Towards the estimated end is to the real one.
    const bool toEnd = Line >= LineCount() - FVisibleLines;
    // The test for the end had to be made against the estimate, which this call replaces with the
    // real lines.
    BreakAllLines();
    if (toEnd) Line = LineCount();
  }
  const int top = std::clamp(Line, 0, std::max(0, LineCount() - FVisibleLines));
  if (top == FTopLine) return;
  FTopLine = top;
  // The iterator is taken after any breaking, since replacing FLines would invalidate it.
  const auto first = FLines.begin() + top;
  SetDisplayText(TUtf8Text(JoinedLines({first, first + std::min(FVisibleLines, LineCount() - top)})));
  if (OnScroll) OnScroll(this);
}

int TCDStaticText::TopLineAfterKey(uint16_t Key, TShiftState Shift) const {
  // A page on keeps one line of the last in view.
  const TScrollRange lines{.Lower = 0,
                           .Upper = static_cast<double>(LineCount()),
                           .PageSize = static_cast<double>(FVisibleLines),
                           .Step = 1,
                           .Page = static_cast<double>(std::max(1, FVisibleLines - 1))};
  const std::optional<double> top = ScrolledByKey(Key, Shift, FTopLine, lines);
  return top ? static_cast<int>(*top) : -1;
}

void TCDStaticText::KeyDown(uint16_t& Key, TShiftState Shift) {
  const TLiveness alive = Liveness();
  TCDControl::KeyDown(Key, Shift);
  // The inherited handlers may have freed the control or changed Key, so both are looked at after
  // them.
  if (!alive || !Scrolls()) return;
  const int top = TopLineAfterKey(Key, Shift);
  if (top >= 0) ScrollTo(top);
}

void TCDStaticText::MouseWheel(int Notches, TShiftState) { ScrollTo(FTopLine + Notches * WheelLines); }

// Each character's box where it shows in the view; the characters above
// and below it have no place.
TRect TCDStaticText::AccessibleRangeBounds(int start, int end) {
  if (!Scrolls()) return TCDControl::AccessibleRangeBounds(start, end);
  const TRect text = AccessibleTextBounds();  // also readies the canvas's font as the drawer sets it
  if (text.Width() <= 0 || text.Height() <= 0) return TRect{};
  const std::vector<TRect> boxes = Canvas().CharacterBoxes(DisplayText());
  const std::vector<int> shown = ShownCharacterOffsets(Caption().str(), JoinedLines(FLines));
  // The characters of the lines above the view, each line's feed included.
  long above = 0;
  for (int i = 0; i < FTopLine; ++i)
    above += g_utf8_strlen(FLines[static_cast<size_t>(i)].data(),
                           static_cast<gssize>(FLines[static_cast<size_t>(i)].size())) +
             1;
  TRect range;
  for (int i = std::max(start, 0); i < std::min(end, static_cast<int>(shown.size())); ++i) {
    // The offset counts through all lines joined, the boxes start at the view. Scrolled past "ab"
    // and "cde", above is 3 + 4 = 7, so offset 7 is box 0. Characters are counted, not bytes,
    // since there is one box for each character.
    const long at = shown[static_cast<size_t>(i)] - above;
    if (shown[static_cast<size_t>(i)] < 0 || at < 0 || at >= static_cast<long>(boxes.size())) continue;
    const TRect& box = boxes[static_cast<size_t>(at)];
    if (box.Width() <= 0 || box.Height() <= 0) continue;
    const TRect placed{text.Left + box.Left, text.Top + box.Top, text.Left + box.Right, text.Top + box.Bottom};
    // The first box replaces the empty range; joined to it, the result would stretch to the
    // control's origin.
    range = range.Width() <= 0 ? placed
                               : TRect{std::min(range.Left, placed.Left), std::min(range.Top, placed.Top),
                                       std::max(range.Right, placed.Right), std::max(range.Bottom, placed.Bottom)};
  }
  return range;
}

// ---- TCDScrollBar

TCDScrollBar::TCDScrollBar(TComponent* AOwner, TCreateKey key) : TCDControl(AOwner, key) {
  SetTabStop(false);
  SetBounds(Left(), Top(), CD_SCROLLBAR_WIDTH, CD_STATIC_TEXT_HEIGHT * 3);
  SetControlStyle(ControlStyle() & ~csAcceptsControls);
}

void TCDScrollBar::CreateControlStateEx() { FStateEx = std::make_unique<TCDPositionedCStateEx>(); }

void TCDScrollBar::PrepareControlStateEx() {
  TCDControl::PrepareControlStateEx();
  TCDPositionedCStateEx& ex = Ranged();
  ex.Min = 0;
  ex.Max = FMax;
  ex.Position = FPosition;
  ex.PageSize = FPageSize;
}

bool TCDScrollBar::AccessibleValue(int& Value, int& Minimum, int& Maximum) const {
  Value = FPosition;
  Minimum = 0;
  // Reports the highest position that can be reached, not the range's end: a range of 100 with a
  // page of 10 ends at 90.
  Maximum = std::max(0, FMax - FPageSize);
  return true;
}

void TCDScrollBar::SetRange(int AMax, int APageSize) {
  FMax = std::max(0, AMax);
  // The page cannot exceed the range, which keeps FMax - FPageSize from going below zero.
  FPageSize = std::clamp(APageSize, 0, FMax);
  Invalidate();
  NotifyAccessibleValue();
  // Pulls the position into the new range: at 80, a range of 50 with a page of 10 moves it to 40.
  // It runs after both limits are stored, as it clamps against them.
  SetPosition(FPosition);
}

void TCDScrollBar::SetPosition(int AValue) {
  const int position = std::clamp(AValue, 0, std::max(0, FMax - FPageSize));
  // An unchanged position is silent, so a view that answers OnChange by setting the same position
  // back does not start a loop.
  if (position == FPosition) return;
  FPosition = position;
  Invalidate();
  NotifyAccessibleValue();
  if (OnChange) OnChange(this);
}

// The focus stays where it was: the keys scroll what has it.
void TCDScrollBar::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  const TLiveness alive = Liveness();
  // Calls past TCDControl, whose MouseDown would take the focus.
  TCustomControl::MouseDown(Button, Shift, X, Y);
  if (!alive || Button != TMouseButton::mbLeft) return;
  // The part geometry is computed from the state record, so the record must be brought up to date
  // before the hit test.
  PrepareControlStateEx();
  const TCDScrollBarParts parts = ScrollBarParts({Width(), Height()}, Ranged());
  if (parts.LessButton.Contains(X, Y)) {
    SetState(With(FState, csfUpArrow));
    SetPosition(FPosition - 1);
  } else if (parts.MoreButton.Contains(X, Y)) {
    SetState(With(FState, csfDownArrow));
    SetPosition(FPosition + 1);
  } else if (parts.Thumb.Contains(X, Y)) {
    // Keeps the distance from the thumb's top to the pointer, so the thumb does not jump to the
    // pointer when the drag begins.
    FDragFrom = Y - parts.Thumb.Top;
    SetState(With(FState, csfSunken));
  } else if (Y < parts.Thumb.Top) {
    // A click in the trough moves a page less one line: 9 for a page of 10, and at least 1.
    SetPosition(FPosition - std::max(1, FPageSize - 1));
  } else if (Y >= parts.Thumb.Bottom) {
    SetPosition(FPosition + std::max(1, FPageSize - 1));
  }
}

void TCDScrollBar::MouseMove(TShiftState, int, int Y) {
  // FDragFrom doubles as the sign of a drag; without a value, mouse moves are ignored.
  if (!FDragFrom) return;
  PrepareControlStateEx();
  const TCDScrollBarParts parts = ScrollBarParts({Width(), Height()}, Ranged());
  const int track = parts.Trough.Height() - parts.Thumb.Height(), travel = FMax - FPageSize;
  // A thumb that fills the trough, or a range that fits one page, has nowhere to go, and track is
  // the divisor below.
  if (track <= 0 || travel <= 0) return;
  // Widened to 64 bits because it is multiplied by travel. With a track of 80 and a travel of 100,
  // a thumb 40 down gives (4000 + 40) / 80 = 50; half the track is added to round to the nearest
  // position. SetPosition clamps a pointer beyond the trough.
  const int64_t top = Y - *FDragFrom - parts.Trough.Top;
  SetPosition(static_cast<int>((top * travel + track / 2) / track));
}

void TCDScrollBar::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  // Ends the drag and clears all three pressed looks at once, since the release may come over
  // another part than the press.
  FDragFrom.reset();
  SetState(Without(Without(Without(FState, csfUpArrow), csfDownArrow), csfSunken));
  TCDControl::MouseUp(Button, Shift, X, Y);
}

void TCDScrollBar::MouseWheel(int Notches, TShiftState) { SetPosition(FPosition + Notches * WheelLines); }
