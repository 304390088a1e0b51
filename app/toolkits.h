// The toolkits the tool is built for, which of them are installed and which
// one a start runs. Each toolkit has a program of its own; the programs sit
// side by side in one directory (the build directory, or the installed
// private one), so a program finds the others beside itself.
#pragma once
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct TToolkit {
  const char* Name;      // as --toolkit and DIALOGTEST_TOOLKIT give it
  const char* Title;     // as its users know it
  const char* Program;   // its program's file name
  const char* Desktops;  // the desktops (as XDG_CURRENT_DESKTOP names them, ':'-separated) built on it
};

// Every toolkit, in the order of preference where the desktop names none
// that is installed.
const std::vector<TToolkit>& AllToolkits();

// A toolkit named on the command line or in the environment cannot be run.
class EToolkitChoiceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The toolkits' names, comma-separated ("none" for none).
std::string ToolkitNames(const std::vector<const TToolkit*>& toolkits);

// The toolkits whose program is in dir.
std::vector<const TToolkit*> InstalledToolkits(const std::string& dir);

// The toolkit of that name among those installed; `where` says where the
// name came from (such as "--toolkit"). Throws EToolkitChoiceError naming
// the installed ones.
const TToolkit& InstalledToolkit(std::string_view name, const std::vector<const TToolkit*>& installed,
                                 const char* where);

// The toolkit a start runs: the one named by --toolkit (the argument is
// null where none was given), else by $DIALOGTEST_TOOLKIT, else the first
// installed one of the desktop ($XDG_CURRENT_DESKTOP), else the first
// installed one. Throws EToolkitChoiceError.
const TToolkit& ChosenToolkit(const char* option, const std::vector<const TToolkit*>& installed);

// What --help says about the toolkits, those installed named.
std::string ToolkitsHelp(const std::vector<const TToolkit*>& installed);

// The directory and the toolkit of the running program (null for a program
// that is no toolkit's, such as a test).
std::string OwnDirectory();
const TToolkit* OwnToolkit();

// Replaces this process with the toolkit's program from dir, given argv as
// it is. Returns only when the program cannot be started, with the reason.
std::string RunToolkitProgram(const std::string& dir, const TToolkit& toolkit, char** argv);

// Whether an option of the programs or of the comparison takes the next
// argument as its value when given without "=" (so that a value such as
// --text "--compare" is not read as an option).
bool TakesValue(std::string_view option);

// Whether the arguments ask for the comparison of every toolkit (--compare
// as an option, before a lone "--").
bool AsksComparison(char** argv);

// Replaces this process with the comparison's program from dir, given argv
// as it is. Returns only when it cannot be started, with the reason.
std::string RunComparisonProgram(const std::string& dir, char** argv);
