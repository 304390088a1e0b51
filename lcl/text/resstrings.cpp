// The registry of translatable resource strings.
#include "lcl/text/resstrings.h"

#include <glib.h>

#include <utility>
#include <vector>

namespace {

// Resource strings are global objects in many modules; a function-local
// registry exists before the first of them registers, whatever the order in
// which the modules initialise.
std::vector<TResourceString*>& Registry() {
  static std::vector<TResourceString*> registry;
  return registry;
}

std::string AsciiLower(const std::string& s) {
  std::string out = s;
  for (char& c : out) c = g_ascii_tolower(c);
  return out;
}

}  // namespace

TResourceString::TResourceString(const char* name, const char* defaultValue)
    : FName(name), FKey("lclstrconsts." + AsciiLower(name)), FDefault(defaultValue), FCurrent(defaultValue) {
  Registry().push_back(this);
}

TResourceString::TResourceString(TResourceKey key, const char* defaultValue)
    : FName(key.Key), FKey(std::move(key.Key)), FDefault(defaultValue), FCurrent(defaultValue) {
  Registry().push_back(this);
}

void TranslateResourceStrings(const TTranslator& translator) {
  for (TResourceString* s : Registry()) {
    if (std::optional<TUtf8Text> value = translator(s->Key())) s->SetValue(*value);
  }
}
