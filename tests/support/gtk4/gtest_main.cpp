// Test entry point: GTK 4 is initialised on the test X server before any test runs.
#include <gtest/gtest.h>
#include <gtk/gtk.h>
// Xlib's macros (None, Bool) come after the headers that use those names.
#include <X11/extensions/XTest.h>
#include <gdk/x11/gdkx.h>

#include <cstdio>

#include "app/dialogtestform.h"
#include "lcl/components/initialization.h"
#include "support/park_pointer.h"

namespace {

// The input of these tests is real (XTEST): a test that presses a button or
// a key without letting go, such as one whose handler frees the window, would
// leave it held on the shared display for every program started after it.
// Each test ends with the pointer's buttons and the keyboard's keys up.
class TReleaseHeldInput : public testing::EmptyTestEventListener {
  void OnTestEnd(const testing::TestInfo&) override {
    Display* display = gdk_x11_display_get_xdisplay(gdk_display_get_default());
    Window root = 0, child = 0;
    int rx = 0, ry = 0, wx = 0, wy = 0;
    unsigned int mask = 0;
    XQueryPointer(display, DefaultRootWindow(display), &root, &child, &rx, &ry, &wx, &wy, &mask);
    for (unsigned int button = 1; button <= 5; ++button)
      if (mask & (Button1Mask << (button - 1))) XTestFakeButtonEvent(display, button, False, CurrentTime);
    char keys[32] = {};
    XQueryKeymap(display, keys);
    for (int code = 8; code < 256; ++code)
      if (keys[code / 8] & (1 << (code % 8))) XTestFakeKeyEvent(display, code, False, CurrentTime);
    XSync(display, False);
  }
};

}  // namespace

int main(int argc, char** argv) {
  const TLibraryInitialization library({RegisterDialogTestDesign});
  testing::InitGoogleTest(&argc, argv);
  if (!gtk_init_check()) {
    std::fprintf(stderr, "no X display: run the tests through ./test\n");
    return 1;
  }
  ParkPointer();
  testing::UnitTest::GetInstance()->listeners().Append(new TReleaseHeldInput);  // gtest owns its listeners
  return RUN_ALL_TESTS();
}
