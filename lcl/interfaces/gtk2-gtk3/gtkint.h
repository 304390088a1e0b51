// The GTK toolkit layer (GTK+ 2 and GTK 3): the library's active TWidgetSet, with the native
// message dialog as its prompt.
#pragma once
#include <gtk/gtk.h>

#include <string>

#include "lcl/interfaces/gtk-shared/gtksettingswatch.h"
#include "lcl/interfaces/gtk2-gtk3/gtkwscontrols.h"
#include "lcl/port/interfacebase.h"

class TGtkWidgetSet : public TWidgetSet {
 public:
  TGtkWidgetSet() = default;
  ~TGtkWidgetSet() override;
  TGtkWidgetSet(const TGtkWidgetSet&) = delete;
  TGtkWidgetSet& operator=(const TGtkWidgetSet&) = delete;

  bool AppInitToolkit() override;
  const char* AppDisplayName() override;
  // Watches for the loss of the display.
  void AppInit() override;
  void AppHandleMessage() override;
  void AppProcessMessages() override;
  void AppShowErrorMessage(const TUtf8Text& title, const TUtf8Text& message) override;
  // Lets go of the window styles kept for the run.
  void AppTerminate() override;
  GOptionGroup* ToolkitOptionGroup() override;
  TDisplayKinds DisplayKinds() override;
  void WakeMainLoop() override;
  void QueueAccessibleAction(std::function<void()> call) override;
  std::unique_ptr<TWSTimer> StartTimer(unsigned intervalMs, std::function<void()> tick) override;

  TWSControl& WSControl() override { return FControl; }
  TWSButton& WSButton() override { return FButton; }
  TWSLabel& WSLabel() override { return FLabel; }
  TWSEdit& WSEdit() override { return FEdit; }
  TWSGroupBox& WSGroupBox() override { return FGroupBox; }
  TWSItemGroup& WSItemGroup() override { return FItemGroup; }
  TWSImage& WSImage() override { return FImage; }
  TWSCustomControl& WSCustomControl() override { return FCustomControl; }
  TWSForm& WSForm() override { return FForm; }

  // Follows the toolkit's settings from the first colour asked on.
  bool GetThemeColor(TThemeColor color, TColor& rgb) override;
  PangoFontDescription* NewDefaultFontDescription() override;
  int ScreenPixelsPerInch() override;
  bool GetWorkArea(TRect& area) override;
  const void* ScreenOfSurface(cairo_surface_t* target) override;
  void ClipboardSetText(const TUtf8Text& text) override;
  std::unique_ptr<TWSWindowCapture> StartWindowCapture(TWindowCapturedEvent captured) override;

  // The prompt as a modal GtkMessageDialog.
  std::unique_ptr<TWSPrompt> ShowPrompt(const TPromptRequest& Request, const TPromptEvents& Events) override;

  // Ends a pointer grab (the capture a pressed mouse button holds).
  void ReleaseCapture() override;
  // A hidden 1x1 top-level window, present only under KWin (asked for once,
  // at the first call).
  TWidgetHandle GetDesktopWidget() override;
  TWidgetHandle GetActiveWindow() override;

 protected:
  // A high-priority idle of GLib's main loop: before the events waiting.
  void ScheduleQueuedCalls() override;
  // Adds one button to the dialog; the label is a stock id or a caption.
  GtkWidget* CreateButton(GtkDialog* Dialog, const std::string& ALabel, gint AResponse);

 private:
  std::string ButtonLabel(const TPromptButton& Button);
  void TagButtons(GtkDialog* Dialog, const TPromptRequest& Request, TPromptEvents* Events);

  unsigned FQueuedCallsSource = 0;
  TSettingsWatch FThemeWatch{[this] { ThemeChanged(); }};
  GtkWidget* FDesktopWidget = nullptr;
  bool FDesktopWidgetChecked = false;
  TGtkWSControl FControl;
  TGtkWSButton FButton;
  TGtkWSLabel FLabel;
  TGtkWSEdit FEdit;
  TGtkWSGroupBox FGroupBox;
  TGtkWSItemGroup FItemGroup;
  TGtkWSImage FImage;
  TGtkWSCustomControl FCustomControl;
  TGtkWSForm FForm;
};
