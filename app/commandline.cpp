/*
 * Turns the argument vector into a TCommandLine and then acts on it. GLib's parser calls the
 * option handlers, which share one TParseState as their user data; rules that span several options
 * wait until parsing is over, because options come in any order. ParseCommandLine then reads the
 * named files and returns the result, unless another program takes over or the version is printed.
 * RequestOf turns that result into a dialog request and ApplyPresets into settings of the main
 * window. RunCommandLine, called once the display is open, shows one of the two and turns the
 * outcome into an exit status.
 */
#include "app/commandline.h"

#include <glib.h>
#include <sysexits.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "app/describe.h"
#include "app/shown.h"
#include "app/toolkits.h"
#include "app/windowcapture.h"
#include "lcl/components/application.h"
#include "lcl/controls/extctrls.h"
#include "lcl/controls/stdctrls.h"
#include "lcl/dialogs.h"
#include "lcl/dialogsupport/countdown.h"
#include "lcl/port/interfacebase.h"
#include "lcl/support/boundedread.h"
#include "lcl/support/ownedhandle.h"
#include "lcl/text/accelerators.h"
#include "lcl/text/utf8text.h"

namespace {

// The time of a --timeout without a button ran out: no answer, and a status
// no answer has (as timeout(1) ends).
constexpr int EXIT_TIMED_OUT = 124;

// Folds ASCII letters only, so the names come out the same in every locale. The std::string takes
// its copy before the GLib buffer goes out of scope.
std::string Lowered(const char* name) {
  const TGCharPtr lower(g_ascii_strdown(name, -1));
  return lower.get();
}

// Names on the command line, by item index of the window's groups: the
// vocabulary's names, written in lower case (any case is accepted).
const std::array<std::string, MtList.size()> TypeNames = [] {
  std::array<std::string, MtList.size()> names;
  for (size_t i = 0; i < MtList.size(); ++i) names[i] = Lowered(DialogTypes[MtList[i]].Name);
  return names;
}();
// An index here is also an index into BtnList and a bit of ButtonItems, so the three must keep the
// same order: ButtonNamed and RequestOf go from one to the other by number alone.
const std::array<std::string, BtnList.size()> ButtonNames = [] {
  std::array<std::string, BtnList.size()> names;
  for (size_t i = 0; i < BtnList.size(); ++i) names[i] = Lowered(StandardButton(BtnList[i]).Name);
  return names;
}();

// Errors raised by our own option handlers already say what is accepted.
GQuark OwnErrorDomain() { return g_quark_from_static_string("dialogtest-command-line"); }

// The separator goes in front of each name but the first, so "yes" and "no" give "yes, no" with no
// trailing comma.
template <size_t N>
std::string Joined(const std::array<std::string, N>& names) {
  std::string s;
  for (const std::string& n : names) s += (s.empty() ? "" : ", ") + n;
  return s;
}

// The result is a view into the caller's bytes and lives no longer than they do. A text of blanks
// alone comes back empty.
std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && g_ascii_isspace(s.front())) s.remove_prefix(1);
  while (!s.empty() && g_ascii_isspace(s.back())) s.remove_suffix(1);
  return s;
}

// Returns the item index, ignoring ASCII case. The sizes are compared first because s need not end
// in a NUL, and because comparing s.size() letters alone would let "no" match any longer name that
// begins with those two letters.
template <size_t N>
std::optional<int> FindName(const std::array<std::string, N>& names, std::string_view s) {
  for (size_t i = 0; i < N; ++i)
    if (s.size() == names[i].size() && g_ascii_strncasecmp(names[i].c_str(), s.data(), s.size()) == 0)
      return static_cast<int>(i);
  return std::nullopt;
}

// Returns FALSE so that a handler can set the error and refuse the value in one statement. The
// literal form is needed because the message may hold a "%" from the user's argument, which must
// not be read as a format. The domain is what tells UsageMessage that the text is already
// complete.
gboolean Fail(GError** error, const std::string& message) {
  g_set_error_literal(error, OwnErrorDomain(), 0, message.c_str());
  return FALSE;
}

// What the parser writes into. The switches are gboolean, not bool, because GLib stores an
// int-sized value through the pointers AddOptions gives it. They stay out of Options until
// ParseCommandLine has checked how they combine.
struct TParseState {
  TCommandLine Options;
  gboolean Custom = FALSE;
  gboolean Native = FALSE;
  gboolean Version = FALSE;
  gboolean PrintName = FALSE;
  gboolean Checked = FALSE;
  gboolean Describe = FALSE;
  // Null unless --toolkit was given; RunOtherToolkit takes null as "stay in this program".
  const TToolkit* Toolkit = nullptr;
  // Only the name is kept while parsing, with "-" for standard input. The reading waits until it
  // is settled that this program, and not another toolkit's, goes on.
  std::optional<std::string> TextFile;
  std::optional<std::string> DetailsFile;
};

