/*
 * Hands valid text back as it is; otherwise copies GLib's repaired buffer into a string before
 * that buffer is freed.
 */
#include "lcl/utf8text.h"

#include <glib.h>

#include <memory>

std::string ValidUtf8(const std::string& s) {
  if (g_utf8_validate(s.data(), static_cast<gssize>(s.size()), nullptr)) return s;
  std::unique_ptr<gchar, decltype(&g_free)> valid(g_utf8_make_valid(s.data(), static_cast<gssize>(s.size())),
                                                  &g_free);
  return valid.get();
}
