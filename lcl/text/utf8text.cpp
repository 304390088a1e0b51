/*
 * Checks a string over its full length, so an embedded NUL fails too, and builds a repaired copy
 * only on failure.
 */
#include "lcl/text/utf8text.h"

#include <glib.h>

#include <ostream>

#include "lcl/support/ownedhandle.h"

std::string ValidUtf8(std::string s) {
  if (g_utf8_validate(s.data(), static_cast<gssize>(s.size()), nullptr)) return s;
  const TGCharPtr valid(g_utf8_make_valid(s.data(), static_cast<gssize>(s.size())));
  return valid.get();
}

std::ostream& operator<<(std::ostream& out, const TUtf8Text& text) { return out << text.str(); }
