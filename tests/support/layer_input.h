// The user's input as the layer tests (test_layer_input, test_lifetimes)
// send it, in the words of no toolkit. Each layer's test support sends it
// as its toolkit's events, routed as the toolkit routes real input
// (support/gtk-shared/ for the GTK layers, support/qt6/), and says in
// kLayerInputFacts where its toolkit delivers the same input differently.
#pragma once
#include "lcl/support/lcltype.h"
#include "support/modal_helper.h"

class TControl;

enum class TTestButton { Left, Middle, Right, Back };
enum class TTestKey { Space, Return, KeypadEnter, Tab, ShiftTab, LetterA, Escape, Menu };

// A pointer button pressed or released at the control's coordinates, with
// ssShift, ssCtrl or ssAlt held.
void SendPointerButton(TControl* control, bool press, TTestButton button, int x, int y, TShiftState held = 0);
// Press and release of the left button inside the control.
void SendPointerClick(TControl* control);
// The second click of a double click at the control's coordinates, as the
// toolkit reports it (GTK: a press, the same press again as a double click,
// the release; Qt: a double click in place of the press, the release).
void SendSecondClick(TControl* control, int x, int y);
// A key pressed or released with the control focused; whether it (or what
// the toolkit hands it to before the window) took it.
bool SendTestKey(TControl* control, bool press, TTestKey key, TShiftState held = 0);
// The pointer entering or leaving the control.
void SendPointerCrossing(TControl* control, bool enter);
// The keyboard focus arriving at or leaving the control.
void SendFocus(TControl* control, bool in);
// Whether the control's widget is on the display, ready for input.
bool WidgetShown(TControl* control);
// Runs the event loop until nothing is pending.
void ProcessEvents();

// Where the toolkits deliver the same input differently.
struct TLayerInputFacts {
  // Whether SendTestKey tells that Tab was left to the toolkit, which moves
  // the focus (Qt moves it in the same dispatch and tells nothing).
  bool TabLeftToToolkit;
};
extern const TLayerInputFacts kLayerInputFacts;
