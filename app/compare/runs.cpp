/*
 * Runs the dialog programs and stores in each TRun what became of it. RunAll groups runs on
 * private displays into batches and gives a run on the user's display a batch of its own. RunBatch
 * starts the displays and programs, then turns the GLib main context until each run is done;
 * OnCommunicated and OnTimeout report back through the TRunning they were given. Afterwards the
 * exit state and the last lines of output become the run's failure or description.
 */
#include "app/compare/runs.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <gio/gio.h>
#include <glib.h>

#include <memory>
#include <optional>

#include "app/shown.h"
#include "lcl/support/ownedhandle.h"

DT_OWNED_GOBJECT(GSubprocess);
DT_OWNED_GOBJECT(GSubprocessLauncher);
DT_OWNED_GOBJECT(GDataInputStream);

namespace {

// A dialog that has not been painted by then will not be.
constexpr guint RunTimeoutSeconds = 30;
constexpr const char* XvfbProgram = "Xvfb";

template <class T>
using TRef = TOwned<T>;

// A private X display: Xvfb, told its number through a pipe once it
// accepts connections, and gone when this is.
class TPrivateDisplay {
 public:
  // A dpi of 0 means none was asked for and becomes 96. The constructor does not wait for the
  // server, so several can start up at once; Name() does the waiting.
  explicit TPrivateDisplay(int dpi) : FDpi(dpi ? dpi : 96) {
    GError* error = nullptr;
    const std::string dpiText = std::to_string(FDpi);
    // With -displayfd the server picks a free display number itself and writes it to descriptor 1,
    // the pipe read in Name(). Without -noreset it would reset when its last client leaves, and
    // the resource set in SetResolution would be lost before the program connects.
    FServer.reset(g_subprocess_new(
        static_cast<GSubprocessFlags>(G_SUBPROCESS_FLAGS_STDOUT_PIPE | G_SUBPROCESS_FLAGS_STDERR_SILENCE), &error,
        XvfbProgram, "-displayfd", "1", "-noreset", "-nolisten", "tcp", "-dpi", dpiText.c_str(), "-screen", "0",
        "1280x1024x24", nullptr));
    if (!FServer) {
      FFailure = std::string("cannot start Xvfb: ") + (error ? Shown(error->message) : "unknown error");
      g_clear_error(&error);
    }
  }
  ~TPrivateDisplay() {
    if (!FServer) return;
    g_subprocess_send_signal(FServer.get(), SIGTERM);
    // Waits for the server to end, so none is left running once the object is gone.
    g_subprocess_wait(FServer.get(), nullptr, nullptr);
  }
  TPrivateDisplay(const TPrivateDisplay&) = delete;
  TPrivateDisplay& operator=(const TPrivateDisplay&) = delete;

  // Waits until the server answers; the display's name, empty on failure.
  std::string Name() {
    // A name once found is kept, so later calls neither read the pipe nor set the resolution
    // again.
    if (!FName.empty() || !FServer) return FName;
    GInputStream* out = g_subprocess_get_stdout_pipe(FServer.get());
    TRef<GDataInputStream> lines(g_data_input_stream_new(out));
    TGCharPtr line(g_data_input_stream_read_line(lines.get(), nullptr, nullptr, nullptr));
    // No line means the server ended without announcing a display. A line "99" gives the name
    // ":99".
    if (!line || !*line.get()) {
      FFailure = "Xvfb did not start";
      return FName;
    }
    FName = ":" + std::string(line.get());
    SetResolution();
    return FName;
  }
  const std::string& Failure() const { return FFailure; }

 private:
  // The toolkits take a screen's resolution from the Xft.dpi resource.
  void SetResolution() {
    Display* display = XOpenDisplay(FName.c_str());
    if (!display) return;
    const std::string resources = "Xft.dpi:\t" + std::to_string(FDpi) + "\n";
    // Stored on the root window, so it outlasts this connection. For 144 dpi the text is
    // "Xft.dpi:", a tab, "144" and a newline.
    XChangeProperty(display, DefaultRootWindow(display), XA_RESOURCE_MANAGER, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(resources.data()), static_cast<int>(resources.size()));
    XCloseDisplay(display);
  }

