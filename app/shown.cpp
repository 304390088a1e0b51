/*
 * Escapes bytes below 0x20 and the byte 0x7f in repaired text; UTF-8 bytes from 0x80 pass
 * unchanged.
 */
#include "app/shown.h"

#include <cstdio>

#include "lcl/text/utf8text.h"

std::string Shown(std::string_view raw) {
  std::string out;
  for (const char c : ValidUtf8(std::string(raw))) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0x20 && u != 0x7f) {
      out += c;
    } else {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\x%02X", u);
      out += escape;
    }
  }
  return out;
}