// The pointer is the one AddOptions hands to g_option_group_new, so the type in this cast and the
// object passed there must change together.
TCommandLine& OptionsOf(gpointer data) { return static_cast<TParseState*>(data)->Options; }

// Option handlers get the argument's raw bytes (G_OPTION_FLAG_FILENAME): a
// text the locale cannot convert is repaired, not refused.
gboolean OnType(const gchar*, const gchar* value, gpointer data, GError** error) {
  const std::optional<int> item = FindName(TypeNames, value);
  if (!item)
    return Fail(error, "unknown dialog type \"" + Shown(value) + "\" for --type; accepted: " + Joined(TypeNames));
  // Stored as an item index, which ApplyPresets hands to the radio group unchanged and RequestOf
  // maps to a dialog type. A repeated --type replaces the earlier one.
  OptionsOf(data).TypeItem = item;
  return TRUE;
}

// Collects into a local set and stores it only once the whole list is understood, so a second
// --buttons replaces the first instead of adding to it. "yes, ,no,yes" sets the bits of yes and
// no: blank pieces are skipped and a repeated name sets the same bit again. An empty list stores
// no bits.
gboolean OnButtons(const gchar*, const gchar* value, gpointer data, GError** error) {
  decltype(TCommandLine::ButtonItems) items;
  std::string_view rest = value;
  while (!rest.empty()) {
    const size_t comma = rest.find(',');
    const std::string_view name = Trimmed(rest.substr(0, comma));
    // The last piece has no comma. Without the test, npos + 1 would wrap to 0, rest would stay as
    // it is and the loop would never end.
    rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    if (name.empty()) continue;
    const std::optional<int> item = FindName(ButtonNames, name);
    if (!item)
      return Fail(error, "unknown button \"" + Shown(name) +
                             "\" in --buttons; accepted, comma-separated: " + Joined(ButtonNames));
    items.set(*item);
  }
  OptionsOf(data).ButtonItems = items;
  return TRUE;
}

// A button named by an option that takes one.
std::optional<TMsgDlgBtn> ButtonNamed(std::string_view name, const char* option, GError** error) {
  // Either returns a button or sets the error, never both, so a caller that gets no value must
  // return FALSE without setting an error of its own. The option's name is passed in only for the
  // message.
  if (const std::optional<int> item = FindName(ButtonNames, Trimmed(name))) return BtnList.at(*item);
  Fail(error, "unknown button \"" + Shown(name) + "\" for " + option + "; accepted: " + Joined(ButtonNames));
  return std::nullopt;
}

gboolean OnCheckBox(const gchar*, const gchar* value, gpointer data, GError** error) {
  const TUtf8Text text{std::string(value)};
  // The test is made on the caption without its accelerator marks, since one that holds nothing
  // else would leave the check box without a text. The marks stay in the stored caption.
  if (DeleteAmpersands(text).empty())
    return Fail(error, "empty caption in --checkbox \"" + Shown(value) + "\"; give the check box a text");
  OptionsOf(data).DialogOptions.CheckBoxCaption = text;
  return TRUE;
}

gboolean OnLabel(const gchar*, const gchar* value, gpointer data, GError** error) {
  const std::string_view given = value;
  // Splits at the first "=", so the text may hold more of them: "no=a=b" puts "a=b" on the No
  // button.
  const size_t equals = given.find('=');
  if (equals == std::string_view::npos) return Fail(error, "--label takes BUTTON=TEXT, not \"" + Shown(given) + "\"");
  const std::optional<TMsgDlgBtn> button = ButtonNamed(given.substr(0, equals), "--label", error);
  if (!button) return FALSE;
  const TUtf8Text text(std::string(given.substr(equals + 1)));
  if (DeleteAmpersands(text).empty())
    return Fail(error, "empty label in --label \"" + Shown(given) + "\"; give the button a text");
  // Labels is indexed by the button's enum value, not by its item index in BtnList. Each button
  // has its own slot, which is what makes the option repeatable; a second label for the same
  // button replaces the first.
  OptionsOf(data).DialogOptions.Labels.at(static_cast<size_t>(*button)) = text;
  return TRUE;
}

gboolean OnDefault(const gchar*, const gchar* value, gpointer data, GError** error) {
  const std::optional<TMsgDlgBtn> button = ButtonNamed(value, "--default", error);
  // An unknown name stores an empty value here, which has no effect: the FALSE returned below
  // fails the parse and ParseCommandLine throws before the options are used.
  OptionsOf(data).DialogOptions.DefaultButton = button;
  return button.has_value();
}

gboolean OnEscape(const gchar*, const gchar* value, gpointer data, GError** error) {
  const std::optional<TMsgDlgBtn> button = ButtonNamed(value, "--escape", error);
  OptionsOf(data).DialogOptions.EscapeButton = button;
  return button.has_value();
}

