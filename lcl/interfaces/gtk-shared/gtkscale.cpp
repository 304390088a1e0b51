#include "lcl/interfaces/gtk-shared/gtkscale.h"

#include <glib.h>

#include <cstdlib>
#include <string>

#include "lcl/components/screen.h"

void KeepWindowScaleUsable() {
  const char* value = g_getenv("GDK_SCALE");
  if (!value) return;
  // GDK's own reading of the value; 0 (no number) it takes as 1 itself.
  const long asked = std::atol(value);
  if (asked == 0) return;
  const double usable = UsableWindowScale(static_cast<double>(asked));
  if (usable == static_cast<double>(asked)) return;
  g_setenv("GDK_SCALE", std::to_string(static_cast<long>(usable)).c_str(), TRUE);
}
