// Test entry point: GTK is initialised on the test X server before any test runs.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <cstdio>

#include "app/dialogtestform.h"
#include "lcl/components/initialization.h"
#include "support/park_pointer.h"

int main(int argc, char** argv) {
  const TLibraryInitialization library({RegisterDialogTestDesign});
  testing::InitGoogleTest(&argc, argv);
  if (!gtk_init_check(&argc, &argv)) {
    std::fprintf(stderr, "no X display: run the tests through ./test\n");
    return 1;
  }
  ParkPointer();
  return RUN_ALL_TESTS();
}