  int FDpi;
  TRef<GSubprocess> FServer;
  std::string FName;
  std::string FFailure;
};

std::vector<std::string> ProgramArguments(const TRun& run, const TRunPlace& place) {
  // The first entry only holds the place of argv[0]; Start puts the program's full path there. The
  // picture's path must directly follow --screenshot.
  std::vector<std::string> args = {"dialogtest", run.Custom ? "--custom" : "--native", "--describe", "--screenshot",
                                   run.Picture};
  args.insert(args.end(), place.Arguments.begin(), place.Arguments.end());
  return args;
}

// One program on its way: its process, and what it said once it ended.
struct TRunning {
  // The callbacks hold this object's address, so it must not move or go away while its process or
  // timer is pending. RunBatch therefore keeps each one behind a unique_ptr.
  TRun* Run = nullptr;
  TRef<GSubprocess> Process;
  bool TimedOut = false;
  bool Done = false;
  guint Timeout = 0;
  std::string Out, Err;
};

std::string LastLine(const std::string& text) {
  std::string_view s = text;
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.remove_suffix(1);
  // Trailing line ends are already gone, so "warning\n{}\n" gives "{}". Text without a line break
  // is returned whole, and empty text stays empty.
  const size_t start = s.rfind('\n');
  return std::string(start == std::string_view::npos ? s : s.substr(start + 1));
}

std::string FailureOf(const TRunning& r) {
  // Asked first, because the forced exit ends the program by a signal and would otherwise be
  // reported as such.
  if (r.TimedOut) return "showed no dialog within " + std::to_string(RunTimeoutSeconds) + " s";
  GSubprocess* p = r.Process.get();
  const std::string said = LastLine(r.Err);
  // An exit status exists only for a program that was not ended by a signal, so this has to be
  // settled before reading it.
  if (g_subprocess_get_if_signaled(p))
    return "ended by signal " + std::to_string(g_subprocess_get_term_sig(p)) + (said.empty() ? "" : ": " + Shown(said));
  const int status = g_subprocess_get_exit_status(p);
  if (status != 0) return "exit status " + std::to_string(status) + (said.empty() ? "" : ": " + Shown(said));
  if (LastLine(r.Out).empty()) return "the dialog could not be described";
  return "";
}

void OnCommunicated(GObject* source, GAsyncResult* result, gpointer data) {
  auto* r = static_cast<TRunning*>(data);
  gchar* out = nullptr;
  gchar* err = nullptr;
  // Errors are not asked for: `out` and `err` then stay null, the texts stay empty, and FailureOf
  // judges by the process and its output.
  g_subprocess_communicate_utf8_finish(G_SUBPROCESS(source), result, &out, &err, nullptr);
  if (out) r->Out = out;
  if (err) r->Err = err;
  g_free(out);
  g_free(err);
  r->Done = true;
}

gboolean OnTimeout(gpointer data) {
  auto* r = static_cast<TRunning*>(data);
  r->TimedOut = true;
  // Returning G_SOURCE_REMOVE destroys the timer, so its id is cleared to keep RunBatch from
  // removing it again.
  r->Timeout = 0;
  g_subprocess_force_exit(r->Process.get());
  return G_SOURCE_REMOVE;
}

// The program's environment: the run's language, and on a private display
// nothing of the user's session that would show it elsewhere or read it out.
TRef<GSubprocessLauncher> LauncherFor(const TRun& run, const std::string& display) {
  TRef<GSubprocessLauncher> launcher(g_subprocess_launcher_new(static_cast<GSubprocessFlags>(
      G_SUBPROCESS_FLAGS_STDOUT_PIPE | G_SUBPROCESS_FLAGS_STDERR_PIPE | G_SUBPROCESS_FLAGS_STDIN_INHERIT)));
  // The launcher starts from this process's own environment, so an empty language leaves the
  // user's setting in force.
  if (!run.Language.empty()) g_subprocess_launcher_setenv(launcher.get(), "LANGUAGE", run.Language.c_str(), TRUE);
  if (!display.empty()) {
    g_subprocess_launcher_setenv(launcher.get(), "DISPLAY", display.c_str(), TRUE);
    g_subprocess_launcher_unsetenv(launcher.get(), "WAYLAND_DISPLAY");
    g_subprocess_launcher_setenv(launcher.get(), "GDK_BACKEND", "x11", TRUE);
    g_subprocess_launcher_setenv(launcher.get(), "QT_QPA_PLATFORM", "xcb", TRUE);
    g_subprocess_launcher_setenv(launcher.get(), "NO_AT_BRIDGE", "1", TRUE);
    g_subprocess_launcher_setenv(launcher.get(), "GTK_A11Y", "none", TRUE);
  }
  return launcher;
}

void Start(TRunning& r, const TRunPlace& place, const std::string& display) {
  const std::vector<std::string> args = ProgramArguments(*r.Run, place);
  std::vector<const gchar*> argv;
  // These pointers borrow from `args`, which must live until the spawn below.
  for (const std::string& a : args) argv.push_back(a.c_str());
  argv.push_back(nullptr);
  const TGCharPtr program(g_build_filename(place.ProgramDir.c_str(), r.Run->Toolkit->Program, nullptr));
  const TRef<GSubprocessLauncher> launcher = LauncherFor(*r.Run, display);
  GError* error = nullptr;
  // The program's own name goes first; argv[0] as the command's.
  std::vector<const gchar*> spawned = argv;
  spawned[0] = program.get();
  r.Process.reset(g_subprocess_launcher_spawnv(launcher.get(), spawned.data(), &error));
  if (!r.Process) {
    r.Run->Failure = "cannot start " + Shown(program.get()) + ": " + (error ? Shown(error->message) : "");
    g_clear_error(&error);
    // Done with no Process: RunBatch does not wait for this run and leaves the failure set here as
    // it is.
    r.Done = true;
    return;
  }
  // Completes from the main context, once the program has ended and its output has been read.
  g_subprocess_communicate_utf8_async(r.Process.get(), nullptr, nullptr, OnCommunicated, &r);
}

bool AllDone(const std::vector<std::unique_ptr<TRunning>>& running) {
  for (const auto& r : running)
    if (!r->Done) return false;
  return true;
}

// One batch side by side: each run on its display (its own private one,
// or the user's).
void RunBatch(std::vector<TRun*> batch, const TRunPlace& place) {
  // Creating all displays before asking any for its name lets the servers start side by side. They
  // are declared before `running`, so they are destroyed after it.
  std::vector<std::unique_ptr<TPrivateDisplay>> displays;
  for (TRun* run : batch)
    displays.push_back(place.Offscreen || run->Dpi ? std::make_unique<TPrivateDisplay>(run->Dpi) : nullptr);
  std::vector<std::unique_ptr<TRunning>> running;
  for (size_t i = 0; i < batch.size(); ++i) {
    auto r = std::make_unique<TRunning>();
    r->Run = batch[i];
    std::string display;
    // Without a private display the name stays empty, and LauncherFor then leaves the user's
    // display settings untouched.
    if (displays[i] && (display = displays[i]->Name()).empty()) {
      r->Run->Failure = displays[i]->Failure();
      r->Done = true;
    } else {
      Start(*r, place, display);
      if (!r->Done) r->Timeout = g_timeout_add_seconds(RunTimeoutSeconds, OnTimeout, r.get());
    }
    running.push_back(std::move(r));
  }
  while (!AllDone(running)) g_main_context_iteration(nullptr, TRUE);
  for (const auto& r : running) {
    // A timer that has not fired still points at its TRunning and must go before that is
    // destroyed.
    if (r->Timeout) g_source_remove(r->Timeout);
    // The program was never started, so the failure recorded earlier stands and there is no status
    // to read.
    if (!r->Process) continue;
    r->Run->Failure = FailureOf(*r);
    r->Run->Said = LastLine(r->Err);
    if (!r->TimedOut && g_subprocess_get_if_exited(r->Process.get()))
      r->Run->ExitStatus = g_subprocess_get_exit_status(r->Process.get());
    if (r->Run->Failure.empty()) r->Run->Description = LastLine(r->Out);
  }
}

}  // namespace

bool PrivateDisplaysAvailable() { return TGCharPtr(g_find_program_in_path(XvfbProgram)) != nullptr; }

void RunAll(std::vector<TRun>& runs, const TRunPlace& place) {
  // On the user's own display one at a time, each closed once captured,
  // so that no dialog covers another (a picture read back from the server
  // would show what covers it).
  std::vector<TRun*> batch;
  // Also called before a run on the user's display, so that the batches keep the order of `runs`.
  const auto flush = [&] {
    if (!batch.empty()) RunBatch(batch, place);
    batch.clear();
  };
  for (TRun& run : runs) {
    const bool privateDisplay = place.Offscreen || run.Dpi;
    if (!privateDisplay) {
      flush();
      RunBatch({&run}, place);
      continue;
    }
    // Points into `runs`, which must not be resized until the batch has run.
    batch.push_back(&run);
    // With Parallel 4, ten private runs go in batches of 4, 4 and 2, the last by the flush after
    // the loop. A value of 1 or less runs them singly.
    if (static_cast<int>(batch.size()) >= place.Parallel) flush();
  }
  flush();
}
