// The toolkit layer: the operations the library and the dialogs ask of the
// toolkit, with the active instance WidgetSet.
#pragma once
#include <cairo.h>
#include <pango/pango.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "lcl/port/prompt.h"
#include "lcl/port/themecolor.h"
#include "lcl/port/widgethandle.h"
#include "lcl/port/wscontrols.h"
#include "lcl/support/lcltype.h"

typedef struct _GOptionGroup GOptionGroup;

// Display systems a toolkit layer can open, as flags.
enum class TDisplayKinds : unsigned { X11 = 1, Wayland = 2, X11OrWayland = 3 };

// A watch on the windows for a picture of the first one painted; it ends when freed.
class TWSWindowCapture {
 public:
  virtual ~TWSWindowCapture() = default;
};
// The picture of a captured window; null when it could not be read back.
using TWindowCapturedEvent = std::function<void(GdkPixbuf* picture)>;

// A native prompt on the screen; the dialog goes away when this is freed.
class TWSPrompt {
 public:
  virtual ~TWSPrompt() = default;
  // What the dialog shows now, read back from its widgets; no buttons
  // where the layer cannot tell.
  virtual TShownPrompt Shown() const { return {}; }
  // The button of that identifier shows a new caption ("&" marking its
  // accelerator), as the request's captions are shown.
  virtual void SetButtonCaption(int32_t /*id*/, const TUtf8Text& /*caption*/) {}
};

// A repeating timer of the event loop; it stops when freed.
class TWSTimer {
 public:
  virtual ~TWSTimer() = default;
};

class TWidgetSet {
 public:
  virtual ~TWidgetSet() = default;

  // ---- Start, event loop and end

  // Opens the display; false when there is none to open.
  virtual bool AppInitToolkit() = 0;
  // The display the toolkit was asked to open on the command line, or null.
  virtual const char* AppDisplayName() { return nullptr; }
  // Called once by the application object after the toolkit is initialised.
  virtual void AppInit() {}
  // Waits for the next event and dispatches it.
  virtual void AppHandleMessage() = 0;
  // Dispatches the events waiting now, without blocking.
  virtual void AppProcessMessages() = 0;
  // Shows the message of an exception nothing else handled, modally.
  // By default the library's own prompt form, with OK.
  virtual void AppShowErrorMessage(const TUtf8Text& title, const TUtf8Text& message);
  // The library is going away: the layer lets go of what it keeps for the run.
  virtual void AppTerminate() {}
  // The toolkit's own command-line options (the display and the like), for
  // the program's option parser, which owns the group; null for none.
  virtual GOptionGroup* ToolkitOptionGroup() { return nullptr; }
  // The kinds of display the layer can open, for the message that none
  // could be.
  virtual TDisplayKinds DisplayKinds() { return TDisplayKinds::X11; }

  // ---- The event loop as a service

  // One turn of the library's loops (the application's, a modal form's, a
  // prompt's): AppHandleMessage, then the calls queued meanwhile that the
  // layer did not run itself.
  void HandleMessage();
  // Runs `call` on this thread once the event loop regains control, before
  // the events waiting then; calls queued together run in their order.
  void QueueAsyncCall(std::function<void()> call);
  // Makes a waiting AppHandleMessage return soon, event or not.
  virtual void WakeMainLoop() {}
  // Runs `call` from the event loop once the accessibility bus's request
  // that asked for it has had its answer (as QueueAsyncCall, where the
  // layer knows no later moment).
  virtual void QueueAccessibleAction(std::function<void()> call) { QueueAsyncCall(std::move(call)); }
  // Calls `tick` from the event loop every `intervalMs` milliseconds until
  // the result is freed (tick may free it); null where the layer has none.
  virtual std::unique_ptr<TWSTimer> StartTimer(unsigned /*intervalMs*/, std::function<void()> /*tick*/) {
    return nullptr;
  }
  // The connection to the display is gone: tells the handler the library
  // installed, which ends the process; ends it anyway if that returns.
  [[noreturn]] void ConnectionLost(const std::string& what);
  std::function<void(const std::string& what)> OnConnectionLost;

  // ---- The toolkit side of each kind of control

  virtual TWSControl& WSControl() = 0;
  virtual TWSButton& WSButton() = 0;
  virtual TWSLabel& WSLabel() = 0;
  virtual TWSEdit& WSEdit() = 0;
  virtual TWSGroupBox& WSGroupBox() = 0;
  virtual TWSItemGroup& WSItemGroup() = 0;
  virtual TWSImage& WSImage() = 0;
  virtual TWSCustomControl& WSCustomControl() = 0;
  virtual TWSForm& WSForm() = 0;

  // ---- Theme, screen and clipboard

  // The theme's RGB value of one of its colours; false where it has none,
  // or while the toolkit has no theme to ask (before the display is open):
  // the library's fallback colour stands in.
  virtual bool GetThemeColor(TThemeColor color, TColor& rgb);
  // Tells the library that the theme's colours changed (the layer's
  // settings watch calls it); the colours known so far are forgotten.
  void ThemeChanged() { ++FThemeGeneration; }
  unsigned ThemeGeneration() const { return FThemeGeneration; }
  // A copy of the theme's font, owned by the caller; null while there is no
  // theme, and where the toolkit has none: the library's font stands in.
  virtual PangoFontDescription* NewDefaultFontDescription() { return nullptr; }
  // The display's resolution in dots per inch; 0 when it says none (96).
  virtual int ScreenPixelsPerInch() { return 0; }
  // The primary monitor's part that windows may use; false while there is no
  // screen (a 640x480 screen is assumed). The layer tells Screen when it
  // changes.
  virtual bool GetWorkArea(TRect& /*area*/) { return false; }
  // What tells apart server-side pictures of different screens for a drawing
  // target; null for targets that are not on a screen.
  virtual const void* ScreenOfSurface(cairo_surface_t* /*target*/) { return nullptr; }
  // Nothing is copied where the toolkit has no clipboard.
  virtual void ClipboardSetText(const TUtf8Text& /*text*/) {}

