// How a toolkit layer hands the user's input on to a custom control: which
// toolkit events reach which of the control's operations, with what
// button, key, modifiers and coordinates, and which the toolkit may still
// act on. What the control then does is the core's (test_cdinput). Built
// once per layer, each sending the input as its toolkit's events
// (support/layer_input.h).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "lcl/components/forms.h"
#include "lcl/customdrawn/customcontrol.h"
#include "support/input_probe.h"
#include "support/layer_input.h"

TEST(LayerInput, ToolkitEventsReachTheControlsOperations) {
  TForm form(nullptr, 0);
  form.SetBounds(0, 0, 200, 100);
  auto* probe = new TInputProbe(&form);
  probe->SetBounds(20, 30, 75, 25);
  probe->SetParent(&form);
  form.Show();
  ProcessEvents();
  ASSERT_TRUE(WidgetShown(probe));

  using enum TTestButton;
  using enum TTestKey;
  struct Row {
    const char* name;
    std::function<void()> send;
    const char* reached;
  } rows[] = {
      {"left press", [&] { SendPointerButton(probe, true, Left, 5, 7); }, "down L 5,7"},
      {"left release", [&] { SendPointerButton(probe, false, Left, 5, 7); }, "up L 5,7 l"},
      {"middle click",
       [&] {
         SendPointerButton(probe, true, Middle, 1, 2);
         SendPointerButton(probe, false, Middle, 1, 2);
       },
       "down M 1,2; up M 1,2 m"},
      {"right click, Shift and Ctrl held",
       [&] {
         SendPointerButton(probe, true, Right, 74, 24, ssShift | ssCtrl);
         SendPointerButton(probe, false, Right, 74, 24, ssShift | ssCtrl);
       },
       "down R 74,24 SC; up R 74,24 SCr"},
      {"double click's second click", [&] { SendSecondClick(probe, 5, 5); }, "down L 5,5; up L 5,5 l"},
      {"a button beyond the third",
       [&] {
         SendPointerButton(probe, true, Back, 5, 5);
         SendPointerButton(probe, false, Back, 5, 5);
       },
       ""},
      {"a disabled control",
       [&] {
         probe->SetEnabled(false);
         SendPointerButton(probe, true, Left, 5, 5);
         SendPointerButton(probe, false, Left, 5, 5);
         probe->SetEnabled(true);
       },
       ""},
      {"Space",
       [&] {
         EXPECT_TRUE(SendTestKey(probe, true, Space)) << "the control keeps it";
         EXPECT_TRUE(SendTestKey(probe, false, Space));
       },
       "key 32; keyup 32"},
      {"Return and keypad Enter",
       [&] {
         EXPECT_TRUE(SendTestKey(probe, true, Return));
         EXPECT_TRUE(SendTestKey(probe, false, Return));
         EXPECT_TRUE(SendTestKey(probe, true, KeypadEnter, ssAlt));
         EXPECT_TRUE(SendTestKey(probe, false, KeypadEnter, ssAlt));
       },
       "key 13; keyup 13; key 13 A; keyup 13 A"},
      // The control hears of Tab first; the toolkit moves the focus.
      {"Tab and Shift+Tab",
       [&] {
         const bool tabTaken = SendTestKey(probe, true, Tab);
         const bool shiftTabTaken = SendTestKey(probe, true, ShiftTab, ssShift);
         if (kLayerInputFacts.TabLeftToToolkit) {
           EXPECT_FALSE(tabTaken) << "left to the toolkit: it moves the focus";
           EXPECT_FALSE(shiftTabTaken);
         }
       },
       "key 9; key 9 S"},
      {"a letter and Escape",
       [&] {
         EXPECT_FALSE(SendTestKey(probe, true, LetterA, ssCtrl)) << "goes on to the window";
         EXPECT_FALSE(SendTestKey(probe, false, Escape));
       },
       "key 65 C; keyup 27"},
      {"a key without a code", [&] { EXPECT_FALSE(SendTestKey(probe, true, Menu)); }, "key 0"},
      // Which keys stop at the control is the control's to say.
      {"a letter the control keeps, Space it lets go",
       [&] {
         probe->Kept = {'A'};
         EXPECT_TRUE(SendTestKey(probe, true, LetterA, ssCtrl));
         EXPECT_TRUE(SendTestKey(probe, false, LetterA, ssCtrl));
         EXPECT_FALSE(SendTestKey(probe, true, Space));
         probe->Kept = {VK_SPACE, VK_RETURN};
       },
       "key 65 C; keyup 65 C; key 32"},
      {"pointer out and in",
       [&] {
         SendPointerCrossing(probe, false);
         SendPointerCrossing(probe, true);
       },
       "out; in"},
      {"focus in and out",
       [&] {
         SendFocus(probe, true);
         SendFocus(probe, false);
       },
       "focus; blur"},
  };
  // Each row starts with the pointer over the control, where a click is.
  for (const Row& row : rows) {
    SendPointerCrossing(probe, true);
    ProcessEvents();
    probe->Log.clear();
    row.send();
    ProcessEvents();
    EXPECT_EQ(probe->Log, row.reached) << row.name;
  }
}
