// The dialogtest command as installed: it picks the toolkit and runs that
// toolkit's program in its place. It loads no toolkit itself, so a start
// costs one exec more and nothing else; the toolkit programs (in a private
// directory beside the command) parse and check every other option.
#include <sysexits.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/toolkits.h"

#ifndef DT_PROGRAMDIR_FROM_BINDIR
#define DT_PROGRAMDIR_FROM_BINDIR "../libexec/dialogtest"
#endif

namespace {

constexpr const char* CommandName = "dialogtest";

// The value of the last --toolkit before a lone "--", as the programs'
// option parser reads it; null where none is given (or it lacks its
// value, which the program then reports).
const char* ToolkitOption(int argc, char** argv) {
  constexpr std::string_view option = "--toolkit";
  const char* value = nullptr;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--") break;
    if (arg == option && i + 1 < argc)
      value = argv[++i];
    else if (arg.starts_with(option) && arg.size() > option.size() && arg[option.size()] == '=')
      value = argv[i] + option.size() + 1;
  }
  return value;
}

// --compare runs the comparison's own program in this one's place: it
// shows the dialog on every toolkit, and what it links stays out of the
// command's normal start.
void RunComparison(const std::string& dir, char** argv) {
  if (!AsksComparison(argv)) return;
  const std::string failure = RunComparisonProgram(dir, argv);
  std::fprintf(stderr, "%s: %s\n", CommandName, failure.c_str());
  std::exit(EX_UNAVAILABLE);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string dir = OwnDirectory() + "/" + DT_PROGRAMDIR_FROM_BINDIR;
  RunComparison(dir, argv);
  const std::vector<const TToolkit*> installed = InstalledToolkits(dir);
  try {
    const TToolkit& toolkit = ChosenToolkit(ToolkitOption(argc, argv), installed);
    const std::string failure = RunToolkitProgram(dir, toolkit, argv);
    std::fprintf(stderr, "%s: %s\n", CommandName, failure.c_str());
    return EX_UNAVAILABLE;
  } catch (const EToolkitChoiceError& e) {
    std::fprintf(stderr, "%s: %s\n", CommandName, e.what());
    return installed.empty() ? EX_UNAVAILABLE : EX_USAGE;
  }
}