  // Once the first window painted from now on has settled, hands its picture
  // to `captured` and asks the window to close as its close box does. Null
  // where the layer cannot read windows back.
  virtual std::unique_ptr<TWSWindowCapture> StartWindowCapture(TWindowCapturedEvent /*captured*/) { return nullptr; }

  // ---- Dialogs

  // Shows a prompt in the toolkit's own message dialog, modal, and reports
  // what the user does through `events` until the result is freed; the
  // layer never closes it by itself. Null where the toolkit has no such
  // dialog: the library's own prompt form is shown instead.
  virtual std::unique_ptr<TWSPrompt> ShowPrompt(const TPromptRequest& request, const TPromptEvents& events);

  // The prompt contract: shows a prompt and answers the identifier of the
  // chosen button, or the close answer when the user dismisses it. The
  // native prompt where the layer has one, else PromptDialogFunction.
  int32_t PromptUser(const TUtf8Text& DialogCaption, const TUtf8Text& DialogMessage, int32_t DialogType,
                     const int32_t* Buttons, int32_t ButtonCount, int32_t DefaultIndex, int32_t EscapeResult);
  // Always the library's prompt form, with its top-left corner at X, Y.
  int32_t PromptUserAtXY(const TUtf8Text& DialogCaption, const TUtf8Text& DialogMessage, int32_t DialogType,
                         const int32_t* Buttons, int32_t ButtonCount, int32_t DefaultIndex, int32_t EscapeResult,
                         int32_t X, int32_t Y);

  virtual void ReleaseCapture() {}
  // A widget to parent dialogs on, or null.
  virtual TWidgetHandle GetDesktopWidget() { return nullptr; }
  // The application's visible top-level window holding the keyboard focus, or null.
  virtual TWidgetHandle GetActiveWindow() { return nullptr; }
  // "&&" -> "&", the first single "&" -> "_", later single "&" removed.
  virtual std::string Ampersands2Underscore(const std::string& s);

 protected:
  // Asks the event loop to call RunQueuedCalls as soon as it regains
  // control. Without it the calls run when the library's loops next turn.
  virtual void ScheduleQueuedCalls() {}
  void RunQueuedCalls();

 private:
  std::vector<std::function<void()>> FQueuedCalls;
  unsigned FThemeGeneration = 0;
};

extern TWidgetSet* WidgetSet;

// The layer a program is linked with makes its widgetset here; the library's
// start-up binds it as WidgetSet.
std::unique_ptr<TWidgetSet> CreateWidgetSet();

using TPromptDialogFunction = int32_t (*)(const TUtf8Text& DialogCaption, const TUtf8Text& DialogMessage,
                                          int32_t DialogType, const int32_t* Buttons, int32_t ButtonCount,
                                          int32_t DefaultIndex, int32_t EscapeResult, bool UseDefaultPos, int32_t X,
                                          int32_t Y);
extern TPromptDialogFunction PromptDialogFunction;

// Module-level forwarding to the active toolkit layer.
int32_t PromptUser(const TUtf8Text& DialogMessage, int32_t DialogType, const int32_t* Buttons, int32_t ButtonCount,
                   int32_t DefaultIndex, int32_t EscapeResult);
int32_t PromptUser(const TUtf8Text& DialogCaption, const TUtf8Text& DialogMessage, int32_t DialogType,
                   const int32_t* Buttons, int32_t ButtonCount, int32_t DefaultIndex, int32_t EscapeResult);
int32_t PromptUser(const TUtf8Text& DialogMessage, int32_t DialogType, const std::vector<int32_t>& Buttons,
                   int32_t DefaultIndex, int32_t EscapeResult);
int32_t PromptUser(const TUtf8Text& DialogCaption, const TUtf8Text& DialogMessage, int32_t DialogType,
                   const std::vector<int32_t>& Buttons, int32_t DefaultIndex, int32_t EscapeResult);
int32_t PromptUserAtXY(const TUtf8Text& DialogMessage, int32_t DialogType, const int32_t* Buttons, int32_t ButtonCount,
                       int32_t DefaultIndex, int32_t EscapeResult, int32_t X, int32_t Y);
int32_t PromptUserAtXY(const TUtf8Text& DialogCaption, const TUtf8Text& DialogMessage, int32_t DialogType,
                       const int32_t* Buttons, int32_t ButtonCount, int32_t DefaultIndex, int32_t EscapeResult,
                       int32_t X, int32_t Y);
int32_t PromptUserAtXY(const TUtf8Text& DialogMessage, int32_t DialogType, const std::vector<int32_t>& Buttons,
                       int32_t DefaultIndex, int32_t EscapeResult, int32_t X, int32_t Y);
int32_t PromptUserAtXY(const TUtf8Text& DialogCaption, const TUtf8Text& DialogMessage, int32_t DialogType,
                       const std::vector<int32_t>& Buttons, int32_t DefaultIndex, int32_t EscapeResult, int32_t X,
                       int32_t Y);
