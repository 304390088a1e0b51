// The custom-drawn controls' input rules, driven through the operations a
// toolkit layer calls (the Handle* operations of TCustomControl and
// HandleFocusChange): which presses and keys click, when the pressed look
// shows, what asks for a repaint or the focus, and that a handler may free
// the control. Each layer's own test only checks that its events reach
// these operations (test_layer_input).
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "lcl/components/forms.h"
#include "lcl/customdrawncontrols.h"
#include "support/test_widgetset.h"

namespace {

enum TInputKind { Press, Release, KeyDown, KeyUp, PointerIn, PointerOut, FocusIn, FocusOut };

struct TInput {
  TInputKind Kind;
  TMouseButton Button = TMouseButton::mbLeft;
  uint16_t Key = 0;
  int X = 10, Y = 10;
};

TInput Down(TMouseButton b = TMouseButton::mbLeft, int x = 10, int y = 10) { return {Press, b, 0, x, y}; }
TInput Up(TMouseButton b = TMouseButton::mbLeft, int x = 10, int y = 10) { return {Release, b, 0, x, y}; }
TInput KDown(uint16_t key) { return {KeyDown, TMouseButton::mbLeft, key}; }
TInput KUp(uint16_t key) { return {KeyUp, TMouseButton::mbLeft, key}; }
constexpr TInput In{PointerIn}, Out{PointerOut}, Focus{FocusIn}, Blur{FocusOut};
constexpr auto L = TMouseButton::mbLeft, R = TMouseButton::mbRight, M = TMouseButton::mbMiddle;

// Records each event the control's user sees, marked with * while the
// control shows the pressed look, and counts repaint requests.
template <class TBase>
class TProbe : public TBase {
 public:
  using TBase::TBase;
  void Invalidate() override {
    ++Repaints;
    TBase::Invalidate();
  }
  void SetFocus() override {
    Log("setfocus");
    TBase::SetFocus();
  }
  void Log(const std::string& what) {
    *Events += (Events->empty() ? "" : " ") + what + (Has(this->State(), csfSunken) ? "*" : "");
    if (what == FreeAt) delete this;
  }
  std::string* Events = nullptr;  // outlives the control
  std::string FreeAt;             // the event whose handler frees the control
  int Repaints = 0;
};

struct TRow {
  const char* Name;
  std::vector<TInput> Inputs;
  const char* Events;     // what the handlers saw, in order
  const char* Pressed;    // after each input: P pressed look, - none
  int Repaints = 0;       // of the whole row; not asked of a freed control
  bool Captured = false;  // a left press waits for its release afterwards
  const char* FreeAt = "";
  bool StaticText = false;
  bool ClearKeyDown = false;  // the key-down handler swallows the key
};

// 75x25 button, clicked only on a left release inside 0..74 x 0..24.
const TRow kRows[] = {
    // the mouse
    {"left click", {Down(), Up(L, 74, 24)}, "down* setfocus* click* up", "P-", 2},
    {"left press alone", {Down()}, "down* setfocus*", "P", 1, true},
    {"second left press while held", {Down(), Down()}, "down* setfocus* down* setfocus*", "PP", 1, true},
    {"released right of it", {Down(), Up(L, 75, 10)}, "down* setfocus* up", "P-", 2},
    {"released below it", {Down(), Up(L, 10, 25)}, "down* setfocus* up", "P-", 2},
    {"released left of it", {Down(), Up(L, -1, 10)}, "down* setfocus* up", "P-", 2},
    {"released far above it", {Down(), Up(L, 200, -40)}, "down* setfocus* up", "P-", 2},
    {"right button", {Down(R), Up(R)}, "down* setfocus* up", "P-", 2},
    {"middle button", {Down(M), Up(M)}, "down* setfocus* up", "P-", 2},
    {"right press, left release", {Down(R), Up(L)}, "down* setfocus* up", "P-", 2},
    {"release without a press", {Up()}, "up", "-", 0},
    {"left press, out and back in, release", {Down(), Out, In, Up()}, "down* setfocus* out* in* click* up", "PPP-", 4},
    {"released on it after a press elsewhere", {In, Up()}, "in up", "--", 1},
    // keys
    {"Space", {KDown(VK_SPACE), KUp(VK_SPACE)}, "kdown click kup", "P-", 2},
    {"Return", {KDown(VK_RETURN), KUp(VK_RETURN)}, "kdown click kup", "P-", 2},
    {"Space held (repeats)", {KDown(VK_SPACE), KDown(VK_SPACE), KUp(VK_SPACE)}, "kdown kdown* click kup", "PP-", 2},
    {"Space up alone", {KUp(VK_SPACE)}, "click kup", "-", 0},
    {"Return up alone", {KUp(VK_RETURN)}, "click kup", "-", 0},
    {"key-down handler swallows Space",
     {KDown(VK_SPACE), KUp(VK_SPACE)},
     "kdown click kup",
     "--",
     0,
     false,
     "",
     false,
     true},
    {"letter", {KDown('A'), KUp('A')}, "kdown kup", "--", 0},
    {"Escape", {KDown(VK_ESCAPE), KUp(VK_ESCAPE)}, "kdown kup", "--", 0},
    {"Tab", {KDown(VK_TAB), KUp(VK_TAB)}, "kdown kup", "--", 0},
    {"arrow", {KDown(VK_DOWN), KUp(VK_DOWN)}, "kdown kup", "--", 0},
    {"F1", {KDown(VK_F1), KUp(VK_F1)}, "kdown kup", "--", 0},
    {"a key without a code", {KDown(VK_UNKNOWN), KUp(VK_UNKNOWN)}, "kdown kup", "--", 0},
    // pointer and focus
    {"pointer in and out", {In, Out}, "in out", "--", 2},
    {"focus in and out", {Focus, Blur}, "enter exit", "--", 2},
    // handlers that free the control: nothing reaches it afterwards
    {"click frees it (mouse)", {Down(), Up()}, "down* setfocus* click*", "P", 2, false, "click"},
    {"click frees it (Space)", {KDown(VK_SPACE), KUp(VK_SPACE)}, "kdown click", "P", 2, false, "click"},
    {"mouse-down frees it", {Down()}, "down*", "", 1, false, "down"},
    {"key-down frees it", {KDown(VK_RETURN)}, "kdown", "", 0, false, "kdown"},
    // the static text neither sinks nor repaints for the mouse, yet takes the focus and clicks
    {"static text: click", {In, Down(), Up(), Out}, "in down setfocus click up out", "----", 0, false, "", true},
    {"static text: Space", {KDown(VK_SPACE), KUp(VK_SPACE)}, "kdown kup", "--", 0, false, "", true},
    {"static text: focus", {Focus, Blur}, "enter exit", "--", 2, false, "", true},
};

template <class T>
void Attach(T& c, TWinControl& parent, const TRow& row) {
  c.SetParent(&parent);
  c.FreeAt = row.FreeAt;
  c.OnMouseDown = [&c](TObject*, TMouseButton, TShiftState, int, int) { c.Log("down"); };
  c.OnMouseUp = [&c](TObject*, TMouseButton, TShiftState, int, int) { c.Log("up"); };
  c.OnClick = [&c](TObject*) { c.Log("click"); };
  // Log comes last in each handler: it may free the control, and the handler with it.
  c.OnKeyDown = [&c, &row](TObject*, uint16_t& key, TShiftState) {
    if (row.ClearKeyDown) key = 0;
    c.Log("kdown");
  };
  c.OnKeyUp = [&c](TObject*, uint16_t&, TShiftState) { c.Log("kup"); };
  c.OnMouseEnter = [&c](TObject*) { c.Log("in"); };
  c.OnMouseLeave = [&c](TObject*) { c.Log("out"); };
  c.OnEnter = [&c](TObject*) { c.Log("enter"); };
  c.OnExit = [&c](TObject*) { c.Log("exit"); };
}

void Send(TCustomControl& c, const TInput& in) {
  switch (in.Kind) {
    case Press: c.HandleMousePress(in.Button, 0, in.X, in.Y); break;
    case Release: c.HandleMouseRelease(in.Button, 0, in.X, in.Y); break;
    case KeyDown: c.HandleKeyPress(in.Key, 0); break;
    case KeyUp: c.HandleKeyRelease(in.Key, 0); break;
    case PointerIn: c.HandleMouseEnter(); break;
    case PointerOut: c.HandleMouseLeave(); break;
    case FocusIn: c.HandleFocusChange(true); break;
    case FocusOut: c.HandleFocusChange(false); break;
  }
}

// Runs one row on a control of class T, on a shown form.
template <class T>
void RunRow(const TRow& row) {
  TForm form(nullptr, 0);
  form.Show();
  auto* c = TCDControl::Create<T>(&form);
  std::string events, pressed;
  c->Events = &events;
  Attach(*c, form, row);
  c->Repaints = 0;
  const TLiveness alive = c->Liveness();
  for (const TInput& in : row.Inputs) {
    Send(*c, in);
    if (!alive) break;
    pressed += Has(c->State(), csfSunken) ? 'P' : '-';
  }
  EXPECT_EQ(!alive, *row.FreeAt != 0) << row.Name;
  if (alive) {
    EXPECT_EQ(c->Repaints, row.Repaints) << row.Name;
    EXPECT_EQ(c->MouseCaptured(), row.Captured) << row.Name;
  }
  EXPECT_EQ(events, row.Events) << row.Name;
  EXPECT_EQ(pressed, row.Pressed) << row.Name;
}

}  // namespace

