// Translations from compiled message catalogues: the user's languages, the
// choice of catalogue, what a catalogue's entries become, catalogues that
// cannot be used, and the catalogues the program ships.
#include <glib.h>
#include <glib/gstdio.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "lcl/customdrawncontrols.h"
#include "lcl/dialogs.h"
#include "lcl/lazdialogs.h"
#include "lcl/support/debuglog.h"
#include "lcl/text/resstrings.h"
#include "lcl/text/translations.h"
#include "support/message_dialog_driver.h"
#include "support/modal_helper.h"
#include "support/resource_strings.h"

namespace {

// ---- fixtures: catalogue files written the way msgfmt lays them out

using TEntries = std::vector<std::pair<std::string, std::string>>;  // original, translation

// The byte 4 between context and msgid is the separator gettext uses in compiled catalogues.
// Resource strings are found through the context part, so the key goes first and the English text
// after it.
std::string Keyed(const std::string& key, const std::string& msgid) { return key + '\x04' + msgid; }

const std::string kUtf8Header = "Content-Type: text/plain; charset=UTF-8\n";

// Overwrites four bytes in place and never grows the string, so the caller must have made at least
// at + 4 bytes. Little endian, 0x950412de is stored as DE 12 04 95; big endian reverses that.
void PutWord(std::string& bytes, size_t at, uint32_t w, bool bigEndian = false) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = char(w >> (bigEndian ? 24 - 8 * i : 8 * i));
}

// A compiled catalogue: header, originals table, translations table, strings.
std::string MoBytes(TEntries entries, bool bigEndian = false) {
  // The format wants the originals in ascending byte order so that a reader can search them by
  // halves. The header entry, whose original is empty, therefore lands first. Sorting works on a
  // copy, as the parameter is taken by value.
  std::sort(entries.begin(), entries.end());
  const uint32_t n = uint32_t(entries.size());
  // The header is seven 32-bit words, hence 28, and each table holds a length and an offset per
  // string, 8 bytes. With two entries the originals start at 28, the translations at 44 and the
  // strings at 60.
  const uint32_t originals = 28, translations = originals + 8 * n;
  // The words not written below stay zero: revision 0 at byte 4, and at bytes 20 and 24 a hash
  // table of size 0, which means there is none.
  std::string bytes(translations + 8 * n, '\0');
  auto put = [&](size_t at, uint32_t w) { PutWord(bytes, at, w, bigEndian); };
  put(0, 0x950412de);
  put(8, n);
  put(12, originals);
  put(16, translations);
  for (uint32_t i = 0; i < n; ++i) {
    // Each round appends one string, the original and then its translation, so the two kinds
    // alternate in the string area while their descriptors go to separate tables.
    for (const auto& [table, text] : {std::pair{originals, entries[i].first}, {translations, entries[i].second}}) {
      // The stored length leaves out the terminating NUL, although the NUL itself is appended
      // below and must be in the file.
      put(table + 8 * i, uint32_t(text.size()));
      // The current size is the offset at which the string is about to land, so this must run
      // before the append.
      put(table + 8 * i + 4, uint32_t(bytes.size()));
      bytes += text + '\0';
    }
  }
  return bytes;
}

// The catalogue with a hash table of `size` slots appended (or placed at
// `at`), its filled slots `slots`.
std::string WithHashTable(std::string bytes, uint32_t size, const std::vector<uint32_t>& slots,
                          std::optional<uint32_t> at = std::nullopt) {
  // These words are written little endian, so the helper fits only a catalogue built with the
  // default byte order. The declared size is independent of the number of slots, which lets a case
  // announce a table far larger than what is appended.
  PutWord(bytes, 20, size);
  // Without an explicit offset the table starts at the present end of the file, which has to be
  // read before the first slot is added.
  PutWord(bytes, 24, at.value_or(uint32_t(bytes.size())));
  for (const uint32_t slot : slots) {
    // PutWord cannot extend the string, so four bytes are added first and then filled. A slot
    // holds an entry's number plus one, and 0 marks an empty slot.
    bytes += std::string(4, '\0');
    PutWord(bytes, bytes.size() - 4, slot);
  }
  return bytes;
}

