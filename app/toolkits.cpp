/*
 * Finds the installed toolkit programs, picks one and replaces the process with it. AllToolkits
 * holds the one static table, and the pointers and references handed out by the other functions
 * lead into it, so they stay valid while the program runs. InstalledToolkits filters the table by
 * directory, ChosenToolkit picks from that result, and RunToolkitProgram starts the pick.
 * Arguments that AsksComparison recognizes are meant for RunComparisonProgram instead.
 */
#include "app/toolkits.h"

#include <glib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "app/shown.h"
#include "lcl/support/ownedhandle.h"

const std::vector<TToolkit>& AllToolkits() {
  // The rows of toolkits.txt, in its order: the first is the one a desktop
  // that names no installed toolkit gets.
  static const std::vector<TToolkit> toolkits = {
#include "app/toolkitrows.inc"
  };
  return toolkits;
}

namespace {

bool SameName(std::string_view a, std::string_view b) {
  // The sizes are compared first, as the bounded comparison alone would accept a name that merely
  // begins with the other. Case is ignored for ASCII letters only, whatever the locale.
  return a.size() == b.size() && g_ascii_strncasecmp(a.data(), b.data(), a.size()) == 0;
}

bool OfDesktop(const TToolkit& toolkit, std::string_view desktop) {
  const TGStrv names(g_strsplit(toolkit.Desktops, ":", -1));
  // Empty pieces, as a doubled colon leaves them, match no desktop.
  for (const gchar* const* name = names.get(); *name; ++name)
    if (**name && SameName(*name, desktop)) return true;
  return false;
}

}  // namespace

std::string ToolkitNames(const std::vector<const TToolkit*>& toolkits) {
  std::string s;
  for (const TToolkit* t : toolkits) s += (s.empty() ? "" : ", ") + std::string(t->Name);
  return s.empty() ? "none" : s;
}

std::vector<const TToolkit*> InstalledToolkits(const std::string& dir) {
  std::vector<const TToolkit*> installed;
  for (const TToolkit& t : AllToolkits()) {
    const TGCharPtr path(g_build_filename(dir.c_str(), t.Program, nullptr));
    // Both tests are needed: a directory can pass the X_OK check too, and a regular file need not
    // be executable. Table order is kept, and ChosenToolkit's last resort relies on it.
    if (g_file_test(path.get(), G_FILE_TEST_IS_REGULAR) && access(path.get(), X_OK) == 0) installed.push_back(&t);
  }
  return installed;
}

const TToolkit& InstalledToolkit(std::string_view name, const std::vector<const TToolkit*>& installed,
                                 const char* where) {
  for (const TToolkit* t : installed)
    if (SameName(t->Name, name)) return *t;
  // A second pass over the whole table tells a known toolkit that is not installed from a name
  // that is unknown altogether.
  for (const TToolkit& t : AllToolkits())
    if (SameName(t.Name, name))
      throw EToolkitChoiceError("the toolkit " + std::string(t.Name) + " (" + t.Title + ") named by " + where +
                                " is not installed; installed: " + ToolkitNames(installed));
  throw EToolkitChoiceError("unknown toolkit \"" + Shown(name) + "\" for " + where +
                            "; installed: " + ToolkitNames(installed));
}

const TToolkit& ChosenToolkit(const char* option, const std::vector<const TToolkit*>& installed) {
  // A toolkit asked for by name is never swapped for another: if it is not installed, this throws.
  // An empty option value still counts as given and is looked up, whereas an empty environment
  // variable counts as unset.
  if (option) return InstalledToolkit(option, installed, "--toolkit");
  const char* variable = g_getenv("DIALOGTEST_TOOLKIT");
  if (variable && *variable) return InstalledToolkit(variable, installed, "DIALOGTEST_TOOLKIT");
  // This also guards the front() at the end, which must not be called on an empty list.
  if (installed.empty()) {
    std::string packages;
    for (const TToolkit& t : AllToolkits())
      packages += (packages.empty() ? "" : ", ") + std::string("dialogtest-") + t.Name;
    throw EToolkitChoiceError("no toolkit's program is installed (the packages " + packages + " each bring one)");
  }
  if (const char* desktops = g_getenv("XDG_CURRENT_DESKTOP")) {
    const TGStrv names(g_strsplit(desktops, ":", -1));
    // The desktop's own order outranks the table's: for "A:B", a toolkit built on A is taken even
    // if one built on B stands earlier among those installed.
    for (const gchar* const* desktop = names.get(); *desktop; ++desktop)
      for (const TToolkit* t : installed)
        if (**desktop && OfDesktop(*t, *desktop)) return *t;
  }
  return *installed.front();
}