// SECONDS[:BUTTON]: a whole number of seconds from 1 to a day.
gboolean OnTimeout(const gchar*, const gchar* value, gpointer data, GError** error) {
  const std::string_view given = value;
  const size_t colon = given.find(':');
  // Without a colon, find gives npos and substr takes the whole value. "30:no" gives "30" here and
  // leaves "no" for the button; blanks around either part are dropped.
  const std::string_view seconds = Trimmed(given.substr(0, colon));
  const std::string bad = "the timeout \"" + Shown(given) + "\" for --timeout is not ";
  guint64 n = 0;
  // The view does not end at the colon for a C function, so the digits are copied into a string,
  // which lives until the condition is evaluated. The parser itself enforces the range, so n is
  // only used when it lies from 1 to MaxTimeoutSeconds.
  if (seconds.empty() ||
      !g_ascii_string_to_unsigned(std::string(seconds).c_str(), 10, 1, MaxTimeoutSeconds, &n, nullptr))
    return Fail(error, bad + "a whole number of seconds from 1 to " + std::to_string(MaxTimeoutSeconds) +
                           ", optionally followed by :BUTTON");
  TMsgDlgOptions& options = OptionsOf(data).DialogOptions;
  options.TimeoutSeconds = static_cast<int>(n);
  // Clears the button of an earlier --timeout: after "--timeout 10:no --timeout 5" the five
  // seconds must not still answer No.
  options.TimeoutButton.reset();
  if (colon == std::string_view::npos) return TRUE;
  options.TimeoutButton = ButtonNamed(given.substr(colon + 1), "--timeout", error);
  return options.TimeoutButton.has_value();
}

gboolean OnTitle(const gchar*, const gchar* value, gpointer data, GError**) {
  OptionsOf(data).Caption = TUtf8Text(value);
  return TRUE;
}

gboolean OnText(const gchar*, const gchar* value, gpointer data, GError**) {
  // An empty text still counts as given: RequestOf then shows an empty message instead of the
  // starting one, and --text-file is still refused beside it.
  OptionsOf(data).Text = TUtf8Text(value);
  return TRUE;
}

gboolean OnTextFile(const gchar*, const gchar* value, gpointer data, GError** error) {
  if (!*value) return Fail(error, "--text-file needs a file name, or - for standard input");
  static_cast<TParseState*>(data)->TextFile = value;
  return TRUE;
}

gboolean OnDetails(const gchar*, const gchar* value, gpointer data, GError**) {
  OptionsOf(data).DialogOptions.Details = TUtf8Text(value);
  return TRUE;
}

gboolean OnDetailsFile(const gchar*, const gchar* value, gpointer data, GError** error) {
  if (!*value) return Fail(error, "--details-file needs a file name, or - for standard input");
  static_cast<TParseState*>(data)->DetailsFile = value;
  return TRUE;
}

gboolean OnScreenshot(const gchar*, const gchar* value, gpointer data, GError** error) {
  // An empty name must be refused here, because an empty Screenshot means that no picture was
  // asked for and the option would be dropped silently.
  if (!*value) return Fail(error, "--screenshot needs a file name for the PNG");
  OptionsOf(data).Screenshot = value;
  return TRUE;
}

gboolean OnToolkit(const gchar*, const gchar* value, gpointer data, GError** error) {
  // The choice error is turned into a GError here because a C++ exception must not unwind through
  // GLib's C parser, which is the caller.
  try {
    const std::vector<const TToolkit*> installed = InstalledToolkits(OwnDirectory());
    // The toolkit is kept by address, and RunOtherToolkit compares that address with OwnToolkit().
    // It has to outlive the local list, which ends with this handler.
    static_cast<TParseState*>(data)->Toolkit = &InstalledToolkit(value, installed, "--toolkit");
    return TRUE;
  } catch (const EToolkitChoiceError& e) {
    return Fail(error, e.what());
  }
}

// What each option with a value accepts, for errors the parser itself
// raises (such as a missing value).
struct TAccepted {
  const char* Option;
  std::string What;
};

// Built only when an error needs it, since it looks up the installed toolkits. The array's size
// must match its entries: an extra one does not compile, but a missing one would leave a null
// Option, which NamesOption cannot take. --text and --text-file may stand in either order because
// NamesOption tells them apart.
std::array<TAccepted, 13> AcceptedValues() {
  return {{{"--type", "one of " + Joined(TypeNames)},
           {"--toolkit", "one of the installed toolkits: " + ToolkitNames(InstalledToolkits(OwnDirectory()))},
           {"--buttons", "a comma-separated list of " + Joined(ButtonNames) + " (or nothing)"},
           {"--title", "a text (empty: the dialog type's caption)"},
           {"--text-file", "a file name, or - for standard input"},
           {"--text", "a text"},
           {"--details-file", "a file name, or - for standard input"},
           {"--details", "a text"},
           {"--screenshot", "a file name for the PNG"},
           {"--label", "BUTTON=TEXT, BUTTON one of " + Joined(ButtonNames)},
           {"--default", "one of the dialog's buttons: " + Joined(ButtonNames)},
           {"--escape", "one of the dialog's buttons but help: " + Joined(ButtonNames)},
           {"--timeout", "SECONDS (1 to " + std::to_string(MaxTimeoutSeconds) + ") or SECONDS:BUTTON"}}};
}

