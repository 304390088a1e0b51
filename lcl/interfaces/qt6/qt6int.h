// The Qt 6 toolkit layer: the library's active TWidgetSet, with Qt's
// message box as its prompt.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "lcl/interfaces/qt6/qt6wscontrols.h"
#include "lcl/port/interfacebase.h"

// Connects the library's toolkit interface to Qt 6: one object owns the QApplication and an object
// for each kind of control. The library fetches such an object through a WS accessor, and it then
// works on the QWidget behind a TWidgetHandle. The QApplication must exist before the first widget
// is made; the shared event filters for shortcuts and focus are parented to it and die with it.
class QApplication;
class QObject;
class QTranslator;

class TQtWidgetSet : public TWidgetSet {
 public:
  TQtWidgetSet();
  // Only declared here: the unique_ptr members point to incomplete types, which can be deleted
  // only where their definitions are included.
  ~TQtWidgetSet() override;
  TQtWidgetSet(const TQtWidgetSet&) = delete;
  TQtWidgetSet& operator=(const TQtWidgetSet&) = delete;

  bool AppInitToolkit() override;
  const char* AppDisplayName() override;
  void AppHandleMessage() override;
  void AppProcessMessages() override;
  void AppShowErrorMessage(const TUtf8Text& title, const TUtf8Text& message) override;
  void AppTerminate() override;
  GOptionGroup* ToolkitOptionGroup() override;
  TDisplayKinds DisplayKinds() override;
  void WakeMainLoop() override;
  void QueueAccessibleAction(std::function<void()> call) override;
  std::unique_ptr<TWSTimer> StartTimer(unsigned intervalMs, std::function<void()> tick) override;

  // These accessors return references to members, so none may be kept beyond the widget set's
  // life.
  TWSControl& WSControl() override { return FControl; }
  TWSButton& WSButton() override { return FButton; }
  TWSLabel& WSLabel() override { return FLabel; }
  TWSEdit& WSEdit() override { return FEdit; }
  TWSGroupBox& WSGroupBox() override { return FGroupBox; }
  TWSItemGroup& WSItemGroup() override { return FItemGroup; }
  TWSImage& WSImage() override { return FImage; }
  TWSCustomControl& WSCustomControl() override { return FCustomControl; }
  TWSForm& WSForm() override { return FForm; }

  bool GetThemeColor(TThemeColor color, TColor& rgb) override;
  PangoFontDescription* NewDefaultFontDescription() override;
  int ScreenPixelsPerInch() override;
  bool GetWorkArea(TRect& area) override;
  void ClipboardSetText(const TUtf8Text& text) override;
  std::unique_ptr<TWSWindowCapture> StartWindowCapture(TWindowCapturedEvent captured) override;

  // The prompt as Qt's message box, application-modal.
  std::unique_ptr<TWSPrompt> ShowPrompt(const TPromptRequest& request, const TPromptEvents& events) override;

  void ReleaseCapture() override;
  TWidgetHandle GetActiveWindow() override;

 protected:
  void ScheduleQueuedCalls() override;

 private:
  void LoadQtTranslations();

  // Qt keeps the command line it was given for the whole run.
  std::vector<std::string> FArguments;
  std::vector<char*> FArgv;
  // A member because QApplication takes argc by reference and needs it, like argv, valid for its
  // whole life.
  int FArgc = 0;
  // Members are destroyed in reverse order: the receiver and translator go before the application,
  // and the application before its argument storage.
  std::unique_ptr<QApplication> FApplication;
  std::unique_ptr<QTranslator> FTranslator;
  std::unique_ptr<class TQueuedCallsReceiver> FQueuedCalls;
  TQtWSControl FControl;
  TQtWSButton FButton;
  TQtWSLabel FLabel;
  TQtWSEdit FEdit;
  TQtWSGroupBox FGroupBox;
  TQtWSItemGroup FItemGroup;
  TQtWSImage FImage;
  TQtWSCustomControl FCustomControl;
  TQtWSForm FForm;
};