// Minor revision 1 with a count of system-dependent strings; its tables are
// past the seven words, where our fixtures keep the first table.
std::string SystemDependent(std::string bytes) {
  // The upper half of the revision word is the major number and the lower half the minor, so 1
  // reads as 0.1.
  PutWord(bytes, 4, 1);
  // In a minor revision 1 header byte 36 holds the number of system-dependent strings. In a
  // two-entry fixture the same word is the length of the second original, so the bytes must reach
  // at least to 40.
  PutWord(bytes, 36, 1);
  return bytes;
}

// A directory removed with everything in it when the test ends.
class TTempDir {
 public:
  // GLib replaces the six X's with a unique name and creates the directory, so tests running side
  // by side do not meet in one place.
  TTempDir() : FPath(Owned(g_dir_make_tmp("dt-translations-XXXXXX", nullptr))) {}
  ~TTempDir() { Remove(FPath); }
  // A copy would remove the same directory a second time, and while the other object still needed
  // it.
  TTempDir(const TTempDir&) = delete;
  TTempDir& operator=(const TTempDir&) = delete;
  const std::string& Path() const { return FPath; }

  // Writes <dir>/<language>/LC_MESSAGES/dialogtest.mo and answers its path.
  std::string Write(const std::string& language, const std::string& bytes) const {
    // This is the gettext directory layout that the loader searches below each directory it is
    // given, with the domain as the file's base name.
    const std::string dir = FPath + "/" + language + "/LC_MESSAGES";
    g_mkdir_with_parents(dir.c_str(), 0700);
    const std::string path = dir + "/" + TRANSLATION_DOMAIN + ".mo";
    // The size is passed explicitly because catalogues are full of NUL bytes; with a length of -1
    // GLib would stop at the first one.
    EXPECT_TRUE(g_file_set_contents(path.c_str(), bytes.data(), gssize(bytes.size()), nullptr));
    return path;
  }

 private:
  // Copies a string allocated by GLib and frees the original. Null, which GLib returns on failure,
  // becomes an empty string.
  static std::string Owned(gchar* s) {
    std::string out = s ? s : "";
    g_free(s);
    return out;
  }
  // Depth first, because a directory can be removed only once it is empty. For a file, a pipe or a
  // link to a device g_dir_open fails, and only the entry itself is removed.
  static void Remove(const std::string& path) {
    if (GDir* dir = g_dir_open(path.c_str(), 0, nullptr)) {
      while (const gchar* name = g_dir_read_name(dir)) Remove(path + "/" + name);
      // The handle is released before the directory it reads from is removed.
      g_dir_close(dir);
    }
    g_remove(path.c_str());
  }
  std::string FPath;
};

// Counts newlines, so text after the last newline is not counted as a line.
int Lines(const std::string& text) { return int(std::count(text.begin(), text.end(), '\n')); }

// Resource strings are shared by the whole process. Resetting them in the destructor also covers a
// test that a failed ASSERT leaves early, so the next test starts from the English texts.
class Translations : public testing::Test {
 protected:
  ~Translations() override { ResetResourceStrings(); }
};

// ---- the user's languages