// Looks for the option as a whole name. In a message that ends in "--text-file", "--text" is found
// but followed by "-", so the search goes on from the next character and ends in false;
// "--text-file" itself ends the message and matches.
bool NamesOption(std::string_view message, std::string_view option) {
  for (size_t at = message.find(option); at != std::string_view::npos; at = message.find(option, at + 1)) {
    const size_t end = at + option.size();
    if (end == message.size() || !(g_ascii_isalnum(message[end]) || message[end] == '-')) return true;
  }
  return false;
}

// Adds to GLib's own message what the option accepts, so that "Missing argument for --type" goes
// on with "; --type takes one of" and the names. A message that names no listed option points to
// --help instead.
std::string UsageMessage(const GError& error) {
  const std::string message = Shown(error.message);
  if (error.domain == OwnErrorDomain()) return message;
  for (const TAccepted& a : AcceptedValues())
    if (NamesOption(message, a.Option)) return message + "; " + a.Option + " takes " + a.What;
  return message + "; run \"" + Application->ExeBaseName() + " --help\" for the options";
}

// GLib's message for a value it cannot convert to text names no option
// (the toolkit's options are strings, converted from the locale's charset):
// the first argument that does not convert is that value, given as
// "--option=value" or after its option.
std::string UnconvertibleValueMessage(int argc, char** argv) {
  // Starts after the program's name. The arguments must still be complete, which they are after a
  // failed parse: GLib takes out what it has read only on success.
  for (int i = 1; i < argc; ++i) {
    const TGCharPtr converted(g_locale_to_utf8(argv[i], -1, nullptr, nullptr, nullptr));
    if (converted) continue;
    std::string_view value(argv[i]), option;
    // For "--name=value" only the part after the first "=" is quoted, and the part before it is
    // reported as the option.
    if (const size_t equals = value.find('='); value.starts_with("-") && equals != std::string_view::npos) {
      option = value.substr(0, equals);
      value.remove_prefix(equals + 1);
    } else if (i > 1 && std::string_view(argv[i - 1]).starts_with("-")) {
      option = argv[i - 1];
    }
    const std::string quoted = "\"" + Shown(value) + "\"";
    if (option.empty()) return "the argument " + quoted + " is not valid text";
    return "the value " + quoted + " of " + Shown(option) + " is not valid text";
  }
  // Everything converted, so the fault lies elsewhere; the caller keeps GLib's message when it
  // gets an empty string.
  return "";
}

constexpr const char* Summary =
    "Composes a message dialog in the tool's window, or shows it on its own\n"
    "with --custom or --native and exits with its modal result.";

// The exit statuses are spelt out as numbers in this text, so they must be changed together with
// the code: 124 is EXIT_TIMED_OUT, 70 is EX_SOFTWARE and 73 is EX_CANTCREAT in RunCommandLine and
// CaptureStatus, and 69 is EX_UNAVAILABLE in RunOtherToolkit.
std::string Description() {
  return "Types: " + Joined(TypeNames) + ".\nButtons (any case): " + Joined(ButtonNames) +
         ".\n\nWithout --default, the custom dialog has no default button (the focus starts\n"
         "on its first) and the native one takes the first shown of Yes, OK, Yes to All,\n"
         "All, Retry, Cancel, No, No to all, Abort, Ignore, Close. Without --escape,\n"
         "Escape does nothing in the custom dialog and answers Cancel in the native one\n"
         "(on Qt, the button Qt takes for Escape); the close box answers Cancel in both.\n"
         "--default and --escape name one of the dialog's buttons (--escape not Help,\n"
         "which gives no answer). --timeout counts down on its BUTTON, else on the\n"
         "button the focus starts on; without BUTTON the time running out ends the\n"
         "program with status 124 and prints nothing.\n\n"
         "Exit status: the modal result of the answered dialog with --custom or --native\n"
         "(also printed as \"mr= N\", or by name with --print-name); 0 after --screenshot\n"
         "and when the main window closes; 124 when a --timeout without a button ran\n"
         "out; 64 for bad usage; 66 when the --text-file or --details-file cannot be\n"
         "read; 69 when no display can be opened or no toolkit's program can be\n"
         "started; 70 for an internal error; 73 when the screenshot cannot be written;\n"
         "74 when the connection to the display is lost. A terminating signal ends the\n"
         "program as that signal (the shell reports 128 + its number). None of these\n"
         "prints an answer.\n\n"
         "Comparison: dialogtest --compare, with the options that compose a dialog,\n"
         "shows it on every installed toolkit, custom and native, and writes into\n"
         "--output DIR (default: a new folder here, named in the first line printed)\n"
         "compare.png (a sheet of the pictures), compare.json (the facts of each, as\n"
         "--describe prints them) and compare.html (both, what differs marked), and\n"
         "prints the table. --languages de,fr and --dpi 96,144 make a sheet for each;\n"
         "--offscreen shows every dialog on a private display (Xvfb), as each --dpi\n"
         "is; --open opens the page. Exit status 0 when every toolkit showed the\n"
         "dialog, 69 when one failed (its row says why).\n\n" +
         ToolkitsHelp(InstalledToolkits(OwnDirectory())) +
         "\nExamples:\n"
         "  dialogtest --custom --type warning --buttons yes,no --text \"Delete the file?\"\n"
         "      The custom-drawn dialog alone; a click on \"No\" exits with status 7.\n"
         "  dialogtest --native --buttons yes,no --label no=Keep --default no --escape no\n"
         "      Own captions; Return, Escape and the close box answer Keep (status 7).\n"
         "  dialogtest --toolkit gtk3 --type error --buttons ok,cancel --text \"Disk full\"\n"
         "      The main window on GTK 3 with a dialog composed, ready to show.\n"
         "  dialogtest --native --type information --screenshot info.png\n"
         "      A PNG of the toolkit's own dialog once it is painted; exits 0.\n"
         "  journalctl -n 200 | dialogtest --custom --text-file -\n"
         "      A message longer than one argument may be, from standard input.\n";
}

