// Text the toolkit can display: GTK and Pango expect valid UTF-8 and
// complain (or drop the text) otherwise.
#pragma once
#include <string>

// The text unchanged when it is valid UTF-8; otherwise every invalid byte
// sequence (and any NUL byte) becomes U+FFFD.
std::string ValidUtf8(const std::string& s);
