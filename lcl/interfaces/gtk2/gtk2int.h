// The GTK+ 2 toolkit layer: the library's active TWidgetSet, with the native
// message dialog as its prompt.
#pragma once
#include <gtk/gtk.h>

#include <string>

#include "lcl/interfacebase.h"

// Response ids of the buttons GTK+ has no response of its own for. ALL and
// YESTOALL reuse the numbers of GTK_RESPONSE_APPLY and GTK_RESPONSE_ACCEPT.
constexpr gint GTK_RESPONSE_LCL_ALL = -10;
constexpr gint GTK_RESPONSE_LCL_YESTOALL = -3;
constexpr gint GTK_RESPONSE_LCL_RETRY = -12;
constexpr gint GTK_RESPONSE_LCL_IGNORE = -13;
constexpr gint GTK_RESPONSE_LCL_NOTOALL = -14;

// Object data key under which buttons (and the dialog, for a close request)
// carry the button identifier they stand for.
constexpr const char* MODAL_RESULT_KEY = "modal_result";

class TGtk2WidgetSet : public TWidgetSet {
 public:
  TGtk2WidgetSet() = default;
  ~TGtk2WidgetSet() override;
  TGtk2WidgetSet(const TGtk2WidgetSet&) = delete;
  TGtk2WidgetSet& operator=(const TGtk2WidgetSet&) = delete;

  // Creates the desktop widget when the window manager is KWin.
  void AppInit() override;

  // The prompt as a GtkMessageDialog, run modally; answers the identifier of
  // the pressed button or the escape answer.
  int32_t PromptUser(const std::string& DialogCaption, const std::string& DialogMessage, int32_t DialogType,
                     const int32_t* Buttons, int32_t ButtonCount, int32_t DefaultIndex,
                     int32_t EscapeResult) override;

  // Ends a pointer grab (the capture a pressed mouse button holds).
  void ReleaseCapture() override;
  // A hidden 1x1 top-level window, present only under KWin.
  GtkWidget* GetDesktopWidget() override { return FDesktopWidget; }
  GtkWidget* GetActiveWindow() override;

 protected:
  // Adds one button to the dialog; the label is a stock id or a caption.
  GtkWidget* CreateButton(GtkDialog* Dialog, const std::string& ALabel, gint AResponse);

 private:
  std::string ButtonLabel(int32_t AnID);
  void TagButtons(GtkDialog* Dialog, const int32_t* Buttons, int32_t ButtonCount, int32_t DefaultId,
                  int32_t* ADialogResult);

  GtkWidget* FDesktopWidget = nullptr;
};

// The layer's one instance, bound as WidgetSet by the library's start-up.
TGtk2WidgetSet& Gtk2WidgetSet();
void InstallGtk2WidgetSet();
void RemoveGtk2WidgetSet();

// Steps of the prompt.
gint ResponseID(int32_t AnID);
std::string TR(bool UseWidgetStr, const std::string& TranslatedStr, const std::string& WidgetStr);
gboolean PromptUserButtonClicked(GtkWidget* Widget, gpointer Data);
gboolean PromptUserBoxClosed(GtkWidget* Widget, GdkEvent* Event, gpointer Data);
GtkMessageType MessageTypeOfDialog(int32_t DialogType);
// Old toolkits parent the prompt on the active window as well.
bool UseActiveWindowAsTransientParent(guint Major, guint Minor);
bool IsKWinName(const std::string& WindowManagerName);
