// The command line: one dialog shown from a script, whose answer becomes the
// exit status, or the main window with its controls preset; optionally a
// picture of what is shown.
#pragma once
#include <bitset>
#include <optional>
#include <stdexcept>
#include <string>

#include "app/dialogtestform.h"
#include "lcl/text/utf8text.h"

// Which dialog is shown on its own, without the main window.
enum class TDialogPath { None, Custom, Native };

struct TCommandLine {
  TDialogPath Path = TDialogPath::None;
  std::optional<int> TypeItem;              // radio item index; none: as the window starts
  std::bitset<BtnList.size()> ButtonItems;  // check items to tick
  std::optional<TUtf8Text> Caption;
  std::optional<TUtf8Text> Text;  // from --text or --text-file
  std::string Screenshot;         // PNG file name; empty: none
  TMsgDlgOptions DialogOptions;   // --label, --default, --escape
  bool PrintName = false;         // the answer's name instead of "mr= N"
  bool Describe = false;          // print the shown dialog's facts once it is painted
};

// Bad usage: the message names the bad value and what is accepted.
class ECommandLineError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The file --text-file names cannot be read (or is too large).
class ETextFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A message file larger than this is refused: no dialog shows more than a
// few kilobytes of it, and the whole is kept for copying.
constexpr size_t MAX_TEXT_FILE_SIZE = 8 * 1024 * 1024;

// Parses the options, GTK's own included (the display is not opened here),
// and reads the message of --text-file. Handles --help and --version itself,
// which print and exit 0, and --toolkit naming another toolkit, whose
// program then runs in this one's place. Throws ECommandLineError for bad
// usage and ETextFileError.
TCommandLine ParseCommandLine(int& argc, char**& argv);

// The dialog request of a script run: the window's starting values where an
// option is not given.
TDialogTest::TDialogRequest RequestOf(const TCommandLine& options);

// Sets the main window's controls from the options that were given.
void ApplyPresets(TDialogTest& form, const TCommandLine& options);

// Runs the program as the options ask, after Application->Initialize, and
// answers the exit status.
int RunCommandLine(const TCommandLine& options);
