// How a toolkit layer hands the user's input on to a custom control: which
// toolkit events reach which of the control's operations, with what
// button, key, modifiers and coordinates, and which the toolkit may still
// act on. What the control then does is the core's (test_cdinput). Built
// once per layer (tests/CMakeLists.txt, TEST_LAYERS).
#include <gdk/gdkkeysyms.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <functional>
#include <string>

#include "lcl/customdrawn/customcontrol.h"
#include "lcl/components/forms.h"
#include "support/toolkit_handles.h"
#include "support/gdk_input.h"
#include "support/input_probe.h"

TEST(LayerInput, ToolkitEventsReachTheControlsOperations) {
  TForm form(nullptr, 0);
  form.SetBounds(0, 0, 200, 100);
  auto* probe = new TInputProbe(&form);
  probe->SetBounds(20, 30, 75, 25);
  probe->SetParent(&form);
  form.Show();
  ProcessEvents();
  GtkWidget* w = GtkOf(probe->Widget());
  ASSERT_TRUE(gtk_widget_get_realized(w));

  struct Row {
    const char* name;
    std::function<void()> send;
    const char* reached;
  } rows[] = {
      {"left press", [&] { DispatchButton(w, GDK_BUTTON_PRESS, 1, 5, 7); }, "down L 5,7"},
      {"left release", [&] { DispatchButton(w, GDK_BUTTON_RELEASE, 1, 5, 7); }, "up L 5,7 l"},
      {"middle click", [&] {
         DispatchButton(w, GDK_BUTTON_PRESS, 2, 1, 2);
         DispatchButton(w, GDK_BUTTON_RELEASE, 2, 1, 2);
       }, "down M 1,2; up M 1,2 m"},
      {"right click, Shift and Ctrl held",
       [&] {
         DispatchButton(w, GDK_BUTTON_PRESS, 3, 74, 24, GDK_SHIFT_MASK | GDK_CONTROL_MASK);
         DispatchButton(w, GDK_BUTTON_RELEASE, 3, 74, 24, GDK_SHIFT_MASK | GDK_CONTROL_MASK);
       }, "down R 74,24 SC; up R 74,24 SCr"},
      {"double click's second press", [&] {
         DispatchButton(w, GDK_BUTTON_PRESS, 1, 5, 5);
         DispatchButton(w, GDK_2BUTTON_PRESS, 1, 5, 5, GDK_BUTTON1_MASK);
         DispatchButton(w, GDK_BUTTON_RELEASE, 1, 5, 5);
       }, "down L 5,5; up L 5,5 l"},
      {"a button beyond the third", [&] {
         DispatchButton(w, GDK_BUTTON_PRESS, 8, 5, 5);
         DispatchButton(w, GDK_BUTTON_RELEASE, 8, 5, 5);
       }, ""},
      {"a disabled control", [&] {
         probe->SetEnabled(false);
         DispatchButton(w, GDK_BUTTON_PRESS, 1, 5, 5);
         DispatchButton(w, GDK_BUTTON_RELEASE, 1, 5, 5);
         probe->SetEnabled(true);
       }, ""},
      {"Space", [&] {
         EXPECT_TRUE(SendKey(w, true, GDK_KEY_space)) << "the control keeps it";
         EXPECT_TRUE(SendKey(w, false, GDK_KEY_space));
       }, "key 32; keyup 32"},
      {"Return and keypad Enter", [&] {
         EXPECT_TRUE(SendKey(w, true, GDK_KEY_Return));
         EXPECT_TRUE(SendKey(w, false, GDK_KEY_Return));
         EXPECT_TRUE(SendKey(w, true, GDK_KEY_KP_Enter, GDK_MOD1_MASK));
         EXPECT_TRUE(SendKey(w, false, GDK_KEY_KP_Enter, GDK_MOD1_MASK));
       }, "key 13; keyup 13; key 13 A; keyup 13 A"},
      {"Tab and Shift+Tab", [&] {
         EXPECT_FALSE(SendKey(w, true, GDK_KEY_Tab)) << "left to the toolkit: it moves the focus";
         EXPECT_FALSE(SendKey(w, true, GDK_KEY_ISO_Left_Tab, GDK_SHIFT_MASK));
       }, "key 9; key 9 S"},
      {"a letter and Escape", [&] {
         EXPECT_FALSE(SendKey(w, true, GDK_KEY_a, GDK_CONTROL_MASK));
         EXPECT_FALSE(SendKey(w, false, GDK_KEY_Escape));
       }, "key 65 C; keyup 27"},
      {"a key without a code", [&] { EXPECT_FALSE(SendKey(w, true, GDK_KEY_Menu)); }, "key 0"},
      {"pointer out and in", [&] {
         DispatchCrossing(w, false);
         DispatchCrossing(w, true);
       }, "out; in"},
      {"focus in and out", [&] {
         SendFocusChange(w, true);
         SendFocusChange(w, false);
       }, "focus; blur"},
  };
  // Each row starts with the pointer over the control, where a click is.
  for (const Row& row : rows) {
    DispatchCrossing(w, true);
    ProcessEvents();
    probe->Log.clear();
    row.send();
    ProcessEvents();
    EXPECT_EQ(probe->Log, row.reached) << row.name;
  }
}