TEST(TranslationLanguages, FromTheEnvironmentInItsOrderWithFallbacks) {
  using TList = std::vector<std::string>;
  // A null value stands for an unset variable. The first setting that is present decides: with
  // LC_MESSAGES at fr_FR@euro, LANG's de_DE plays no part. That one name then widens step by step:
  // fr_FR@euro, fr@euro, fr_FR, fr.
  const struct {
    const char *language, *lcAll, *lcMessages, *lang;
    TList expected;
  } cases[] = {
      // LANGUAGE first, even when the locale is C: no locale need be installed.
      {"de_AT.UTF-8", "C.UTF-8", nullptr, nullptr, {"de_AT.UTF-8", "de_AT", "de.UTF-8", "de"}},
      {"xx:es", "C.UTF-8", nullptr, "fr_FR", {"xx", "es"}},
      // An empty LANGUAGE counts as unset.
      {"", "it_IT", nullptr, nullptr, {"it_IT", "it"}},
      {nullptr, nullptr, "fr_FR@euro", "de_DE", {"fr_FR@euro", "fr@euro", "fr_FR", "fr"}},
      {nullptr, nullptr, nullptr, "es_ES.UTF-8", {"es_ES.UTF-8", "es_ES", "es.UTF-8", "es"}},
      // The built-in texts: nothing to look for.
      {nullptr, "C", nullptr, "de_DE", {}},
      {nullptr, "C.UTF-8", nullptr, nullptr, {}},
      {nullptr, nullptr, nullptr, nullptr, {}},
      // English is the program's own language: nothing after it is looked for.
      {"en_GB:de", "C.UTF-8", nullptr, nullptr, {}},
      {"fr:en:de", "C.UTF-8", nullptr, nullptr, {"fr"}},
      {nullptr, nullptr, nullptr, "en_US.UTF-8", {}},
      // Names that would lead out of the catalogue directory are skipped.
      {"../../etc:de", "C.UTF-8", nullptr, nullptr, {"de"}},
  };
  for (const auto& c : cases) {
    // The process environment is left alone: the font machinery reads it
    // from threads of its own.
    const std::map<std::string, const char*> env = {
        {"LANGUAGE", c.language}, {"LC_ALL", c.lcAll}, {"LC_MESSAGES", c.lcMessages}, {"LANG", c.lang}};
    auto lookup = [&](const char* name) -> std::optional<std::string> {
      // The map's at() throws for a name outside these four variables, so a lookup of some further
      // variable would fail the test instead of passing unnoticed.
      const char* value = env.at(name);
      // Unset becomes nullopt while an empty value stays an empty string, so the code under test
      // has to handle the two itself.
      return value ? std::optional<std::string>(value) : std::nullopt;
    };
    EXPECT_EQ(TranslationLanguages(lookup), c.expected) << "LANGUAGE=" << (c.language ? c.language : "(unset)");
  }
}

// ---- choosing the catalogue

TEST_F(Translations, TheFirstLanguageWithACatalogueIsAppliedFromTheFirstDirectoryHoldingIt) {
  // Each catalogue translates one key only. Its text tells which file was applied, and the missing
  // key for "No" shows what happens to strings it does not cover.
  auto catalogue = [](const std::string& yes) {
    return MoBytes({{"", kUtf8Header}, {Keyed("lclstrconsts.rsmbyes", "&Yes"), yes}});
  };
  // French is in both directories with different texts, which makes the order of directories
  // visible; the German catalogues are in the second one only.
  TTempDir beside, installed;
  installed.Write("de", catalogue("&Ja"));
  installed.Write("de_CH", catalogue("&Jo"));
  beside.Write("fr", catalogue("&Oui"));
  installed.Write("fr", catalogue("&Oui (installed)"));
  const struct {
    std::vector<std::string> languages;
    std::string applied, yes;
    int debugLines;
  } cases[] = {
      {{"de_AT.UTF-8", "de_AT", "de.UTF-8", "de"}, "de", "&Ja", 0},
      {{"de_CH", "de"}, "de_CH", "&Jo", 0},
      {{"xx", "fr", "de"}, "fr", "&Oui", 0},
      {{"xx", "pt_BR", "pt"}, "", "&Yes", 1},
      {{}, "", "&Yes", 0},
  };
  // Languages are tried in order, and for each one the directories in order. {"xx", "fr", "de"}
  // finds nothing for xx, then takes fr from the first directory. Languages without a catalogue
  // leave one debug line, but an empty list leaves none, as nothing was asked for.
  for (const auto& c : cases) {
    TDebugLogCapture log;
    EXPECT_EQ(LoadTranslations(c.languages, {beside.Path(), installed.Path()}), c.applied) << c.yes;
    EXPECT_EQ(rsMbYes.Value(), c.yes);
    EXPECT_EQ(rsMbNo.Value(), "&No") << "a key the catalogue lacks keeps its text";
    EXPECT_EQ(Lines(log.Text()), c.debugLines) << log.Text();
    // The next case may expect the English text, so what this one applied must be gone first.
    ResetResourceStrings();
  }
}

// ---- what entries become