// Registers the options with pointers into state, so state must stay in place until parsing is
// done.
void AddOptions(GOptionContext* context, TParseState& state) {
  // The array may be local because GLib copies the entries, but it keeps the pointers to their
  // strings, which therefore have to be literals or live as long as the context. The entry of
  // nulls marks the end.
  const GOptionEntry entries[] = {
      {"custom", 0, 0, G_OPTION_ARG_NONE, &state.Custom,
       "Show only the custom-drawn dialog (as \"LazMsg\" does), no main window", nullptr},
      {"native", 0, 0, G_OPTION_ARG_NONE, &state.Native,
       "Show only the toolkit's native dialog (as \"Message\" does), no main window", nullptr},
      {"type", 0, G_OPTION_FLAG_FILENAME, G_OPTION_ARG_CALLBACK, reinterpret_cast<gpointer>(&OnType),
       "Dialog type: warning, error, information, confirmation or custom", "TYPE"},
      {"buttons", 0, G_OPTION_FLAG_FILENAME, G_OPTION_ARG_CALLBACK, reinterpret_cast<gpointer>(&OnButtons),
       "Comma-separated dialog buttons (see below); empty or none: OK alone", "LIST"},
      {"title", 0, G_OPTION_FLAG_FILENAME, G_OPTION_ARG_CALLBACK, reinterpret_cast<gpointer>(&OnTitle),
       "Dialog caption; empty for the type's caption", "TEXT"},
      {"text", 0, G_OPTION_FLAG_FILENAME, G_OPTION_ARG_CALLBACK, reinterpret_cast<gpointer>(&OnText), "Message text",
       "TEXT"},
      {"text-file", 0, G_OPTION_FLAG_FILENAME, G_OPTION_ARG_CALLBACK, reinterpret_cast<gpointer>(&OnTextFile),
       "Read the message text from FILE (- for standard input)", "FILE"},
      {"label", 0, G_OPTION_FLAG_FILENAME, G_OPTION_ARG_CALLBACK, reinterpret_cast<gpointer>(&OnLabel),
       "Show TEXT on BUTTON (\"&\" marks its accelerator); repeatable", "BUTTON=TEXT"},
      {"default", 0, G_OPTION_FLAG_FILENAME, G_OPTION_ARG_CALLBACK, reinterpret_cast<gpointer>(&OnDefault),
       "Return answers BUTTON, which has the focus (see below)", "BUTTON"},
      {"escape", 0, G_OPTION_FLAG_FILENAME, G_OPTION_ARG_CALLBACK, reinterpret_cast<gpointer>(&OnEscape),
       "Escape and the close box answer BUTTON (see below)", "BUTTON"},
      {"timeout", 0, G_OPTION_FLAG_FILENAME, G_OPTION_ARG_CALLBACK, reinterpret_cast<gpointer>(&OnTimeout),
       "Answer BUTTON after SECONDS, counting down on a button; any key stops it (see below)", "SECONDS[:BUTTON]"},
      {"checkbox", 0, G_OPTION_FLAG_FILENAME, G_OPTION_ARG_CALLBACK, reinterpret_cast<gpointer>(&OnCheckBox),
       "A check box under the message (\"&\" marks its accelerator); its state is printed after the answer "
       "as \"checked= 1\" or \"checked= 0\"",
       "TEXT"},
      {"checked", 0, 0, G_OPTION_ARG_NONE, &state.Checked, "Tick the check box of --checkbox as the dialog opens",
       nullptr},
      {"details", 0, G_OPTION_FLAG_FILENAME, G_OPTION_ARG_CALLBACK, reinterpret_cast<gpointer>(&OnDetails),
       "A longer text under the message, shown and hidden by a \"Details\" control (hidden as the dialog "
       "opens; empty: none)",
       "TEXT"},
      {"details-file", 0, G_OPTION_FLAG_FILENAME, G_OPTION_ARG_CALLBACK, reinterpret_cast<gpointer>(&OnDetailsFile),
       "The text of --details read from FILE, or - for standard input", "FILE"},
      {"print-name", 0, 0, G_OPTION_ARG_NONE, &state.PrintName,
       "Print the answer's name (\"No\", in the user's language), not \"mr= N\"", nullptr},
      {"screenshot", 0, G_OPTION_FLAG_FILENAME, G_OPTION_ARG_CALLBACK, reinterpret_cast<gpointer>(&OnScreenshot),
       "Write a PNG of the shown window once painted, close it and exit 0", "FILE"},
      {"describe", 0, 0, G_OPTION_ARG_NONE, &state.Describe,
       "With --custom or --native: print the shown dialog's facts as JSON once it is painted, close it and exit 0",
       nullptr},
      {"toolkit", 0, G_OPTION_FLAG_FILENAME, G_OPTION_ARG_CALLBACK, reinterpret_cast<gpointer>(&OnToolkit),
       "Run on this toolkit (see below for those installed)", "NAME"},
      {"version", 0, 0, G_OPTION_ARG_NONE, &state.Version, "Print the version and the toolkit, then exit", nullptr},
      {nullptr, 0, 0, G_OPTION_ARG_NONE, nullptr, nullptr, nullptr},
  };
  // The fourth argument is the data pointer each handler receives. The last one, null, is the
  // function that would free it: state belongs to ParseCommandLine, not to the group.
  GOptionGroup* group = g_option_group_new(nullptr, nullptr, nullptr, &state, nullptr);
  g_option_group_add_entries(group, entries);
  g_option_context_set_main_group(context, group);  // the context owns the group
  // The display opens later, in Application->Initialize, so that bad usage
  // is reported even where no display exists.
  if (GOptionGroup* toolkit = WidgetSet->ToolkitOptionGroup()) g_option_context_add_group(context, toolkit);
}

