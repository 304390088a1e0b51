// Translatable resource strings: a name, a default and a current value.
#pragma once
#include <functional>
#include <optional>
#include <string>

class TResourceString {
 public:
  TResourceString(const char* name, const char* defaultValue);
  TResourceString(const TResourceString&) = delete;
  TResourceString& operator=(const TResourceString&) = delete;

  const std::string& Name() const { return FName; }
  // "lclstrconsts." followed by the lower-case name.
  std::string Key() const;
  const std::string& Default() const { return FDefault; }
  const std::string& Value() const { return FCurrent; }
  void SetValue(const std::string& v) { FCurrent = v; }
  void Reset() { FCurrent = FDefault; }
  operator const std::string&() const { return FCurrent; }

 private:
  std::string FName;
  std::string FDefault;
  std::string FCurrent;
};

// Replaces the current value of every resource string whose key the
// translator knows; the others keep their value.
using TTranslator = std::function<std::optional<std::string>(const std::string& key)>;
void TranslateResourceStrings(const TTranslator& translator);