TEST_F(Translations, EntriesBecomeValidLiteralTextAndOnlyKeyedTranslatedEntriesApply) {
  // 10240 bytes, far longer than a real caption, to show that the length is neither cut nor
  // refused.
  const std::string huge(10 * 1024, 'x');
  const struct {
    TResourceString& string;
    std::string translation, expected;
  } cases[] = {
      {rsMbYes, "&J\xE4", "&Yes"},                    // Latin-1 in a UTF-8 catalogue: untranslated
      {rsMbNo, "<b>&amp;N</b>", "<b>&amp;N</b>"},     // markup stays text
      {rsMbOK, "Gut", "Gut"},                         // no accelerator mark
      {rsMbRetry, "&Noch &einmal", "&Noch &einmal"},  // several marks
      {rsMbIgnore, "&" + huge, "&" + huge},           // 10 kB
      {rsMbAll, "", "&All"},                          // untranslated
      {rsMtWarning, "\xF0\x9F\x98\x80 Achtung", "\xF0\x9F\x98\x80 Achtung"},
  };
  TEntries entries = {{"", kUtf8Header}};
  // Key and English text come from the resource string itself, so the fixture follows changes to
  // either.
  for (const auto& c : cases) entries.push_back({Keyed(c.string.Key(), c.string.Default()), c.translation});
  // Entries without a context, or with a context that names no resource
  // string, change nothing.
  entries.push_back({"&Close", "&Schließen"});
  // The prefix is one the program uses but the name after it is not, so the whole key has to
  // match.
  entries.push_back({Keyed("lclstrconsts.rsmbnothing", "x"), "y"});
  // The name after the dot is a real one under a foreign prefix. Matching by that name alone would
  // turn the Close caption into "&Zu", which the check on rsMbClose below would catch.
  entries.push_back({Keyed("other.rsmbclose", "&Close"), "&Zu"});
  // The same entries in both byte orders must give the same texts; the reader can tell the order
  // from how the first word reads.
  for (bool bigEndian : {false, true}) {
    TTempDir dir;
    dir.Write("de", MoBytes(entries, bigEndian));
    TDebugLogCapture log;
    // ASSERT, because the checks below mean nothing if no catalogue was applied.
    ASSERT_EQ(LoadTranslations({"de"}, {dir.Path()}), "de") << "big endian " << bigEndian;
    for (const auto& c : cases) EXPECT_EQ(c.string.Value(), c.expected) << c.string.Name();
    EXPECT_EQ(rsMbClose.Value(), "&Close");
    // Entries that are skipped, even the one with invalid bytes, leave no debug line; only a
    // problem with the catalogue as a whole does.
    EXPECT_EQ(log.Text(), "");
    ResetResourceStrings();
  }
}

TEST_F(Translations, ACatalogueInAnotherCharsetIsConverted) {
  // Byte DF is the sharp s in ISO-8859-1. The literal is split after it because a hex escape takes
  // in as many hex digits as follow, and the "e" of "en" would be one.
  const TMessageCatalogue latin1(MoBytes({{"", "Content-Type: text/plain; charset=ISO-8859-1\n"},
                                          {Keyed("lclstrconsts.rsmbclose", "&Close"),
                                           "&Schlie\xDF"
                                           "en"}}));
  EXPECT_EQ(latin1.Lookup("lclstrconsts.rsmbclose"), "&Schließen");
  // With a charset no converter knows, the bytes are taken as UTF-8. "&Zu" is plain ASCII and so
  // is valid as it stands.
  const TMessageCatalogue unknown(MoBytes({{"", "Content-Type: text/plain; charset=NO-SUCH-CHARSET\n"},
                                           {Keyed("lclstrconsts.rsmbclose", "&Close"), "&Zu"}}));
  EXPECT_EQ(unknown.Lookup("lclstrconsts.rsmbclose"), "&Zu");
}

