// The layer tests' input in GDK's events, for every GTK layer: each sends
// them through its own support/gdk_input.h (made-up events on GTK+ 2 and
// GTK 3, XTEST and event controllers on GTK 4).
#include "support/layer_input.h"

#include <gdk/gdkkeysyms.h>

#include "lcl/components/controls.h"
#include "support/gdk_input.h"
#include "support/toolkit_handles.h"

const TLayerInputFacts kLayerInputFacts = {
    .TabLeftToToolkit = true,
};

namespace {

GtkWidget* WidgetOf(TControl* control) { return GtkOf(control->Widget()); }

guint ButtonNumber(TTestButton button) {
  switch (button) {
    case TTestButton::Left: return 1;
    case TTestButton::Middle: return 2;
    case TTestButton::Right: return 3;
    case TTestButton::Back: return 8;
  }
  return 0;
}

guint StateOf(TShiftState held) {
  guint state = 0;
  if (held & ssShift) state |= GDK_SHIFT_MASK;
  if (held & ssCtrl) state |= GDK_CONTROL_MASK;
  if (held & ssAlt) state |= GDK_MOD1_MASK;
  return state;
}

guint KeyvalOf(TTestKey key) {
  switch (key) {
    case TTestKey::Space: return GDK_KEY_space;
    case TTestKey::Return: return GDK_KEY_Return;
    case TTestKey::KeypadEnter: return GDK_KEY_KP_Enter;
    case TTestKey::Tab: return GDK_KEY_Tab;
    case TTestKey::ShiftTab: return GDK_KEY_ISO_Left_Tab;
    case TTestKey::LetterA: return GDK_KEY_a;
    case TTestKey::Escape: return GDK_KEY_Escape;
    case TTestKey::Menu: return GDK_KEY_Menu;
  }
  return GDK_KEY_VoidSymbol;
}

}  // namespace

void SendPointerButton(TControl* control, bool press, TTestButton button, int x, int y, TShiftState held) {
  DispatchButton(WidgetOf(control), press ? GDK_BUTTON_PRESS : GDK_BUTTON_RELEASE, ButtonNumber(button), x, y,
                 StateOf(held));
}

void SendPointerClick(TControl* control) { SendClick(WidgetOf(control)); }

void SendSecondClick(TControl* control, int x, int y) {
  GtkWidget* w = WidgetOf(control);
  DispatchButton(w, GDK_BUTTON_PRESS, 1, x, y);
  DispatchButton(w, GDK_2BUTTON_PRESS, 1, x, y, GDK_BUTTON1_MASK);
  DispatchButton(w, GDK_BUTTON_RELEASE, 1, x, y);
}

bool SendTestKey(TControl* control, bool press, TTestKey key, TShiftState held) {
  return SendKey(WidgetOf(control), press, KeyvalOf(key), StateOf(held));
}

void SendPointerCrossing(TControl* control, bool enter) { DispatchCrossing(WidgetOf(control), enter); }

void SendFocus(TControl* control, bool in) { SendFocusChange(WidgetOf(control), in); }

bool WidgetShown(TControl* control) { return gtk_widget_get_realized(WidgetOf(control)); }
