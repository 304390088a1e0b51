/*
 * Builds the library's run-wide state step by step and takes it apart again, with ownership in the
 * two members while the globals WidgetSet and Application are plain aliases to the same objects.
 */
#include "lcl/initialization.h"

#include "lcl/application.h"
#include "lcl/canvas.h"
#include "lcl/customdrawn_common.h"
#include "lcl/debuglog.h"
#include "lcl/formdesigns.h"
#include "lcl/interfacebase.h"
#include "lcl/promptdialog.h"
#include "lcl/targetimages.h"

TLibraryInitialization::TLibraryInitialization(std::initializer_list<TRegistration> registrations) {
  SendDiagnosticsToStderr();  // only while no thread runs
  StartFontConfiguration();
  FWidgetSet = CreateWidgetSet();
  WidgetSet = FWidgetSet.get();
  // Toolkit layers without a prompt of their own show the library's form.
  PromptDialogFunction = ShowPromptDialog;
  RegisterDrawer(TCDDrawer::Create<TCDDrawerCommon>(), dsCommon);
  FApplication = std::make_unique<TApplication>();
  Application = FApplication.get();
  for (TRegistration registration : registrations) registration();
}

TLibraryInitialization::~TLibraryInitialization() {
  // The global is cleared only afterwards, so code run by the application's destructor still finds
  // Application and WidgetSet.
  FApplication.reset();
  Application = nullptr;
  UnregisterAllDrawers();
  UnregisterAllFormDesigns();
  PromptDialogFunction = nullptr;
  ReleaseTargetImages();
  // The layer is told to let go while WidgetSet still points at it.
  FWidgetSet->AppTerminate();
  WidgetSet = nullptr;
  FWidgetSet.reset();
}
