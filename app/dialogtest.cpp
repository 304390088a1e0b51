// Start-up of the message dialog test tool.
#include <cstdio>
#include <exception>

#include "app/dialogtestform.h"
#include "lcl/application.h"
#include "lcl/translations.h"

int main() {
  // Before any form exists: forms take their captions from the resource
  // strings as they are built.
  LoadTranslations();
  RequireDerivedFormResource = true;
  Application->Initialize();
  try {
    Application->CreateForm(DialogTest);
  } catch (const std::exception& e) {
    Application->HandleException(e);
    return 1;
  }
  Application->Run();
  return 0;
}
