// Start-up of the message dialog test tool.
#include <cstdio>
#include <exception>

#include "app/dialogtestform.h"
#include "lcl/application.h"

int main() {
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
