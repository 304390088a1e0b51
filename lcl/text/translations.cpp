// Loading translations from compiled gettext catalogues. The catalogue is read
// here rather than through the C library's gettext: that one only translates
// when setlocale accepted the user's locale, and a machine may have no locale
// generated for a language it has a catalogue of.
#include "lcl/text/translations.h"

#include <glib.h>
#include <libintl.h>

#include <algorithm>
#include <cstdint>
#include <memory>

#include "lcl/support/boundedread.h"
#include "lcl/support/debuglog.h"
#include "lcl/support/ownedhandle.h"
#include "lcl/text/resstrings.h"
#include "lcl/text/utf8text.h"

#ifndef DT_INSTALL_LOCALEDIR
#define DT_INSTALL_LOCALEDIR "/usr/local/share/locale"
#endif
#ifndef DT_LOCALEDIR_FROM_PROGRAMDIR
#define DT_LOCALEDIR_FROM_PROGRAMDIR "../../share/locale"
#endif

namespace {

// The file layout of a compiled catalogue: a header of seven 32-bit words in
// the byte order of the machine that wrote it, then two tables of
// (length, offset) pairs for the original and the translated strings.
constexpr uint32_t MoMagic = 0x950412de;
constexpr uint32_t MoMagicSwapped = 0xde120495;
constexpr uint32_t MoMaxMajorRevision = 1;  // 1 only adds tables we do not need
constexpr size_t MoHeaderWords = 7;
constexpr size_t MoWordSize = 4;
constexpr size_t MoRevisionAt = 4, MoCountAt = 8, MoOriginalsAt = 12, MoTranslationsAt = 16;
constexpr size_t MoHashSizeAt = 20, MoHashAt = 24;
// Minor revision 1 adds system-dependent strings; their count is the
// header's tenth word.
constexpr size_t MoSysdepStringsAt = 36;
// The C library's gettext reads the same file after us and trusts it: it
// uses the hash table when it has more than two slots, probes it until it
// meets an empty slot, and compares the key with strcmp. A file it could not
// read safely is refused here.
constexpr uint32_t MoLeastUsedHashSize = 3;
constexpr char ContextSeparator = '\x04';

class TMoReader {
 public:
  explicit TMoReader(std::string_view bytes) : FBytes(bytes) {
    if (bytes.size() < MoHeaderWords * MoWordSize) throw ECatalogueError("shorter than a catalogue header");
    const uint32_t magic = Word(0);
    if (magic == MoMagicSwapped)
      FBigEndian = true;
    else if (magic != MoMagic)
      throw ECatalogueError("not a compiled message catalogue");
    if ((Word(MoRevisionAt) >> 16) > MoMaxMajorRevision) throw ECatalogueError("unknown catalogue revision");
    FCount = Word(MoCountAt);
    FOriginals = Word(MoOriginalsAt);
    FTranslations = Word(MoTranslationsAt);
    CheckTable(FOriginals);
    CheckTable(FTranslations);
    CheckNoSystemDependentStrings();
    CheckStringsEndInNul();
    CheckHashTable();
  }

  uint32_t Count() const { return FCount; }
  std::string_view Original(uint32_t i) const { return String(FOriginals, i); }
  std::string_view Translation(uint32_t i) const { return String(FTranslations, i); }

