/*
 * Resolves ampersands in one left-to-right pass, looking one byte ahead.
 */
#include "lcl/text/accelerators.h"

std::string ReplaceAccelerators(const std::string& caption, const std::string& firstMark) {
  std::string out;
  out.reserve(caption.size());
  bool marked = false;
  for (size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] != '&') {
      out += caption[i];
    } else if (i + 1 < caption.size() && caption[i + 1] == '&') {
      out += '&';
      // Steps over the pair's second ampersand, so "&&&F" gives "&", firstMark, "F".
      ++i;
    } else if (!marked) {
      out += firstMark;
      marked = true;
    }
  }
  return out;
}