std::string ToolkitsHelp(const std::vector<const TToolkit*>& installed) {
  std::string installedNames;
  for (const TToolkit* t : installed)
    installedNames += (installedNames.empty() ? "" : ", ") + std::string(t->Name) + " (" + t->Title + ")";
  std::string desktops;
  for (const TToolkit& t : AllToolkits()) {
    // A toolkit with no desktops is left out of this list, though it can still be named or be the
    // fallback.
    if (!*t.Desktops) continue;
    const TGStrv names(g_strsplit(t.Desktops, ":", -1));
    const TGCharPtr joined(g_strjoinv(", ", names.get()));
    desktops += std::string(desktops.empty() ? "" : "; ") + t.Name + " on " + joined.get();
  }
  return "Toolkits installed: " + (installedNames.empty() ? std::string("none") : installedNames) +
         ".\nThe dialogtest command runs the one --toolkit names, else the one in\n"
         "DIALOGTEST_TOOLKIT, else the desktop's own where it is installed (by\n"
         "XDG_CURRENT_DESKTOP: " +
         desktops + "), else " + AllToolkits().front().Name + ".\n";
}

std::string OwnDirectory() {
  // The link leads to the executable file itself, so a command started through a symbolic link
  // still finds the directory where its program really is.
  const TGCharPtr exe(g_file_read_link("/proc/self/exe", nullptr));
  if (!exe) return ".";
  const TGCharPtr dir(g_path_get_dirname(exe.get()));
  return dir.get();
}

// Goes by the executable's file name, compared exactly. Null also comes back when the link cannot
// be read.
const TToolkit* OwnToolkit() {
  const TGCharPtr exe(g_file_read_link("/proc/self/exe", nullptr));
  if (!exe) return nullptr;
  const TGCharPtr base(g_path_get_basename(exe.get()));
  for (const TToolkit& t : AllToolkits())
    if (std::strcmp(base.get(), t.Program) == 0) return &t;
  return nullptr;
}

std::string RunToolkitProgram(const std::string& dir, const TToolkit& toolkit, char** argv) {
  const TGCharPtr path(g_build_filename(dir.c_str(), toolkit.Program, nullptr));
  // On success execv does not return, so the line after it runs only on failure. The new program
  // gets the same argv, including argv[0], which therefore still names the command.
  execv(path.get(), argv);
  return "cannot start " + Shown(path.get()) + ": " + std::strerror(errno);
}

bool TakesValue(std::string_view option) {
  static constexpr std::string_view withValues[] = {"--type",      "--buttons",    "--title",   "--text",
                                                    "--text-file", "--screenshot", "--toolkit", "--output",
                                                    "--languages", "--dpi",        "--display"};
  for (const std::string_view o : withValues)
    if (option == o) return true;
  return false;
}

// Expects argv to end with a null pointer and to hold at least the program's name, since the scan
// starts after it.
bool AsksComparison(char** argv) {
  for (char** arg = argv + 1; *arg; ++arg) {
    const std::string_view a = *arg;
    if (a == "--") return false;
    if (a == "--compare") return true;
    // Skips the value, so "--text --compare" asks for no comparison. "--text=x" is not in the list
    // and skips nothing. The test of arg[1] keeps an option at the very end from carrying the scan
    // past the closing null.
    if (TakesValue(a) && arg[1]) ++arg;
  }
  return false;
}

std::string RunComparisonProgram(const std::string& dir, char** argv) {
  const TGCharPtr path(g_build_filename(dir.c_str(), "dialogtest-compare", nullptr));
  execv(path.get(), argv);
  return "cannot start " + Shown(path.get()) + ": " + std::strerror(errno);
}
