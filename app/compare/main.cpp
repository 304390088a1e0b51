// dialogtest --compare: the composed dialog on every installed toolkit and
// on both paths, as one sheet of pictures per language and resolution, the
// facts of each as JSON, a page of both that marks what differs, and a
// table in the terminal. The toolkits' programs show and describe each
// dialog themselves (--describe); this program only runs them and puts
// their answers side by side, so the command's normal start stays as
// small as it is.
#include <gio/gio.h>
#include <glib.h>
#include <glib/gstdio.h>
#include <sysexits.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "app/compare/report.h"
#include "app/compare/runs.h"
#include "app/replacefile.h"
#include "app/shown.h"
#include "app/toolkits.h"
#include "lcl/support/boundedread.h"
#include "lcl/support/ownedhandle.h"

// Tells TOwned how to let go of each type; NewOutputDirectory and OpenPage rely on it. Both lines
// stand outside the unnamed namespace and ahead of the first use.
DT_OWNED_BY(GDateTime, g_date_time_unref);
DT_OWNED_GOBJECT(GFile);

namespace {

constexpr const char* CommandName = "dialogtest";
// Equal to MAX_TEXT_FILE_SIZE in app/commandline.h. A larger limit here would keep a message that
// each toolkit's program then refuses to read.
constexpr size_t MaxMessageSize = 8 * 1024 * 1024;
// The lower bound also keeps 0 free, which PlanOf uses for the display's own resolution.
constexpr int LowestDpi = 48, HighestDpi = 480;

// Kept apart from other errors so that main can answer EX_USAGE for it and EX_SOFTWARE for the
// rest.
class EUsage : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Empty fields mean defaults that are filled in later: a new folder for Output, and a single
// unnamed entry for Languages and Dpis.
struct TCompareOptions {
  std::string Output;
  std::vector<std::string> Languages;
  std::vector<int> Dpis;
  bool Offscreen = false;
  bool Open = false;
  std::vector<std::string> Passed;  // the composing options, unchanged
  bool MessageFromStdin = false;
};

// Drops blank pieces, so "de, ,fr," gives "de" and "fr", and a list of commas alone gives nothing.
// Callers that need an item must test for that.
std::vector<std::string> Split(std::string_view list) {
  std::vector<std::string> items;
  while (!list.empty()) {
    const size_t comma = list.find(',');
    std::string_view item = list.substr(0, comma);
    while (!item.empty() && g_ascii_isspace(item.front())) item.remove_prefix(1);
    while (!item.empty() && g_ascii_isspace(item.back())) item.remove_suffix(1);
    if (!item.empty()) items.emplace_back(item);
    list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
  }
  return items;
}

// A language as LANGUAGE takes it: "de", "pt_BR", "sr@latin".
bool IsLanguageName(const std::string& name) {
  // SheetStem puts the name into file names, so "/" must not get through and the length is
  // limited.
  if (name.empty() || name.size() > 32 || !g_ascii_isalpha(name.front())) return false;
  for (const char c : name)
    if (!g_ascii_isalnum(c) && c != '_' && c != '@' && c != '.' && c != '-') return false;
  return true;
}

std::vector<std::string> Languages(std::string_view value) {
  std::vector<std::string> names = Split(value);
  if (names.empty()) throw EUsage("--languages needs a comma-separated list of languages, such as de,fr");
  for (const std::string& n : names)
    if (!IsLanguageName(n))
      throw EUsage("bad language \"" + Shown(n) + "\" in --languages; give names such as de or pt_BR");
  return names;
}

std::vector<int> Dpis(std::string_view value) {
  std::vector<int> dpis;
  for (const std::string& item : Split(value)) {
    char* end = nullptr;
    const long dpi = std::strtol(item.c_str(), &end, 10);
    // Text left after the number, as in "96x", is refused. A number too large for long comes back
    // as the largest long and fails the range test, so the cast to int below always fits.
    if (*end || dpi < LowestDpi || dpi > HighestDpi)
      throw EUsage("bad resolution \"" + Shown(item) + "\" in --dpi; give dots per inch from " +
                   std::to_string(LowestDpi) + " to " + std::to_string(HighestDpi) + ", such as 96,144");
    dpis.push_back(static_cast<int>(dpi));
  }
  if (dpis.empty()) throw EUsage("--dpi needs a comma-separated list of resolutions, such as 96,144");
  return dpis;
}

// The options that choose what is shown: the comparison shows both
// dialogs of every toolkit itself.
bool IsOwnChoice(std::string_view name) {
  return name == "--custom" || name == "--native" || name == "--describe" || name == "--screenshot" ||
         name == "--toolkit";
}

// The value of an option given as "--name=value" or "--name value".
std::string ValueOf(std::string_view arg, std::string_view name, int& i, int argc, char** argv) {
  // arg is longer than name only when it holds "=": for "--dpi=96" the name has 5 characters and
  // the value starts at 6. Otherwise the next argument is the value, and i moves on so that the
  // caller's loop does not read it as an option.
  if (arg.size() > name.size()) return std::string(arg.substr(name.size() + 1));
  if (i + 1 >= argc) throw EUsage("missing value for " + std::string(name));
  return argv[++i];
}

TCompareOptions ParseOptions(int argc, char** argv) {
  TCompareOptions o;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // Without "=", find gives npos and name is the whole argument. The switches are compared with
    // arg instead, so "--open=x" is not taken for --open and is passed on.
    const std::string_view name = arg.substr(0, arg.find('='));
    if (arg == "--") {
      for (++i; i < argc; ++i) o.Passed.emplace_back(argv[i]);
      break;
    }
    if (arg == "--compare") continue;
    if (name == "--output")
      o.Output = ValueOf(arg, name, i, argc, argv);
    else if (name == "--languages")
      o.Languages = Languages(ValueOf(arg, name, i, argc, argv));
    else if (name == "--dpi")
      o.Dpis = Dpis(ValueOf(arg, name, i, argc, argv));
    else if (arg == "--offscreen")
      o.Offscreen = true;
    else if (arg == "--open")
      o.Open = true;
    else if (IsOwnChoice(name))
      throw EUsage(std::string(name) + " does not go with --compare, which shows both dialogs of every toolkit");
    else if (name == "--text-file") {
      // Every program reads the message: standard input is read once, here.
      const std::string file = ValueOf(arg, name, i, argc, argv);
      o.MessageFromStdin = file == "-";
      // Both spellings are passed on in the "=" form, which lets ReadMessageFromStdin find
      // "--text-file=-" as one exact string.
      o.Passed.emplace_back("--text-file=" + file);
    } else {
      o.Passed.emplace_back(arg);
      // The value goes along with its option, so that in "--text --open" the second word is passed
      // on as the message and does not open the page.
      if (TakesValue(arg) && i + 1 < argc) o.Passed.emplace_back(argv[++i]);
    }
  }
  return o;
}

