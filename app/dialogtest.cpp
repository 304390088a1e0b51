// Start-up of the message dialog test tool.
#include <sysexits.h>

#include <clocale>
#include <cstdio>

#include "app/commandline.h"
#include "app/dialogtestform.h"
#include "app/fatalexits.h"
#include "lcl/components/application.h"
#include "lcl/components/initialization.h"
#include "lcl/support/ownedhandle.h"
#include "lcl/text/translations.h"

int main(int argc, char** argv) {
  // The user's locale before the options are read: GLib writes --help in
  // its charset (with "…" where UTF-8 allows), whichever toolkit sets the
  // locale itself later.
  std::setlocale(LC_ALL, "");
  // Started by the dialogtest command for one toolkit, the program speaks
  // and titles its windows as that command, not as its own file.
  if (argc > 0 && argv[0] && *argv[0]) g_set_prgname(TGCharPtr(g_path_get_basename(argv[0])).get());
  const TLibraryInitialization library({RegisterDialogTestDesign});
  InstallFatalExits(Application->ExeBaseName());
  // One name on every window, wherever the program was started from.
  Application->Title = AppTitle;
  // Before any form exists: forms take their captions from the resource
  // strings as they are built.
  LoadTranslations();
  RequireDerivedFormResource = true;
  TCommandLine options;
  try {
    options = ParseCommandLine(argc, argv);
  } catch (const ECommandLineError& e) {
    std::fprintf(stderr, "%s: %s\n", Application->ExeBaseName().c_str(), e.what());
    return EX_USAGE;
  } catch (const ETextFileError& e) {
    std::fprintf(stderr, "%s: %s\n", Application->ExeBaseName().c_str(), e.what());
    return EX_NOINPUT;
  }
  Application->Initialize();
  return RunCommandLine(options);
}
