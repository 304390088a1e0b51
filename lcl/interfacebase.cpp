#include "lcl/interfacebase.h"

#include "lcl/accelerators.h"

// The GTK+ 2 layer installs itself here when its module starts.
TWidgetSet* WidgetSet = nullptr;
TPromptDialogFunction PromptDialogFunction = nullptr;

int32_t TWidgetSet::PromptUser(const TUtf8Text& DialogCaption, const TUtf8Text& DialogMessage,
                               int32_t DialogType, const int32_t* Buttons, int32_t ButtonCount,
                               int32_t DefaultIndex, int32_t EscapeResult) {
  if (!PromptDialogFunction) return 0;
  return PromptDialogFunction(DialogCaption, DialogMessage, DialogType, Buttons, ButtonCount, DefaultIndex,
                              EscapeResult, true, 0, 0);
}

int32_t TWidgetSet::PromptUserAtXY(const TUtf8Text& DialogCaption, const TUtf8Text& DialogMessage,
                                   int32_t DialogType, const int32_t* Buttons, int32_t ButtonCount,
                                   int32_t DefaultIndex, int32_t EscapeResult, int32_t X, int32_t Y) {
  if (!PromptDialogFunction) return 0;
  return PromptDialogFunction(DialogCaption, DialogMessage, DialogType, Buttons, ButtonCount, DefaultIndex,
                              EscapeResult, false, X, Y);
}

std::string TWidgetSet::Ampersands2Underscore(const std::string& s) { return ReplaceAccelerators(s, "_"); }

int32_t PromptUser(const TUtf8Text& DialogMessage, int32_t DialogType, const int32_t* Buttons,
                   int32_t ButtonCount, int32_t DefaultIndex, int32_t EscapeResult) {
  return WidgetSet->PromptUser("", DialogMessage, DialogType, Buttons, ButtonCount, DefaultIndex, EscapeResult);
}

int32_t PromptUser(const TUtf8Text& DialogCaption, const TUtf8Text& DialogMessage, int32_t DialogType,
                   const int32_t* Buttons, int32_t ButtonCount, int32_t DefaultIndex, int32_t EscapeResult) {
  return WidgetSet->PromptUser(DialogCaption, DialogMessage, DialogType, Buttons, ButtonCount, DefaultIndex,
                               EscapeResult);
}

int32_t PromptUser(const TUtf8Text& DialogMessage, int32_t DialogType, const std::vector<int32_t>& Buttons,
                   int32_t DefaultIndex, int32_t EscapeResult) {
  return PromptUser(DialogMessage, DialogType, Buttons.data(), static_cast<int32_t>(Buttons.size()), DefaultIndex,
                    EscapeResult);
}

int32_t PromptUser(const TUtf8Text& DialogCaption, const TUtf8Text& DialogMessage, int32_t DialogType,
                   const std::vector<int32_t>& Buttons, int32_t DefaultIndex, int32_t EscapeResult) {
  return PromptUser(DialogCaption, DialogMessage, DialogType, Buttons.data(), static_cast<int32_t>(Buttons.size()),
                    DefaultIndex, EscapeResult);
}

int32_t PromptUserAtXY(const TUtf8Text& DialogMessage, int32_t DialogType, const int32_t* Buttons,
                       int32_t ButtonCount, int32_t DefaultIndex, int32_t EscapeResult, int32_t X, int32_t Y) {
  return WidgetSet->PromptUserAtXY("", DialogMessage, DialogType, Buttons, ButtonCount, DefaultIndex, EscapeResult,
                                   X, Y);
}

int32_t PromptUserAtXY(const TUtf8Text& DialogCaption, const TUtf8Text& DialogMessage, int32_t DialogType,
                       const int32_t* Buttons, int32_t ButtonCount, int32_t DefaultIndex, int32_t EscapeResult,
                       int32_t X, int32_t Y) {
  return WidgetSet->PromptUserAtXY(DialogCaption, DialogMessage, DialogType, Buttons, ButtonCount, DefaultIndex,
                                   EscapeResult, X, Y);
}

int32_t PromptUserAtXY(const TUtf8Text& DialogMessage, int32_t DialogType, const std::vector<int32_t>& Buttons,
                       int32_t DefaultIndex, int32_t EscapeResult, int32_t X, int32_t Y) {
  return PromptUserAtXY(DialogMessage, DialogType, Buttons.data(), static_cast<int32_t>(Buttons.size()),
                        DefaultIndex, EscapeResult, X, Y);
}

int32_t PromptUserAtXY(const TUtf8Text& DialogCaption, const TUtf8Text& DialogMessage, int32_t DialogType,
                       const std::vector<int32_t>& Buttons, int32_t DefaultIndex, int32_t EscapeResult, int32_t X,
                       int32_t Y) {
  return PromptUserAtXY(DialogCaption, DialogMessage, DialogType, Buttons.data(),
                        static_cast<int32_t>(Buttons.size()), DefaultIndex, EscapeResult, X, Y);
}
