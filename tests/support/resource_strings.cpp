/*
 * Puts captions back by collecting the key and default of each standard button, other button and
 * dialog type, skipping null captions, and then translating with that table. For a key outside the
 * table the lookup answers nullopt.
 */
#include "support/resource_strings.h"

#include <map>
#include <string>

#include "lcl/dialogsupport/dialogvocabulary.h"

void ResetResourceStrings() {
  std::map<std::string, std::string> defaults;
  const auto remember = [&](const TResourceString* s) {
    if (s) defaults[s->Key()] = s->Default();
  };
  for (const TStandardButton& b : StandardButtons) remember(b.Caption);
  for (const TOtherButtonId& b : OtherButtonIds) remember(b.Caption);
  for (const TDialogTypeInfo& t : DialogTypes) remember(t.Caption);
  TranslateResourceStrings([&](const std::string& key) -> std::optional<std::string> {
    const auto found = defaults.find(key);
    if (found == defaults.end()) return std::nullopt;
    return found->second;
  });
}