TEST(CDControlInput, RulesOfPressesKeysPointerAndFocus) {
  for (const TRow& row : kRows) {
    if (row.StaticText)
      RunRow<TProbe<TCDStaticText>>(row);
    else
      RunRow<TProbe<TCDButton>>(row);
  }
}

namespace {

bool KeptOnPressAndRelease(TCustomControl& c, uint16_t key) {
  const bool pressKept = c.HandleKeyPress(key, 0);
  EXPECT_EQ(c.HandleKeyRelease(key, 0), pressKept) << key;
  return pressKept;
}

}  // namespace

// What a layer lets the toolkit do with a key is the control's answer: a
// button keeps the keys that press it, and lets every other go on (Tab
// moves the focus, Escape and Return reach the window when not pressing).
TEST(CDControlInput, TheKeysAControlKeeps) {
  TForm form(nullptr, 0);
  form.Show();
  auto* button = TCDControl::Create<TCDButton>(&form);
  button->SetParent(&form);
  auto* text = TCDControl::Create<TCDStaticText>(&form);
  text->SetParent(&form);
  const struct {
    TCustomControl* Control;
    uint16_t Key;
    bool Kept;
  } cases[] = {
      {button, VK_SPACE, true}, {button, VK_RETURN, true}, {button, VK_TAB, false}, {button, VK_ESCAPE, false},
      {button, 'A', false},     {button, VK_DOWN, false},  {text, VK_SPACE, false}, {text, VK_RETURN, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(KeptOnPressAndRelease(*c.Control, c.Key), c.Kept) << (c.Control == button ? "button " : "text ") << c.Key;
}

// The accessibility bus's click: refused where the control cannot be
// clicked, queued once (a second request while it waits is refused),
// checked again when it runs, and nothing runs for a control freed meanwhile.
TEST(CDControlAccessibleClick, QueuedOnceAndCheckedAgain) {
  TForm form(nullptr, 0);
  form.Show();
  int clicks = 0;
  auto* button = TCDControl::Create<TCDButton>(&form);
  button->SetParent(&form);
  button->OnClick = [&clicks](TObject*) { ++clicks; };
  auto* text = TCDControl::Create<TCDStaticText>(&form);
  text->SetParent(&form);
  EXPECT_FALSE(text->RequestAccessibleClick()) << "no click action";

  ASSERT_TRUE(button->RequestAccessibleClick());
  EXPECT_FALSE(button->RequestAccessibleClick()) << "one waits already";
  EXPECT_EQ(clicks, 0) << "not inside the bus call";
  WidgetSet->HandleMessage();
  EXPECT_EQ(clicks, 1);

  // Disabled before its turn: nothing, and the next request is taken again.
  ASSERT_TRUE(button->RequestAccessibleClick());
  button->SetEnabled(false);
  WidgetSet->HandleMessage();
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(button->RequestAccessibleClick()) << "disabled";
  button->SetEnabled(true);
  EXPECT_TRUE(button->RequestAccessibleClick());
  delete button;
  WidgetSet->HandleMessage();
  EXPECT_EQ(clicks, 1);
}

// The details' text view keeps the keys that scroll it, a line, a page
// (less one line) or to either end, and stops at the text's ends; Tab
// goes on. A text longer than any box is broken only as far as it shows.
TEST(CDTextViewInput, ScrollKeysMoveTheTopLineInsideTheText) {
  TForm form(nullptr, 0);
  form.Show();
  auto* view = TCDControl::Create<TCDTextView>(&form);
  view->SetParent(&form);
  std::string text;
  for (int i = 1; i <= 30; ++i) text += "Line " + std::to_string(i) + "\n";
  view->SetCaption(text);  // 31 lines, the last one empty
  view->SetBounds(0, 0, 300, view->HeightOfLines(5));
  ASSERT_EQ(view->VisibleLines(), 5);
  const struct {
    uint16_t Key;
    int Top;
  } steps[] = {{VK_UP, 0}, {VK_DOWN, 1}, {VK_NEXT, 5}, {VK_END, 26}, {VK_DOWN, 26}, {VK_PRIOR, 22}, {VK_HOME, 0}};
  for (const auto& s : steps) {
    EXPECT_TRUE(view->HandleKeyPress(s.Key, {})) << s.Key;
    view->HandleKeyRelease(s.Key, {});
    EXPECT_EQ(view->TopLine(), s.Top) << s.Key;
  }
  EXPECT_FALSE(view->HandleKeyPress(VK_TAB, {}));
  EXPECT_EQ(view->LinesAt(0, 2), (std::vector<std::string>{"Line 1", "Line 2"}));

  // One paragraph of a megabyte, broken a part at a time: its end is
  // reached, and no word is lost on the way.
  std::string words;
  for (int i = 0; words.size() < 1000000; ++i) words += "w" + std::to_string(i % 1000) + " ";
  view->SetCaption(words);
  EXPECT_EQ(view->LinesAt(0, 5).size(), 5u);
  view->HandleKeyPress(VK_END, {});
  const int count = view->LineCountUpTo(INT_MAX / 2);
  EXPECT_EQ(view->TopLine(), count - 5);
  const auto withoutBlanks = [](std::string t) {
    std::erase(t, ' ');
    return t;
  };
  std::string shown;
  for (const std::string& line : view->LinesAt(0, count)) shown += line;
  EXPECT_EQ(withoutBlanks(shown), withoutBlanks(words));
}

// A text of 20 lines in a view of 5 and the scroll bar beside it, wired as
// the custom dialog wires them: each input moves the top line, the bar
// follows the text and the text the bar, and neither goes past an end.
TEST(CDScrolling, KeysWheelAndTheBarMoveTheTopLineWithinTheEnds) {
  TForm form(nullptr, 0);
  form.Show();
  auto* text = TCDControl::Create<TCDStaticText>(&form);
  auto* bar = TCDControl::Create<TCDScrollBar>(&form);
  text->SetParent(&form);
  bar->SetParent(&form);
  bar->SetBounds(0, 0, 17, 100);  // arrow buttons 0..17 and 83..100
  std::vector<std::string> lines;
  for (int i = 0; i < 20; ++i) lines.push_back("line " + std::to_string(i));
  text->SetCaption("the whole text");
  text->SetScrolledLines(lines, 5);
  bar->SetRange(text->LineCount(), text->VisibleLines());
  text->OnScroll = [&](TObject*) { bar->SetPosition(text->TopLine()); };
  bar->OnChange = [&](TObject*) { text->ScrollTo(bar->Position()); };
  EXPECT_TRUE(text->TabStop()) << "a text that scrolls takes the focus";
  EXPECT_FALSE(bar->TabStop());
  EXPECT_EQ(text->DisplayText().str(), "line 0\nline 1\nline 2\nline 3\nline 4");

  const auto key = [&](uint16_t k, TShiftState shift = 0) {
    EXPECT_EQ(text->KeepsKey(k, shift), shift == 0) << k;
    text->HandleKeyPress(k, shift);
  };
  const auto click = [&](int y) {
    bar->HandleMousePress(TMouseButton::mbLeft, 0, 8, y);
    bar->HandleMouseRelease(TMouseButton::mbLeft, 0, 8, y);
  };
  // The thumb, 16 of the trough's 66 pixels, caught at `from` and let go at `to`.
  const auto drag = [&](int from, int to) {
    bar->HandleMousePress(TMouseButton::mbLeft, 0, 8, from);
    EXPECT_TRUE(Has(bar->State(), csfSunken)) << "the thumb is held";
    bar->HandleMouseMove(ssLeft, 30, to);
    bar->HandleMouseRelease(TMouseButton::mbLeft, 0, 30, to);
  };
  struct TStep {
    const char* Name;
    std::function<void()> Input;
    int Top;
  };
  const std::vector<TStep> steps = {
      {"Down", [&] { key(VK_DOWN); }, 1},
      {"Up", [&] { key(VK_UP); }, 0},
      {"Up at the top", [&] { key(VK_UP); }, 0},
      {"Page Down keeps a line of the last page", [&] { key(VK_NEXT); }, 4},
      {"Page Up", [&] { key(VK_PRIOR); }, 0},
      {"End shows the last line last", [&] { key(VK_END); }, 15},
      {"Down at the end", [&] { key(VK_DOWN); }, 15},
      {"Home", [&] { key(VK_HOME); }, 0},
      {"Ctrl+End is not the text's", [&] { key(VK_END, ssCtrl); }, 0},
      {"the wheel down on the text", [&] { text->HandleMouseWheel(1, 0); }, WheelLines},
      {"the wheel up on the bar", [&] { bar->HandleMouseWheel(-1, 0); }, 0},
      {"the bar's lower arrow", [&] { click(95); }, 1},
      {"the trough below the thumb", [&] { click(80); }, 5},
      {"the trough above the thumb", [&] { click(18); }, 1},
      {"the bar's upper arrow", [&] { click(5); }, 0},
      {"the wheel far past the end", [&] { text->HandleMouseWheel(100, 0); }, 15},
      {"the thumb dragged to the top", [&] { drag(70, 20); }, 0},
      {"the thumb dragged past the bottom", [&] { drag(20, 200); }, 15},
  };
  for (const TStep& step : steps) {
    step.Input();
    EXPECT_EQ(text->TopLine(), step.Top) << step.Name;
    EXPECT_EQ(bar->Position(), step.Top) << step.Name;
  }
  EXPECT_EQ(text->DisplayText().str(), "line 15\nline 16\nline 17\nline 18\nline 19");
  EXPECT_EQ(text->AccessibleText().str(), "the whole text") << "the caption stays whole";
  int value = -1, minimum = -1, maximum = -1;
  ASSERT_TRUE(bar->AccessibleValue(value, minimum, maximum));
  EXPECT_EQ(std::vector<int>({value, minimum, maximum}), std::vector<int>({15, 0, 15}));
  EXPECT_FALSE(Has(bar->State(), csfDownArrow) || Has(bar->State(), csfSunken)) << "let go with the button";
  EXPECT_FALSE(bar->Focused()) << "a click on the bar leaves the focus where it was";
  bar->HandleMouseMove(ssLeft, 8, 20);
  EXPECT_EQ(bar->Position(), 15) << "a move after the release drags nothing";

  text->SetScrolledLines({}, 0);
  EXPECT_FALSE(text->TabStop()) << "without lines it scrolls no more";
  EXPECT_EQ(text->DisplayText().str(), "the whole text");
}

// Of a long text only the first lines are broken at first: the rest once
// the view reaches past them, and End then goes to the real end, wherever
// the estimate put it.
TEST(CDScrolling, TheRestOfALongTextIsBrokenWhenScrolledTo) {
  TForm form(nullptr, 0);
  auto* text = TCDControl::Create<TCDStaticText>(&form);
  std::vector<std::string> all;
  for (int i = 0; i < 30; ++i) all.push_back("line " + std::to_string(i));
  int broken = 0;
  text->SetScrolledLines({all.begin(), all.begin() + 10}, 5, 12, [&] {
    ++broken;
    return all;
  });
  EXPECT_EQ(text->LineCount(), 12) << "the estimate";
  for (int i = 0; i < 5; ++i) text->HandleKeyPress(VK_DOWN, 0);
  EXPECT_EQ(text->TopLine(), 5);
  EXPECT_EQ(broken, 0) << "the first lines still fill the view";
  text->HandleKeyPress(VK_END, 0);
  EXPECT_EQ(broken, 1);
  EXPECT_EQ(text->TopLine(), 25);
  EXPECT_EQ(text->DisplayText().str(), "line 25\nline 26\nline 27\nline 28\nline 29");
  EXPECT_EQ(text->ScrolledLines().size(), 30u);
  EXPECT_EQ(broken, 1) << "broken once";
}
