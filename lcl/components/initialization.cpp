/*
 * Brings up the library's global pointers and registries in the constructor and takes them down in
 * the destructor. The toolkit layer is created before the application object and freed after it,
 * because forms still call it through WidgetSet while they are being destroyed.
 */
#include "lcl/components/initialization.h"

#include "lcl/components/application.h"
#include "lcl/components/formdesigns.h"
#include "lcl/customdrawn_common.h"
#include "lcl/dialogsupport/promptdialog.h"
#include "lcl/graphics/canvas.h"
#include "lcl/graphics/targetimages.h"
#include "lcl/port/interfacebase.h"
#include "lcl/support/debuglog.h"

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
  FApplication.reset();
  // Cleared only after the reset, so that form destructors still find Application and report to
  // it.
  Application = nullptr;
  UnregisterAllDrawers();
  UnregisterAllFormDesigns();
  PromptDialogFunction = nullptr;
  ReleaseTargetImages();
  FWidgetSet->AppTerminate();
  WidgetSet = nullptr;
  FWidgetSet.reset();
}
