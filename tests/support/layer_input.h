// The user's input as the layer tests (test_layer_input, test_lifetimes,
// test_native_prompt) send it, in the words of no toolkit. Each layer's test support sends it
// as its toolkit's events, routed as the toolkit routes real input
// (support/gtk-shared/ for the GTK layers, support/qt6/), and says in
// kLayerInputFacts where its toolkit delivers the same input differently.
#pragma once
#include <cstdint>
#include <vector>

#include "lcl/support/lcltype.h"
#include "support/modal_helper.h"

class TControl;

enum class TTestButton { Left, Middle, Right, Back };
enum class TTestKey { Space, Return, KeypadEnter, Tab, ShiftTab, LetterA, LetterC, Escape, Menu };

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

// ---- The layer's native prompt (TWidgetSet::ShowPrompt) on the display

struct TTestPromptButton {
  int32_t Id = 0;   // the identifier it answers
  TRect Bounds;     // in the prompt's window
  int Wanted = 0;   // the width its caption asks for
};
// Runs the event loop until the native prompt is mapped; whether it is.
bool WaitForNativePrompt();
// The prompt's window, and its buttons.
TSize NativePromptSize();
std::vector<TTestPromptButton> NativePromptButtons();
// The identifier of the button holding the keyboard focus; 0 for none.
int32_t NativePromptFocus();
// A click on the button that answers `id`.
void ClickNativePromptButton(int32_t id);
// The toolkit's dialog asked to answer without a click, as a program or
// an assistive tool asks it: with the button `id`'s answer, or (0) with
// one that names no button.
void RespondNativePrompt(int32_t id);
// The close box.
void CloseNativePrompt();
// A key typed into the prompt's window, to the widget holding its focus.
void TypeNativePromptKey(TTestKey key, TShiftState held = 0);

// Where the toolkits deliver the same input differently.
struct TLayerInputFacts {
  // Whether SendTestKey tells that Tab was left to the toolkit, which moves
  // the focus (Qt moves it in the same dispatch and tells nothing).
  bool TabLeftToToolkit;
  // Whether the native prompt's rows of wordy buttons give every button the
  // width its caption needs. Not yet on GTK 4, whose extra rows squeeze
  // their buttons below it: a fault of its measures, to be mended there.
  bool PromptRowsKeepCaptionsWhole;
};
extern const TLayerInputFacts kLayerInputFacts;