// Arguments the parser left: options only are accepted; a lone "--" ends them.
void RejectLeftovers(int argc, char** argv) {
  // Runs after a successful parse, when argv holds only the program's name and what no option
  // claimed.
  for (int i = 1; i < argc; ++i)
    if (std::string_view(argv[i]) != "--")
      throw ECommandLineError("unexpected argument \"" + Shown(argv[i]) + "\"; " + Application->ExeBaseName() +
                              " takes options only (see --help)");
}

// The message of --text-file (or the details of --details-file), repaired
// as a --text argument is.
TUtf8Text ReadTextFile(const std::string& path, const char* what = "the message") {
  // A read error becomes an ETextFileError, not an ECommandLineError, so that the caller can tell
  // an unreadable file from bad usage. The size limit holds for standard input as well as for a
  // named file.
  try {
    return TUtf8Text(path == "-" ? ReadAtMost(STDIN_FILENO, MAX_TEXT_FILE_SIZE)
                                 : ReadRegularFile(path, MAX_TEXT_FILE_SIZE));
  } catch (const EBoundedReadError& e) {
    const std::string name = path == "-" ? "standard input" : "\"" + Shown(path) + "\"";
    throw ETextFileError(std::string("cannot read ") + what + " from " + name + ": " + e.what());
  }
}

// The details of --details-file; standard input serves one of the two files.
void ReadDetailsFile(const TParseState& state, TMsgDlgOptions& options) {
  if (!state.DetailsFile) return;
  if (options.Details) throw ECommandLineError("--details and --details-file exclude each other; give one");
  // Standard input can be read to its end only once, so the second reader would find nothing.
  // Where no --text-file was given, the comparison of the empty optional with "-" is false.
  if (*state.DetailsFile == "-" && state.TextFile == "-")
    throw ECommandLineError("--text-file - and --details-file - cannot both read standard input; give one a file");
  options.Details = ReadTextFile(*state.DetailsFile, "the details");
}

// Options that name a button the dialog does not show, and the like, are
// bad usage: no dialog is shown half as asked.
void CheckDialogOptions(const TCommandLine& options) {
  // Checks against the normalized buttons, those the dialog will really have, and not against the
  // bare list from --buttons. An empty string means that no problem was found.
  const std::string problem =
      DialogOptionsProblem(NormalizedMsgDlgButtons(RequestOf(options).Buttons), options.DialogOptions);
  if (!problem.empty()) throw ECommandLineError(problem + " (see --buttons)");
}