// A new folder under the current one, named by the time.
std::string NewOutputDirectory() {
  const TOwned<GDateTime> now(g_date_time_new_now_local());
  const TGCharPtr stamp(g_date_time_format(now.get(), "compare-%Y%m%d-%H%M%S"));
  std::string name = stamp.get();
  for (int n = 2; g_file_test(name.c_str(), G_FILE_TEST_EXISTS); ++n)
    name = std::string(stamp.get()) + "-" + std::to_string(n);
  return name;
}

// "de" at 144 gives "compare-de-144"; no language and no resolution give
// "compare-default-display".
std::string SheetStem(const std::string& language, int dpi) {
  return "compare-" + (language.empty() ? std::string("default") : language) + "-" +
         (dpi ? std::to_string(dpi) : std::string("display"));
}

// Sheets hold pointers into Runs. Moving a plan keeps them valid, but copying it or adding a run
// later would leave them pointing at the wrong place.
struct TPlan {
  std::vector<TRun> Runs;
  std::vector<TSheet> Sheets;
};

// Runs are made by language, then resolution, then toolkit, custom before native. Two languages,
// two resolutions and three toolkits give 4 sheets and 24 runs, 6 to each sheet.
TPlan PlanOf(const TCompareOptions& o, const std::vector<const TToolkit*>& toolkits, const std::string& dir) {
  const std::vector<std::string> languages = o.Languages.empty() ? std::vector<std::string>{""} : o.Languages;
  const std::vector<int> dpis = o.Dpis.empty() ? std::vector<int>{0} : o.Dpis;
  const bool single = languages.size() == 1 && dpis.size() == 1;
  TPlan plan;
  for (const std::string& language : languages)
    for (const int dpi : dpis) {
      const std::string stem = SheetStem(language, dpi);
      TSheet& sheet = plan.Sheets.emplace_back();
      sheet.File = single ? "compare.png" : stem + ".png";
      sheet.Language = language;
      sheet.Dpi = dpi;
      for (const TToolkit* t : toolkits)
        for (const bool custom : {true, false}) {
          TRun& run = plan.Runs.emplace_back();
          run.Toolkit = t;
          run.Custom = custom;
          run.Language = language;
          run.Dpi = dpi;
          run.Picture = dir + "/tiles/" + stem + "-" + t->Name + (custom ? "-custom" : "-native") + ".png";
        }
    }
  // The runs stay where they are from now on: the sheets point at them.
  size_t next = 0;
  // A second pass, because Runs may move its elements while it grows and pointers taken in the
  // first would dangle. It counts through the runs in the order they were made, two for each
  // toolkit.
  for (TSheet& sheet : plan.Sheets)
    for (size_t i = 0; i < toolkits.size() * 2; ++i) sheet.Runs.push_back(&plan.Runs[next++]);
  return plan;
}

// Every program refused the options the same way: bad usage, or a message
// file that cannot be read, is the command's own.
int CommonRefusal(const std::vector<TRun>& runs) {
  for (const int status : {EX_USAGE, EX_NOINPUT}) {
    // Starts false for an empty list, so front() below is only reached when there is a run. Since
    // all runs were refused alike, the first one's message speaks for them; mixed statuses give 0
    // and are left to the report.
    bool all = !runs.empty();
    for (const TRun& r : runs) all = all && r.ExitStatus == status;
    if (all) {
      std::fprintf(stderr, "%s\n", Shown(runs.front().Said).c_str());
      return status;
    }
  }
  return 0;
}