// Entries are decoded before they are split at their first NUL: in UTF-16 a
// NUL byte is half of a character. What decodes to nothing, or does not
// decode, or is not valid in its charset (taken as UTF-8 where no converter
// knows it), leaves the entry untranslated.
TEST_F(Translations, EntriesAreDecodedWholeAndThoseThatDecodeToNothingStayUntranslated) {
  // The header itself and the keys are plain ASCII bytes here, even though the header names
  // UTF-16; the translation alone is in that charset.
  const std::string utf16 = "Content-Type: text/plain; charset=UTF-16\n";
  // Literals with NULs inside need an explicit length, or the string would end at the first one.
  // In the plural case the ten bytes decode to "Ja", a NUL and "x", and the cut at the decoded NUL
  // gives "Ja". Cutting the raw bytes first would stop right after the J.
  const struct {
    const char* what;
    std::string header, translation;
    std::optional<std::string> expected;
  } cases[] = {
      {"UTF-16 text", utf16, std::string("\xFF\xFEN\0e\0i\0n\0", 10), "Nein"},
      {"UTF-16 plural forms", utf16, std::string("\xFF\xFEJ\0a\0\0\0x\0", 10), "Ja"},
      {"UTF-16 byte-order mark only", utf16, "\xFF\xFE", std::nullopt},
      {"UTF-7 that decodes to nothing", "Content-Type: text/plain; charset=UTF-7\n", "+a", std::nullopt},
      {"bytes the charset does not have", "Content-Type: text/plain; charset=ASCII\n", "Ja\xFF", std::nullopt},
      {"an empty first form", kUtf8Header, std::string("\0Ja", 3), std::nullopt},
      {"an invalid byte in UTF-8", kUtf8Header, "Ja\xFF", std::nullopt},
      {"Latin-1 in UTF-8", kUtf8Header, "J\xE4", std::nullopt},
      {"a character cut short at the end", kUtf8Header, "Ja\xC3", std::nullopt},
      {"an invalid byte in a charset no converter knows", "Content-Type: text/plain; charset=NO-SUCH-CHARSET\n",
       "Ja\xFF", std::nullopt},
      {"an invalid byte in a later plural form only", kUtf8Header, std::string("Ja\0\xFF", 4), "Ja"},
  };
  for (const auto& c : cases) {
    const TMessageCatalogue catalogue(
        MoBytes({{"", c.header}, {Keyed("lclstrconsts.rsmbyes", "&Yes"), c.translation}}));
    // Untranslated is nullopt, which differs from an empty string, so an entry that decodes to
    // nothing must not come back as "".
    EXPECT_EQ(catalogue.Lookup("lclstrconsts.rsmbyes"), c.expected) << c.what;
  }
}

// ---- catalogues that cannot be used