// The switches become one value, so the code after this need not think of both being set. Neither
// one means the main window.
TDialogPath PathOf(const TParseState& state) {
  if (state.Custom && state.Native) throw ECommandLineError("--custom and --native exclude each other; give one");
  if (state.Custom) return TDialogPath::Custom;
  return state.Native ? TDialogPath::Native : TDialogPath::None;
}

// Expects a path other than None, since whatever is not Custom is shown as the native dialog.
// Blocks until the dialog is closed and returns its modal result.
int32_t ShowOnItsOwn(const TCommandLine& options) {
  const TDialogTest::TDialogRequest request = RequestOf(options);
  return options.Path == TDialogPath::Custom ? ShowCustomDialog(request) : ShowStandardDialog(request);
}

void RunMainWindow(const TCommandLine& options) {
  // The form has to exist before the presets are applied, and they are applied before Run so that
  // the window starts with them.
  Application->CreateForm(DialogTest);
  ApplyPresets(*DialogTest, options);
  Application->Run();
}

// False where the window captured was no dialog the path describes (such
// as the library's own prompt standing in for a native one).
bool PrintDescription(TDialogPath path) {
  const std::string facts = DescribeShownDialog(path);
  if (facts.empty()) return false;
  std::printf("%s\n", facts.c_str());
  // Output to a pipe is held back in a buffer; flushing hands the facts to the reader while the
  // dialog is still being dealt with, not only at exit.
  std::fflush(stdout);
  return true;
}

// Used wherever a capture was asked for: its success or failure is the program's status, and the
// dialog's own result is dropped.
int CaptureStatus(const TWindowCapture& capture) {
  if (capture.Written()) return EX_OK;
  std::fprintf(stderr, "%s: %s\n", Application->ExeBaseName().c_str(), capture.Failure().c_str());
  return EX_CANTCREAT;
}

// A program asked for another toolkit runs that toolkit's program in its
// place, with the same arguments.
void RunOtherToolkit(const TParseState& state, std::vector<char*>& arguments) {
  // Returns only when no toolkit was named or the named one is this program's own. If the other
  // program starts, it takes this process's place, so getting a string back from RunToolkitProgram
  // already means failure.
  const TToolkit* own = OwnToolkit();
  if (!state.Toolkit || state.Toolkit == own) return;
  const std::string failure = RunToolkitProgram(OwnDirectory(), *state.Toolkit, arguments.data());
  std::fprintf(stderr, "%s: %s\n", Application->ExeBaseName().c_str(), failure.c_str());
  std::exit(EX_UNAVAILABLE);
}

void PrintVersion() {
  // OwnToolkit may give null, which is printed as "no toolkit". The exit here keeps --version from
  // going on to any dialog or window.
  const TToolkit* own = OwnToolkit();
  std::printf("dialogtest %s (%s)\n", DT_VERSION, own ? own->Title : "no toolkit");
  std::exit(EX_OK);
}

}  // namespace

TCommandLine ParseCommandLine(int& argc, char**& argv) {
  // Comes before the parser because --compare and the options that go with it are not among the
  // entries of AddOptions and would be refused as unknown. As with a toolkit's program, coming
  // back from the call means that it could not be started.
  if (AsksComparison(argv)) {
    const std::string failure = RunComparisonProgram(OwnDirectory(), argv);
    std::fprintf(stderr, "%s: %s\n", Application->ExeBaseName().c_str(), failure.c_str());
    std::exit(EX_UNAVAILABLE);
  }
  // The parser takes out what it reads; another toolkit's program gets the
  // arguments as they came.
  std::vector<char*> arguments(argv, argv + argc + 1);
  // Declared before the context, and so destroyed after it, because the context's group holds
  // pointers into it. The argument copy made above takes argc + 1 pointers to include the closing
  // null that a program start needs.
  TParseState state;
  const TOwned<GOptionContext> context(g_option_context_new(nullptr));
  g_option_context_set_summary(context.get(), Summary);
  g_option_context_set_description(context.get(), Description().c_str());
  AddOptions(context.get(), state);
  GError* raw = nullptr;
  // --help is answered inside this call, which prints and exits. On success argc and argv shrink
  // to what was not read.
  const bool parsed = g_option_context_parse(context.get(), &argc, &argv, &raw);
  const TGErrorPtr error(raw);
  if (!parsed) {
    std::string message = error ? UsageMessage(*error) : "bad command line";
    // GLib's conversion error does not say which argument was meant, so the arguments are searched
    // for it; the general message stays if none is found.
    if (error && error->domain == G_CONVERT_ERROR) {
      const std::string named = UnconvertibleValueMessage(argc, argv);
      if (!named.empty()) message = named + "; run \"" + Application->ExeBaseName() + " --help\" for the options";
    }
    throw ECommandLineError(message);
  }
  RejectLeftovers(argc, argv);
  // Must come before anything is read: the other program gets the same arguments and reads
  // standard input itself, so a message piped to "--text-file -" must still be there.
  RunOtherToolkit(state, arguments);
  // After the change of toolkit, so that "--toolkit gtk3 --version" is answered by the GTK 3
  // program with its own title.
  if (state.Version) PrintVersion();
  state.Options.Path = PathOf(state);
  state.Options.Describe = state.Describe;
  if (state.Describe && state.Options.Path == TDialogPath::None)
    throw ECommandLineError("--describe needs --custom or --native: it describes the one dialog shown");
  if (state.TextFile) {
    if (state.Options.Text) throw ECommandLineError("--text and --text-file exclude each other; give one");
    state.Options.Text = ReadTextFile(*state.TextFile);
  }
  ReadDetailsFile(state, state.Options.DialogOptions);
  state.Options.PrintName = state.PrintName;
  if (state.Checked && !state.Options.DialogOptions.CheckBoxCaption)
    throw ECommandLineError("--checked needs --checkbox: there is no check box to tick");
  // The state is shared, not copied: the options returned here, and the requests made from them,
  // point at the same bool. That is how RunCommandLine can read after the dialog what the user
  // left ticked.
  if (state.Options.DialogOptions.CheckBoxCaption)
    state.Options.DialogOptions.CheckBoxChecked = std::make_shared<bool>(state.Checked != FALSE);
  // Comes last because it judges the finished options: a button named by --label or --default can
  // only be checked once --buttons, which may follow it, is known.
  CheckDialogOptions(state.Options);
  return state.Options;
}

