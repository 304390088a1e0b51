// The GTK 4 toolkit layer: the library's active TWidgetSet, with GTK 4's
// message dialog as its prompt.
#pragma once
#include <gtk/gtk.h>

#include <string>

#include "lcl/interfaces/gtk-shared/gtksettingswatch.h"
#include "lcl/interfaces/gtk4/gtk4wscontrols.h"
#include "lcl/port/interfacebase.h"

class TGtk4WidgetSet : public TWidgetSet {
 public:
  TGtk4WidgetSet() = default;
  ~TGtk4WidgetSet() override;
  TGtk4WidgetSet(const TGtk4WidgetSet&) = delete;
  TGtk4WidgetSet& operator=(const TGtk4WidgetSet&) = delete;

  bool AppInitToolkit() override;
  const char* AppDisplayName() override;
  // Watches for the loss of the display.
  void AppInit() override;
  // The main context's loop: GTK 4 has no loop of its own to run.
  void AppHandleMessage() override;
  void AppProcessMessages() override;
  // GTK 4 takes no options of its own: --display, as the other toolkits
  // take it, names the X display to open.
  GOptionGroup* ToolkitOptionGroup() override;
  TDisplayKinds DisplayKinds() override { return TDisplayKinds::X11OrWayland; }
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
  void ClipboardSetText(const TUtf8Text& text) override;
  std::unique_ptr<TWSWindowCapture> StartWindowCapture(TWindowCapturedEvent captured) override;

  // The prompt as GTK 4's GtkMessageDialog, answered asynchronously.
  std::unique_ptr<TWSPrompt> ShowPrompt(const TPromptRequest& request, const TPromptEvents& events) override;

  TWidgetHandle GetActiveWindow() override;
  // A window never shown, made at the first call: the parent of dialogs
  // shown while no window of the program is active.
  TWidgetHandle GetDesktopWidget() override;

 protected:
  // A high-priority idle of GLib's main loop: before the events waiting.
  void ScheduleQueuedCalls() override;

 private:
  unsigned FQueuedCallsSource = 0;
  GtkWindow* FDesktopWidget = nullptr;
  TSettingsWatch FThemeWatch{[this] { ThemeChanged(); }};
  TGtk4WSControl FControl;
  TGtk4WSButton FButton;
  TGtk4WSLabel FLabel;
  TGtk4WSEdit FEdit;
  TGtk4WSGroupBox FGroupBox;
  TGtk4WSItemGroup FItemGroup;
  TGtk4WSImage FImage;
  TGtk4WSCustomControl FCustomControl;
  TGtk4WSForm FForm;
};