TEST_F(Translations, AnUnusableCatalogueLeavesEnglishAndWritesOneDebugLine) {
  // Two entries, so the layout is fixed: originals at 28, translations at 44, strings from 60. The
  // patches below rely on these positions.
  const std::string good = MoBytes({{"", kUtf8Header}, {Keyed("lclstrconsts.rsmbyes", "&Yes"), "&Ja"}});
  // Works on a copy, so each case differs from the usable catalogue in one word.
  auto patched = [&](size_t at, uint32_t w) {
    std::string bytes = good;
    PutWord(bytes, at, w);
    return bytes;
  };
  // Byte 8 is the entry count, 16 the offset of the translations table, 36 and 40 the second
  // original's length and offset. A count of 0xFFFFFFFF makes 28 + 8 * count wrap to 20 in 32
  // bits, which looks harmless, whereas 0x10000000 gives about 2 GB without wrapping. Both must be
  // refused.
  const struct {
    const char* what;
    std::optional<std::string> bytes;  // none: a directory where the file should be
  } cases[] = {
      {"empty file", ""},
      {"source text instead of a compiled catalogue", "msgid \"\"\nmsgstr \"\"\n\nmsgid \"&Yes\"\nmsgstr \"&Ja\"\n"},
      {"cut short", good.substr(0, good.size() / 2)},
      {"header only", good.substr(0, 20)},
      {"newer major revision", patched(4, 0x20000)},
      {"entry count beyond the file", patched(8, 0x10000000)},
      {"entry count that overflows the table offset", patched(8, 0xFFFFFFFF)},
      {"table beyond the file", patched(16, 0xFFFFFFF0)},
      {"string offset beyond the file", patched(28 + 8 + 4, 0xFFFFFFF0)},
      {"string length beyond the file", patched(28 + 8, 0x7FFFFFFF)},
      {"string without its terminating NUL", good.substr(0, good.size() - 1)},
      {"hash table beyond the file", WithHashTable(good, 0x7FFFFFFF, {}, 0xFFFFFF00)},
      {"hash table of a size that is not prime", WithHashTable(good, 4, {0, 1, 2, 0})},
      {"hash table without an empty slot", WithHashTable(good, 3, {1, 2, 2})},
      {"hash table naming an entry beyond the tables", WithHashTable(good, 5, {0, 3, 0, 0, 0})},
      {"system-dependent strings", SystemDependent(good)},
      {"unreadable", std::nullopt},
  };
  for (const auto& c : cases) {
    TTempDir dir;
    std::string path;
    if (c.bytes) {
      path = dir.Write("de", *c.bytes);
    } else {
      // The directory takes the very name of the catalogue file, so something is found there but
      // cannot be read as a file.
      path = dir.Path() + "/de/LC_MESSAGES/" + TRANSLATION_DOMAIN + ".mo";
      g_mkdir_with_parents(path.c_str(), 0700);
    }
    // A usable catalogue of a later language is not taken instead: the user
    // asked for the first one.
    dir.Write("fr", MoBytes({{Keyed("lclstrconsts.rsmbyes", "&Yes"), "&Oui"}}));
    TDebugLogCapture log;
    EXPECT_EQ(LoadTranslations({"de", "fr"}, {dir.Path()}), "") << c.what;
    EXPECT_EQ(rsMbYes.Value(), "&Yes") << c.what;
    // One line, and below it must name the path, so that a user can find the file at fault.
    EXPECT_EQ(Lines(log.Text()), 1) << c.what << ": " << log.Text();
    EXPECT_NE(log.Text().find(path), std::string::npos) << c.what << ": " << log.Text();
    ResetResourceStrings();
  }
}

// Whatever sits where the catalogue should be is looked at without waiting
// and read only when it is a regular file of a catalogue's size.
TEST_F(Translations, OnlyRegularFilesOfACataloguesSizeAreRead) {
  // The makers are lambdas without captures, so they convert to plain function pointers. An ASSERT
  // inside one leaves only that lambda, not the test.
  const struct {
    const char* what;
    void (*make)(const std::string& path);
  } cases[] = {
      {"pipe", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }},
      {"link to a device", [](const std::string& path) { ASSERT_EQ(symlink("/dev/zero", path.c_str()), 0); }},
      {"file larger than a catalogue",
       [](const std::string& path) {
         // Apart from its size this is a valid catalogue, so a refusal can come only from the
         // limit, which the file exceeds by one byte.
         std::string bytes = MoBytes({{"", kUtf8Header}, {Keyed("lclstrconsts.rsmbyes", "&Yes"), "&Ja"}});
         bytes.resize(MAX_CATALOGUE_SIZE + 1, '\0');
         ASSERT_TRUE(g_file_set_contents(path.c_str(), bytes.data(), gssize(bytes.size()), nullptr));
       }},
  };
  for (const auto& c : cases) {
    TTempDir dir;
    // Write is called for the directories it creates. The empty file is then removed, because
    // mkfifo and symlink fail when the name is already taken.
    const std::string path = dir.Write("de", "");
    g_remove(path.c_str());
    c.make(path);
    TDebugLogCapture log;
    // A plain blocking open of the pipe would wait for a writer that never comes, and reading
    // /dev/zero never reaches an end, so a loader without these checks would hang here.
    EXPECT_EQ(LoadTranslations({"de"}, {dir.Path()}), "") << c.what;
    EXPECT_EQ(rsMbYes.Value(), "&Yes") << c.what;
    EXPECT_EQ(Lines(log.Text()), 1) << c.what << ": " << log.Text();
    EXPECT_NE(log.Text().find(path), std::string::npos) << c.what << ": " << log.Text();
    ResetResourceStrings();
  }
}

// ---- the shipped catalogues