// Also used by CheckDialogOptions just to learn the buttons, so it must stay free of side effects
// on the window.
TDialogTest::TDialogRequest RequestOf(const TCommandLine& options) {
  TDialogTest::TDialogRequest r;
  r.Caption = options.Caption.value_or("");
  r.Text = options.Text.value_or(StartMessage());
  // -1 stands for no item chosen and leaves the type to DialogTypeOfItem.
  r.DlgType = DialogTypeOfItem(options.TypeItem.value_or(-1));
  r.Options = options.DialogOptions;
  for (size_t i = 0; i < BtnList.size(); ++i)
    if (options.ButtonItems.test(i)) r.Buttons = WithButton(r.Buttons, BtnList[i]);
  return r;
}

// Touches only the controls whose option was given, so the others keep the form's starting values.
// Buttons are ticked but never unticked; the dialog options are handed over in any case.
void ApplyPresets(TDialogTest& form, const TCommandLine& options) {
  if (options.TypeItem) form.rgDlgType->SetItemIndex(*options.TypeItem);
  for (size_t i = 0; i < BtnList.size(); ++i)
    if (options.ButtonItems.test(i)) form.cgButtons->SetChecked(static_cast<int>(i), true);
  if (options.Caption) form.edCaption->SetText(*options.Caption);
  if (options.Text) form.edText->SetText(*options.Text);
  form.SetDialogOptions(options.DialogOptions);
}

int RunCommandLine(const TCommandLine& options) {
  // The capture must be in place before anything is shown, because both ways of showing block
  // until the window is closed. It stays empty when neither a picture nor a description was asked
  // for.
  std::optional<TWindowCapture> capture;
  bool described = false;
  // The callback runs while the dialog is up and reports through described. The file name may be
  // empty here, as --describe works without --screenshot.
  if (options.Describe)
    capture.emplace(options.Screenshot, [&] { described = PrintDescription(options.Path); });
  else if (!options.Screenshot.empty())
    capture.emplace(options.Screenshot);
  int32_t result = 0;
  try {
    if (options.Path == TDialogPath::None)
      RunMainWindow(options);
    else
      result = ShowOnItsOwn(options);
  } catch (const std::exception& e) {
    Application->HandleException(e);
    // Not a modal result: 1 would read as OK.
    return EX_SOFTWARE;
  }
  // The window was captured but gave no facts. If the capture itself failed, this is passed over
  // and CaptureStatus reports the reason.
  if (options.Describe && capture->Written() && !described) {
    std::fprintf(stderr, "%s: the shown dialog could not be described\n", Application->ExeBaseName().c_str());
    return EX_SOFTWARE;
  }
  if (capture) return CaptureStatus(*capture);
  if (options.Path == TDialogPath::None) return EX_OK;
  // Tested before the answer is printed, since a timeout without a button is no answer: the status
  // is 124 and nothing goes to standard output.
  if (result == mrTimedOut) return EXIT_TIMED_OUT;
  const std::string answer = options.PrintName ? std::string(ModalResultDisplayName(result)) : ModalResultText(result);
  std::printf("%s\n", answer.c_str());
  // Null when there was no --checkbox, and then no second line is printed. Otherwise it holds the
  // state after the dialog closed.
  if (const std::shared_ptr<bool>& checked = options.DialogOptions.CheckBoxChecked)
    std::printf("checked= %d\n", *checked ? 1 : 0);
  std::fflush(stdout);
  // The modal result itself is the status, such as 7 for No. A shell sees only its low eight bits.
  return result;
}
