// Test entry point: the library starts its Qt layer on the test X server
// before any test runs.
#include <gtest/gtest.h>

#include <cstdio>

#include "app/dialogtestform.h"
#include "lcl/components/initialization.h"
#include "lcl/port/interfacebase.h"
#include "support/park_pointer.h"

int main(int argc, char** argv) {
  const TLibraryInitialization library({RegisterDialogTestDesign});
  testing::InitGoogleTest(&argc, argv);
  if (!WidgetSet->AppInitToolkit()) {
    std::fprintf(stderr, "no display: run the tests through ./test\n");
    return 1;
  }
  ParkPointer();
  return RUN_ALL_TESTS();
}