 private:
  uint32_t Word(uint64_t at) const {
    if (at + MoWordSize > FBytes.size()) throw ECatalogueError("table reaches past the end of the file");
    const auto* p = reinterpret_cast<const unsigned char*>(FBytes.data() + at);
    return FBigEndian ? (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3]
                      : (uint32_t(p[3]) << 24) | (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
  }

  void CheckTable(uint32_t at) const {
    if (uint64_t(at) + uint64_t(FCount) * 2 * MoWordSize > FBytes.size())
      throw ECatalogueError("table reaches past the end of the file");
  }

  void CheckNoSystemDependentStrings() const {
    if ((Word(MoRevisionAt) & 0xFFFF) != 0 && Word(MoSysdepStringsAt) != 0)
      throw ECatalogueError("system-dependent strings are not read");
  }

  void CheckStringsEndInNul() const {
    for (uint32_t i = 0; i < FCount; ++i)
      for (const uint32_t table : {FOriginals, FTranslations}) {
        const uint64_t entry = uint64_t(table) + uint64_t(i) * 2 * MoWordSize;
        const uint64_t end = uint64_t(Word(entry + MoWordSize)) + Word(entry);
        if (end >= FBytes.size() || FBytes[end] != '\0') throw ECatalogueError("string not terminated");
      }
  }

  // Every probe must end: in a table of prime size every step visits each
  // slot, so one empty slot ends every search; a filled slot must name an
  // entry of the tables.
  void CheckHashTable() const {
    const uint32_t size = Word(MoHashSizeAt);
    if (size < MoLeastUsedHashSize) return;
    const uint64_t at = Word(MoHashAt);
    if (at + uint64_t(size) * MoWordSize > FBytes.size())
      throw ECatalogueError("hash table reaches past the end of the file");
    if (!IsPrime(size)) throw ECatalogueError("hash table size is not prime");
    bool hasEmptySlot = false;
    for (uint32_t i = 0; i < size; ++i) {
      const uint32_t slot = Word(at + uint64_t(i) * MoWordSize);
      if (slot == 0)
        hasEmptySlot = true;
      else if (slot > FCount)
        throw ECatalogueError("hash table names no entry");
    }
    if (!hasEmptySlot) throw ECatalogueError("hash table has no empty slot");
  }

  static bool IsPrime(uint32_t n) {
    if (n < 2) return false;
    for (uint64_t d = 2; d * d <= n; ++d)
      if (n % d == 0) return false;
    return true;
  }

  std::string_view String(uint32_t table, uint32_t i) const {
    const uint64_t entry = uint64_t(table) + uint64_t(i) * 2 * MoWordSize;
    const uint32_t length = Word(entry);
    const uint32_t offset = Word(entry + MoWordSize);
    if (uint64_t(offset) + length > FBytes.size()) throw ECatalogueError("string reaches past the end of the file");
    return FBytes.substr(offset, length);
  }

  std::string_view FBytes;
  bool FBigEndian = false;
  uint32_t FCount = 0, FOriginals = 0, FTranslations = 0;
};

// The charset named by the catalogue's header entry ("Content-Type: ...;
// charset=UTF-8"), or "" when it names none.
std::string HeaderCharset(std::string_view header) {
  constexpr std::string_view tag = "charset=";
  const size_t at = header.find(tag);
  if (at == std::string_view::npos) return "";
  const size_t start = at + tag.size();
  const size_t end = header.find_first_of(" \t\r\n;", start);
  return std::string(header.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
}

bool IsUtf8Charset(const std::string& charset) {
  // "CHARSET" is the placeholder of an unfilled template.
  return charset.empty() || g_ascii_strcasecmp(charset.c_str(), "UTF-8") == 0 ||
         g_ascii_strcasecmp(charset.c_str(), "UTF8") == 0 || charset == "CHARSET";
}

// The first form of a catalogue entry as valid UTF-8, or nothing when it
// leaves the entry untranslated. The text is converted from the catalogue's
// charset before it is split at its first NUL (the separator of plural
// forms): in a wide charset a NUL byte is part of a character. Text in a
// charset no converter knows is taken as UTF-8. An entry that is not valid
// in its charset is a broken translation, not text to show in part.
std::optional<TUtf8Text> DecodedEntry(std::string_view text, const std::string& charset) {
  std::string decoded(text);
  if (!IsUtf8Charset(charset)) {
    GError* raw = nullptr;
    gsize written = 0;
    const TGCharPtr converted(
        g_convert(text.data(), static_cast<gssize>(text.size()), "UTF-8", charset.c_str(), nullptr, &written, &raw));
    const TGErrorPtr error(raw);
    if (converted)
      decoded.assign(converted.get(), written);
    else if (!error || error->code != G_CONVERT_ERROR_NO_CONVERSION)
      return std::nullopt;
  }
  decoded.erase(std::min(decoded.find('\0'), decoded.size()));
  if (decoded.empty() || !g_utf8_validate(decoded.data(), static_cast<gssize>(decoded.size()), nullptr))
    return std::nullopt;
  return TUtf8Text(std::move(decoded));
}

// Language names that can be part of a path below a catalogue directory.
bool IsBuiltInOrUnusable(const std::string& name) {
  if (name.empty() || name.find('/') != std::string::npos || name[0] == '.') return true;
  const std::string base = name.substr(0, name.find_first_of(".@"));
  return base == "C" || base == "POSIX";
}

bool IsEnglish(const std::string& name) { return name.substr(0, name.find_first_of("_.@")) == "en"; }

std::string CataloguePath(const std::string& dir, const std::string& language) {
  const std::string file = std::string(TRANSLATION_DOMAIN) + ".mo";
  const TGCharPtr path(g_build_filename(dir.c_str(), language.c_str(), "LC_MESSAGES", file.c_str(), nullptr));
  return path.get();
}

std::string Joined(const std::vector<std::string>& parts) {
  std::string out;
  for (const std::string& p : parts) out += (out.empty() ? "" : ", ") + p;
  return out;
}

}  // namespace

TMessageCatalogue::TMessageCatalogue(std::string_view bytes) {
  const TMoReader reader(bytes);
  struct TEntry {
    std::string_view Key, Translation;
  };
  std::vector<TEntry> entries;
  std::string charset;
  for (uint32_t i = 0; i < reader.Count(); ++i) {
    const std::string_view original = reader.Original(i);
    const std::string_view translation = reader.Translation(i);
    if (original.empty()) {
      charset = HeaderCharset(translation.substr(0, translation.find('\0')));
      continue;
    }
    // Only entries with a context name a resource string.
    const size_t separator = original.find(ContextSeparator);
    if (separator == std::string_view::npos) continue;
    entries.push_back({original.substr(0, separator), translation});
  }
  for (const TEntry& e : entries)
    if (std::optional<TUtf8Text> text = DecodedEntry(e.Translation, charset))
      FByKey.try_emplace(std::string(e.Key), std::move(*text));
}

TMessageCatalogue TMessageCatalogue::FromFile(const std::string& path) {
  try {
    return TMessageCatalogue(ReadRegularFile(path, MAX_CATALOGUE_SIZE));
  } catch (const EBoundedReadError& e) {
    throw ECatalogueError(e.what());
  }
}

std::optional<TUtf8Text> TMessageCatalogue::Lookup(const std::string& key) const {
  const auto found = FByKey.find(key);
  if (found == FByKey.end()) return std::nullopt;
  return found->second;
}

std::vector<std::string> TranslationLanguages(const TEnvironmentLookup& lookup) {
  // gettext's order of precedence; an empty value counts as unset.
  std::string value;
  for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const std::optional<std::string> v = lookup(name);
    if (v && !v->empty()) {
      value = *v;
      break;
    }
  }
  std::vector<std::string> languages;
  const TGStrv requested(g_strsplit(value.c_str(), ":", -1));
  for (const gchar* const* requestedName = requested.get(); *requestedName; ++requestedName) {
    const TGStrv variants(g_get_locale_variants(*requestedName));
    for (const gchar* const* name = variants.get(); *name; ++name) {
      // The program's own texts are English: a user who puts English before
      // another language gets them.
      if (IsEnglish(*name)) return languages;
      if (!IsBuiltInOrUnusable(*name) && std::find(languages.begin(), languages.end(), *name) == languages.end())
        languages.emplace_back(*name);
    }
  }
  return languages;
}

std::vector<std::string> TranslationLanguages() {
  return TranslationLanguages([](const char* name) -> std::optional<std::string> {
    const gchar* value = g_getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
  });
}

std::vector<std::string> CatalogueDirs() {
  std::vector<std::string> dirs;
  const TGCharPtr exe(g_file_read_link("/proc/self/exe", nullptr));
  if (exe) {
    const TGCharPtr exeDir(g_path_get_dirname(exe.get()));
    const TGCharPtr beside(g_build_filename(exeDir.get(), "locale", nullptr));
    const TGCharPtr installed(g_build_filename(exeDir.get(), DT_LOCALEDIR_FROM_PROGRAMDIR, nullptr));
    dirs.emplace_back(beside.get());
    dirs.emplace_back(installed.get());
  }
  dirs.emplace_back(DT_INSTALL_LOCALEDIR);
  return dirs;
}

std::string LoadTranslations(const std::vector<std::string>& languages, const std::vector<std::string>& dirs) {
  for (const std::string& language : languages) {
    for (const std::string& dir : dirs) {
      const std::string path = CataloguePath(dir, language);
      if (!g_file_test(path.c_str(), G_FILE_TEST_EXISTS)) continue;
      try {
        const TMessageCatalogue catalogue = TMessageCatalogue::FromFile(path);
        TranslateResourceStrings([&](const std::string& key) { return catalogue.Lookup(key); });
        // The C library's gettext then finds the same catalogue, so the
        // libraries below can tell that the program speaks this language.
        bindtextdomain(TRANSLATION_DOMAIN, dir.c_str());
        bind_textdomain_codeset(TRANSLATION_DOMAIN, "UTF-8");
        return language;
      } catch (const ECatalogueError& e) {
        DebugLn(ValidUtf8("Translation catalogue " + path + " not used, texts stay in English: " + e.what()));
        return "";
      }
    }
  }
  if (!languages.empty())
    DebugLn(ValidUtf8("No translation catalogue for " + Joined(languages) + ", texts stay in English"));
  return "";
}

void LoadTranslations() {
  // Named as every gettext program names its domain. GLib and GTK+ then
  // show their own messages and stock labels in the user's language only
  // when the program has a catalogue for it: one language on the screen, and
  // no translating the messages of errors that are thrown away unread (the
  // icon theme's index alone makes two thousand of them).
  textdomain(TRANSLATION_DOMAIN);
  LoadTranslations(TranslationLanguages(), CatalogueDirs());
}
