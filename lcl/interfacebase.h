// The toolkit layer: the operations the library and the dialogs ask of the
// toolkit, with the active instance WidgetSet.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "lcl/toolkittypes.h"

class TWidgetSet {
 public:
  virtual ~TWidgetSet() = default;

  // Called once by the application object after the toolkit is initialised.
  virtual void AppInit() {}

  // Shows a prompt and answers the identifier of the chosen button, or
  // EscapeResult when the user dismisses it. Falls back to PromptDialogFunction.
  virtual int32_t PromptUser(const std::string& DialogCaption, const std::string& DialogMessage,
                             int32_t DialogType, const int32_t* Buttons, int32_t ButtonCount,
                             int32_t DefaultIndex, int32_t EscapeResult);
  virtual int32_t PromptUserAtXY(const std::string& DialogCaption, const std::string& DialogMessage,
                                 int32_t DialogType, const int32_t* Buttons, int32_t ButtonCount,
                                 int32_t DefaultIndex, int32_t EscapeResult, int32_t X, int32_t Y);

  virtual void ReleaseCapture() {}
  // A widget to parent dialogs on, or null.
  virtual GtkWidget* GetDesktopWidget() { return nullptr; }
  // The application's visible top-level window holding the keyboard focus, or null.
  virtual GtkWidget* GetActiveWindow() { return nullptr; }
  // "&&" -> "&", the first single "&" -> "_", later single "&" removed.
  virtual std::string Ampersands2Underscore(const std::string& s);
};

extern TWidgetSet* WidgetSet;

using TPromptDialogFunction = int32_t (*)(const std::string& DialogCaption, const std::string& DialogMessage,
                                          int32_t DialogType, const int32_t* Buttons, int32_t ButtonCount,
                                          int32_t DefaultIndex, int32_t EscapeResult, bool UseDefaultPos,
                                          int32_t X, int32_t Y);
extern TPromptDialogFunction PromptDialogFunction;

// Module-level forwarding to the active toolkit layer.
int32_t PromptUser(const std::string& DialogMessage, int32_t DialogType, const int32_t* Buttons,
                   int32_t ButtonCount, int32_t DefaultIndex, int32_t EscapeResult);
int32_t PromptUser(const std::string& DialogCaption, const std::string& DialogMessage, int32_t DialogType,
                   const int32_t* Buttons, int32_t ButtonCount, int32_t DefaultIndex, int32_t EscapeResult);
int32_t PromptUser(const std::string& DialogMessage, int32_t DialogType, const std::vector<int32_t>& Buttons,
                   int32_t DefaultIndex, int32_t EscapeResult);
int32_t PromptUser(const std::string& DialogCaption, const std::string& DialogMessage, int32_t DialogType,
                   const std::vector<int32_t>& Buttons, int32_t DefaultIndex, int32_t EscapeResult);
int32_t PromptUserAtXY(const std::string& DialogMessage, int32_t DialogType, const int32_t* Buttons,
                       int32_t ButtonCount, int32_t DefaultIndex, int32_t EscapeResult, int32_t X, int32_t Y);
int32_t PromptUserAtXY(const std::string& DialogCaption, const std::string& DialogMessage, int32_t DialogType,
                       const int32_t* Buttons, int32_t ButtonCount, int32_t DefaultIndex, int32_t EscapeResult,
                       int32_t X, int32_t Y);
int32_t PromptUserAtXY(const std::string& DialogMessage, int32_t DialogType, const std::vector<int32_t>& Buttons,
                       int32_t DefaultIndex, int32_t EscapeResult, int32_t X, int32_t Y);
int32_t PromptUserAtXY(const std::string& DialogCaption, const std::string& DialogMessage, int32_t DialogType,
                       const std::vector<int32_t>& Buttons, int32_t DefaultIndex, int32_t EscapeResult,
                       int32_t X, int32_t Y);
