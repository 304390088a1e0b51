// Translations of the resource strings, read at start-up from compiled
// gettext message catalogues (<dir>/<language>/LC_MESSAGES/dialogtest.mo).
// Each entry's context is the resource string's key, its original the
// default value and its translation the new current value.
#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "lcl/support/sysutils.h"
#include "lcl/text/utf8text.h"

// Gettext domain of the program's catalogues.
constexpr const char* TRANSLATION_DOMAIN = "dialogtest";

// A catalogue file larger than this is not read: ours are a few kilobytes,
// and a file of any size would be read into memory whole.
constexpr size_t MAX_CATALOGUE_SIZE = 4 * 1024 * 1024;

// The bytes are not a compiled message catalogue.
class ECatalogueError : public Exception {
 public:
  using Exception::Exception;
};

// One compiled catalogue, read completely and checked when it is made.
class TMessageCatalogue {
 public:
  // Throws ECatalogueError for anything but a well-formed catalogue.
  explicit TMessageCatalogue(std::string_view bytes);
  // Reads the file; throws ECatalogueError when it is not a regular file of
  // at most MAX_CATALOGUE_SIZE bytes, cannot be read or cannot be parsed.
  static TMessageCatalogue FromFile(const std::string& path);

  // The translation of the entry whose context is `key`, as valid UTF-8;
  // nothing when the catalogue has no such entry or leaves it untranslated
  // (empty, or not decodable from the catalogue's charset).
  std::optional<TUtf8Text> Lookup(const std::string& key) const;

 private:
  std::unordered_map<std::string, TUtf8Text> FByKey;
};

// The languages the user asks for, most wanted first, with the usual
// fallbacks ("de_AT.UTF-8", "de_AT", "de.UTF-8", "de"), taken from LANGUAGE,
// LC_ALL, LC_MESSAGES and LANG. "C" and "POSIX" stand for the built-in texts
// and are left out; English ("en", "en_GB"...) is the built-in texts' own
// language and ends the list.
std::vector<std::string> TranslationLanguages();
// The same, with the variables read through `lookup`, so the answer can be
// worked out without touching the process environment (which other threads
// read).
using TEnvironmentLookup = std::function<std::optional<std::string>(const char* name)>;
std::vector<std::string> TranslationLanguages(const TEnvironmentLookup& lookup);

// Where catalogues are looked for: beside the program (the build tree), then
// under the installation prefix.
std::vector<std::string> CatalogueDirs();

// Applies the catalogue of the first language that has one in any of `dirs`
// to the resource strings and answers that language. Answers "" and leaves
// the strings as they are when none has one or that one cannot be used; each
// of these cases writes one debug line. Never throws for a bad catalogue.
// An applied catalogue's directory is bound to the program's gettext domain.
std::string LoadTranslations(const std::vector<std::string>& languages, const std::vector<std::string>& dirs);

// Start-up: the user's languages from the environment, the usual directories;
// the program's gettext domain becomes the default one. Must come before the
// toolkit's first translated text.
void LoadTranslations();