// Accelerator marks of a caption: the letters after single "&"s.
std::vector<std::string> AcceleratorLetters(const std::string& caption) {
  std::vector<std::string> letters;
  for (size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] != '&') continue;
    // A doubled "&" is a literal ampersand. Both characters are passed over, so "A && &B" gives
    // only "b".
    if (i + 1 < caption.size() && caption[i + 1] == '&') {
      ++i;
      continue;
    }
    // Takes the whole UTF-8 character after the mark, not one byte, and folds its case, so "&J"
    // and "&j" count as the same accelerator.
    const char* next = caption.c_str() + i + 1;
    gchar* folded = g_utf8_casefold(next, g_utf8_next_char(next) - next);
    letters.emplace_back(folded);
    g_free(folded);
  }
  return letters;
}

TEST_F(Translations, ShippedCataloguesTranslateEveryCaptionWithOneDistinctAcceleratorPerButton) {
  std::vector<std::string> keys;
  // Serves only to list the keys: answering nullopt for each one leaves the texts as they are.
  TranslateResourceStrings([&](const std::string& key) {
    keys.push_back(key);
    return std::nullopt;
  });
  // The captions of the twelve message dialog buttons can appear together in one dialog, so their
  // accelerators must differ from each other. The three others below need one mark each but may
  // repeat a letter.
  const TResourceString* twelve[] = {&rsMbYes,    &rsMbNo,  &rsMbOK,      &rsMbCancel,   &rsMbAbort, &rsMbRetry,
                                     &rsMbIgnore, &rsMbAll, &rsMbNoToAll, &rsMbYesToAll, &rsMbHelp,  &rsMbClose};
  const TResourceString* others[] = {&rsMbOpen, &rsMbSave, &rsMbUnlock};
  const std::map<std::string, std::pair<std::string, std::string>> spotChecks = {{"de", {"&Ja", "Warnung"}},
                                                                                 {"fr", {"&Oui", "Avertissement"}},
                                                                                 {"it", {"&Sì", "Attenzione"}},
                                                                                 {"es", {"&Sí", "Advertencia"}}};
  for (const auto& [language, spot] : spotChecks) {
    SCOPED_TRACE(language);
    // The catalogues come from the build tree, so the test needs them compiled but not installed.
    // The returned name proves the language itself was found.
    ASSERT_EQ(LoadTranslations({language}, {DT_BUILD_LOCALEDIR}), language);
    // Read a second time directly, because a string's value cannot show whether an entry is
    // missing or merely equal to the English text.
    const TMessageCatalogue catalogue = TMessageCatalogue::FromFile(std::string(DT_BUILD_LOCALEDIR) + "/" + language +
                                                                    "/LC_MESSAGES/" + TRANSLATION_DOMAIN + ".mo");
    for (const std::string& key : keys) EXPECT_TRUE(catalogue.Lookup(key)) << key << " untranslated";
    EXPECT_EQ(rsMbYes.Value(), spot.first);
    EXPECT_EQ(rsMtWarning.Value(), spot.second);
    std::set<std::string> used;
    for (const TResourceString* s : twelve) {
      const std::vector<std::string> letters = AcceleratorLetters(s->Value());
      ASSERT_EQ(letters.size(), 1u) << s->Value();
      // insert reports false when the letter is already in the set, which starts empty for each
      // language.
      EXPECT_TRUE(used.insert(letters[0]).second) << s->Value() << " repeats its accelerator";
    }
    for (const TResourceString* s : others) EXPECT_EQ(AcceleratorLetters(s->Value()).size(), 1u) << s->Value();
    ResetResourceStrings();
  }
}

// ---- bad entries on screen

// Warnings and criticals of every domain while it lives.
class TWarningCatcher {
 public:
  // A GLib handler belongs to one domain, so one is registered for each. Messages they take are
  // collected instead of printed.
  TWarningCatcher() {
    for (const char* domain : kDomains)
      FHandlers.push_back(
          g_log_set_handler(domain, GLogLevelFlags(G_LOG_LEVEL_WARNING | G_LOG_LEVEL_CRITICAL), &Catch, this));
  }
  // A handler id is valid only together with its domain, so ids and domains are paired by index.
  // The handlers hold a pointer to this object and must be gone before it is.
  ~TWarningCatcher() {
    for (size_t i = 0; i < FHandlers.size(); ++i) g_log_remove_handler(kDomains[i], FHandlers[i]);
  }
  std::vector<std::string> Messages;

