// Translatable resource strings: a name, a default and a current value.
#pragma once
#include <functional>
#include <optional>
#include <string>

#include "lcl/text/utf8text.h"

// The key of a resource string that is not one of the library's own
// ("lclstrconsts." keys), such as a text of a stored form design.
struct TResourceKey {
  std::string Key;
};

class TResourceString {
 public:
  TResourceString(const char* name, const char* defaultValue);
  // Named by its key.
  TResourceString(TResourceKey key, const char* defaultValue);
  TResourceString(const TResourceString&) = delete;
  TResourceString& operator=(const TResourceString&) = delete;

  const std::string& Name() const { return FName; }
  // "lclstrconsts." followed by the lower-case name, or the key it was
  // made with.
  const std::string& Key() const { return FKey; }
  const TUtf8Text& Default() const { return FDefault; }
  const TUtf8Text& Value() const { return FCurrent; }
  void SetValue(const TUtf8Text& v) { FCurrent = v; }
  void Reset() { FCurrent = FDefault; }
  operator const TUtf8Text&() const { return FCurrent; }

 private:
  std::string FName;
  std::string FKey;
  TUtf8Text FDefault;
  TUtf8Text FCurrent;
};

// Replaces the current value of every resource string whose key the
// translator knows; the others keep their value.
using TTranslator = std::function<std::optional<TUtf8Text>(const std::string& key)>;
void TranslateResourceStrings(const TTranslator& translator);
