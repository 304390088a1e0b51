// Text the toolkit can display: GTK and Pango expect valid UTF-8 and
// complain (or drop the text) otherwise.
#pragma once
#include <cstddef>
#include <iosfwd>
#include <string>

// The text unchanged when it is valid UTF-8; otherwise every invalid byte
// sequence (and any NUL byte) becomes U+FFFD.
std::string ValidUtf8(std::string s);

// Text known to be valid UTF-8. Text from outside (arguments, files,
// catalogues, a caller of the library) is repaired once, where it becomes
// one of these; whatever carries it on is trusted by the layers below.
class TUtf8Text {
 public:
  TUtf8Text() = default;
  TUtf8Text(std::string text) : FText(ValidUtf8(std::move(text))) {}  // repairs on the way in
  TUtf8Text(const char* text) : TUtf8Text(std::string(text ? text : "")) {}

  const std::string& str() const { return FText; }
  operator const std::string&() const { return FText; }
  const char* c_str() const { return FText.c_str(); }
  const char* data() const { return FText.data(); }
  size_t size() const { return FText.size(); }
  bool empty() const { return FText.empty(); }
  bool operator==(const TUtf8Text&) const = default;

 private:
  std::string FText;
};

std::ostream& operator<<(std::ostream& out, const TUtf8Text& text);