 private:
  static constexpr const char* kDomains[] = {"Gtk", "Gdk", "GLib", "GLib-GObject", "Pango", DEBUG_LOG_DOMAIN};
  // Static, since GLib calls it as a plain C function; the object arrives as the user data given
  // at registration.
  static void Catch(const gchar*, GLogLevelFlags, const gchar* message, gpointer self) {
    static_cast<TWarningCatcher*>(self)->Messages.push_back(message);
  }
  std::vector<guint> FHandlers;
};

TEST_F(Translations, BadEntriesShowLiterallyOnBothDialogsWithoutWarnings) {
  // As a caption this is both long and wide, which puts the layout of the two dialogs to the test
  // as well.
  const std::string huge(10 * 1024, 'W');
  TTempDir dir;
  dir.Write("de", MoBytes({{"", kUtf8Header},
                           {Keyed("lclstrconsts.rsmbyes", "&Yes"), "<b>&J</b>"},
                           {Keyed("lclstrconsts.rsmbno", "&No"), "&N&e&i&n"},
                           {Keyed("lclstrconsts.rsmbcancel", "Cancel"), "&" + huge},
                           {Keyed("lclstrconsts.rsmtwarning", "Warning"), "<i>Achtung</i> \xC3"}}));
  ASSERT_EQ(LoadTranslations({"de"}, {dir.Path()}), "de");
  // What the custom dialog shows for "<b>&J</b>": the accelerator mark is taken out, and the tags
  // remain as visible text.
  const std::string yes = "<b>J</b>";
  TWarningCatcher warnings;

  std::vector<std::string> captions;
  std::string title;
  // Must exist before LazMessageDlg is called, because that call returns only once the dialog is
  // closed. The null check comes first since there is no dialog until the call has made one.
  TModalAnswer answer([] { return LazMessageDialog && WhenModal(LazMessageDialog)(); },
                      [&] {
                        title = LazMessageDialog->Caption();
                        for (int i = 0; i < LazMessageDialog->NumButtons; ++i)
                          captions.push_back(LazMessageDialog->BtnList[i]->Caption());
                        // Closes the dialog and becomes the value LazMessageDlg returns, which is
                        // checked below.
                        LazMessageDialog->SetModalResult(mrNo);
                      });
  EXPECT_EQ(LazMessageDlg("", "m", mtWarning, MsgDlgButtons({mbYes, mbNo, mbCancel}), 0), mrNo);
  EXPECT_EQ(title, "Warning");  // not valid UTF-8: the English text
  // All marks disappear from the captions: "&N&e&i&n" shows as "Nein".
  EXPECT_EQ(captions, (std::vector<std::string>{yes, "Nein", huge}));
  EXPECT_EQ(warnings.Messages, std::vector<std::string>{}) << "custom";

  std::vector<TDialogButtonInfo> buttons;
  // Prepared before MessageDlg for the same reason: the step runs while that call is waiting for
  // an answer.
  TMessageDialogScript script({[&](GtkWidget* d) {
    title = DialogTitle(d);
    buttons = DialogButtons(d);
    ClickButtonWithModalResult(d, idButtonNo);
  }});
  EXPECT_EQ(MessageDlg("m", mtWarning, MsgDlgButtons({mbYes, mbNo, mbCancel}), 0), mrNo);
  // The title still holds "Warning" from the first dialog, so without this check the comparison
  // below would pass even if the step had never run.
  EXPECT_TRUE(script.AllStepsRan());
  EXPECT_EQ(title, "Warning");
  ASSERT_EQ(buttons.size(), 3u);
  EXPECT_EQ(buttons[0].Label, "<b>_J</b>");
  // GTK marks the accelerator with an underscore, and only the first of several marks is kept:
  // "&N&e&i&n" becomes "_Nein".
  EXPECT_EQ(buttons[1].Label, "_Nein");
  EXPECT_EQ(buttons[2].Label, "_" + huge);
  EXPECT_EQ(warnings.Messages, std::vector<std::string>{});
}

}  // namespace
