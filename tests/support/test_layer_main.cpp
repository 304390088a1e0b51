// Entry point of the library's own unit tests: the program is linked with
// the test layer instead of a toolkit, so no display is opened or needed.
#include <gtest/gtest.h>

#include "lcl/components/application.h"
#include "lcl/components/initialization.h"
#include "lcl/port/interfacebase.h"
#include "support/test_widgetset.h"

std::unique_ptr<TWidgetSet> CreateWidgetSet() { return std::make_unique<TTestWidgetSet>(); }

int main(int argc, char** argv) {
  const TLibraryInitialization library;
  testing::InitGoogleTest(&argc, argv);
  Application->Initialize();
  return RUN_ALL_TESTS();
}