// Standard input can be read only once but each program needs the message, so it is kept in a file
// and the passed option is pointed at it. The folder must exist by now, and the runs must not have
// started.
void ReadMessageFromStdin(TCompareOptions& o, const std::string& dir) {
  if (!o.MessageFromStdin) return;
  const std::string path = dir + "/message.txt";
  try {
    ReplaceFile(path, ReadAtMost(STDIN_FILENO, MaxMessageSize));
  } catch (const std::exception& e) {
    throw std::runtime_error(std::string("cannot keep the message from standard input: ") + e.what());
  }
  for (std::string& a : o.Passed)
    if (a == "--text-file=-") a = "--text-file=" + path;
}

// A variable that is set but empty counts as no display.
bool HasDisplay() {
  const char* x = g_getenv("DISPLAY");
  const char* wayland = g_getenv("WAYLAND_DISPLAY");
  return (x && *x) || (wayland && *wayland);
}

void OpenPage(const std::string& dir) {
  // Going through GFile turns a relative folder into an absolute address, which the program that
  // opens the page needs.
  const TOwned<GFile> page(g_file_new_for_path((dir + "/compare.html").c_str()));
  const TGCharPtr uri(g_file_get_uri(page.get()));
  g_app_info_launch_default_for_uri(uri.get(), nullptr, nullptr);
}

int Compare(TCompareOptions o) {
  const std::string programDir = OwnDirectory();
  const std::vector<const TToolkit*> toolkits = InstalledToolkits(programDir);
  if (toolkits.empty()) {
    std::fprintf(stderr, "%s: no toolkit's program is installed to compare\n", CommandName);
    return EX_UNAVAILABLE;
  }
  // A resolution is only shown on a private display, so --dpi needs Xvfb even without --offscreen.
  // This and the other checks come before the folder is made, so a refusal leaves nothing behind.
  if ((o.Offscreen || !o.Dpis.empty()) && !PrivateDisplaysAvailable()) {
    std::fprintf(stderr, "%s: %s needs Xvfb for its private displays (the package xvfb)\n", CommandName,
                 o.Offscreen ? "--offscreen" : "--dpi");
    return EX_UNAVAILABLE;
  }
  if (!o.Offscreen && o.Dpis.empty() && !HasDisplay()) {
    std::fprintf(stderr, "%s: no display to show the dialogs on; --offscreen shows them on a private one\n",
                 CommandName);
    return EX_UNAVAILABLE;
  }
  const std::string dir = o.Output.empty() ? NewOutputDirectory() : o.Output;
  const std::string tiles = dir + "/tiles";
  // Has to be asked before the next call, which makes this folder along with tiles; it decides
  // whether the folder may be removed again below.
  const bool madeHere = !g_file_test(dir.c_str(), G_FILE_TEST_EXISTS);
  if (g_mkdir_with_parents(tiles.c_str(), 0755) != 0) {
    std::fprintf(stderr, "%s: cannot make the folder \"%s\": %s\n", CommandName, Shown(tiles).c_str(),
                 g_strerror(errno));
    return EX_CANTCREAT;
  }
  std::printf("Comparing in %s/\n", Shown(dir).c_str());
  // Sent out before the runs start, so that the folder's name is seen while they are going on.
  std::fflush(stdout);
  ReadMessageFromStdin(o, dir);
  TPlan plan = PlanOf(o, toolkits, dir);
  RunAll(plan.Runs, {.ProgramDir = programDir, .Arguments = o.Passed, .Offscreen = o.Offscreen});
  if (const int refused = CommonRefusal(plan.Runs)) {
    // Nothing was shown: the folder goes again where it is still empty.
    g_rmdir(tiles.c_str());
    if (madeHere) g_rmdir(dir.c_str());
    return refused;
  }
  const std::string unwritten = WriteReport(dir, plan.Sheets);
  for (const TSheet& sheet : plan.Sheets) std::printf("\n%s", TerminalTable(sheet).c_str());
  std::printf("\nWritten: %s/compare.html, %s/compare.json and the sheets beside them\n", Shown(dir).c_str(),
              Shown(dir).c_str());
  // Reported only after the tables, so the comparison can still be read in the terminal when a
  // file could not be written.
  if (!unwritten.empty()) {
    std::fprintf(stderr, "%s: %s\n", CommandName, Shown(unwritten).c_str());
    return EX_CANTCREAT;
  }
  if (o.Open) OpenPage(dir);
  // One failed run is enough for this status, though the report and the tables have been produced
  // for all of them.
  for (const TRun& r : plan.Runs)
    if (!r.Failure.empty()) return EX_UNAVAILABLE;
  return EX_OK;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Compare(ParseOptions(argc, argv));
  } catch (const EUsage& e) {
    std::fprintf(stderr, "%s: %s\n", CommandName, e.what());
    return EX_USAGE;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", CommandName, Shown(e.what()).c_str());
    return EX_SOFTWARE;
  }
}
