#include "lcl/components/application.h"

#include <sysexits.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "lcl/components/forms.h"
#include "lcl/port/interfacebase.h"
#include "lcl/support/exceptionhandling.h"
#include "lcl/support/ownedhandle.h"
#include "lcl/text/utf8text.h"

// Set by the library's start-up (TLibraryInitialization), which owns it.
TApplication* Application = nullptr;

namespace {

void ToApplication(const std::exception& e) {
  if (Application)
    Application->HandleException(e);
  else
    std::fprintf(stderr, "%s\n", e.what());
}

}  // namespace

TApplication::TApplication() : TComponent(nullptr) { SetApplicationExceptionHandler(ToApplication); }

TApplication::~TApplication() {
  // Released components owned elsewhere than here would be lost otherwise.
  FreeReleased();
  DestroyComponents();
  if (Application == this) Application = nullptr;
}

namespace {

// What to start when no display could be opened, for the kinds the layer
// can open.
std::string NoDisplayAdvice(TDisplayKinds kinds) {
  if (kinds == TDisplayKinds::X11)
    return "start an X server (for example: Xvfb :1 &) and set DISPLAY (export DISPLAY=:1)";
  if (kinds == TDisplayKinds::Wayland) return "start a Wayland compositor and set WAYLAND_DISPLAY";
  return "start a Wayland compositor or an X server (for example: Xvfb :1 &) and set WAYLAND_DISPLAY or "
         "DISPLAY (export DISPLAY=:1)";
}

}  // namespace

void TApplication::Initialize() {
  // A display may be lost while the toolkit opens it, as well as later.
  WidgetSet->OnConnectionLost = [this](const std::string& what) { ConnectionLost(what); };
  if (!WidgetSet->AppInitToolkit()) {
    // A --display given on the command line wins over the environment.
    const char* display = WidgetSet->AppDisplayName();
    const TDisplayKinds kinds = WidgetSet->DisplayKinds();
    if (!display && kinds != TDisplayKinds::Wayland) display = g_getenv("DISPLAY");
    if (display && !*display) display = nullptr;
    const std::string named = display ? " \"" + ValidUtf8(display) + "\"" : std::string();
    std::fprintf(stderr, "%s: cannot open %s%s; %s.\n", ExeBaseName().c_str(),
                 kinds == TDisplayKinds::X11 ? "the X display" : "a display", named.c_str(),
                 NoDisplayAdvice(kinds).c_str());
    // Scripts tell a missing display from any modal result (0..11).
    std::exit(EX_UNAVAILABLE);
  }
  WidgetSet->AppInit();
}

void TApplication::Run() {
  if (FMainForm) FMainForm->Show();
  while (!FTerminated) WidgetSet->HandleMessage();
}

void TApplication::Terminate() {
  FTerminated = true;
  // So that Run sees the flag.
  WidgetSet->WakeMainLoop();
}

void TApplication::ProcessMessages() { WidgetSet->AppProcessMessages(); }

// The name the program was started by, where it says one (a launcher that
// starts it for a command of another name passes that name on); its file's
// name otherwise.
std::string TApplication::ExeBaseName() const {
  std::string path;
  if (const char* name = g_get_prgname(); name && *name)
    path = name;
  else if (const TGCharPtr link{g_file_read_link("/proc/self/exe", nullptr)})
    path = link.get();
  std::string base = path.substr(path.find_last_of('/') + 1);
  auto dot = base.find_last_of('.');
  return dot == std::string::npos || dot == 0 ? base : base.substr(0, dot);
}

void TApplication::HandleException(const std::exception& E) {
  if (OnException) {
    OnException(this, E);
    return;
  }
  ShowExceptionMessage(E.what());
}

void TApplication::ConnectionLost(const std::string& what) {
  // A toolkit may notice the loss on more than one thread at once (Qt's
  // Wayland client does): the first report is said, the others wait for the
  // exit it makes.
  static std::atomic_flag reported = ATOMIC_FLAG_INIT;
  if (reported.test_and_set())
    for (;;) pause();
  std::fprintf(stderr, "%s: lost the connection to %s; no answer was given.\n", ExeBaseName().c_str(),
               ValidUtf8(what).c_str());
  std::_Exit(EX_IOERR);
}

void TApplication::ShowExceptionMessage(const std::string& message) {
  std::fprintf(stderr, "%s\n", message.c_str());
  WidgetSet->AppShowErrorMessage(ApplicationName(), message);
}

void TApplication::ReleaseComponent(TComponent* c) {
  if (!c || IsReleasePending(c)) return;
  FReleased.push_back(TReleased{c, c->Liveness()});
  // First thing once the loop regains control, before events still queued
  // for the released windows: those are dropped with the windows instead of
  // being handled for nothing.
  if (FReleased.size() == 1)
    WidgetSet->QueueAsyncCall([this, alive = Liveness()] {
      if (alive) FreeReleased();
    });
}

bool TApplication::IsReleasePending(const TComponent* c) const {
  return std::any_of(FReleased.begin(), FReleased.end(),
                     [&](const TReleased& r) { return r.Component == c && r.Alive; });
}

// A component freed meanwhile by its owner (or by a component released
// before it) is skipped: its entry only remembers that it is gone.
void TApplication::FreeReleased() {
  std::vector<TReleased> pending;
  pending.swap(FReleased);
  for (const TReleased& r : pending)
    if (r.Alive) delete r.Component;
}

void TApplication::FormDestroyed(TForm* f) {
  if (FMainForm == f) FMainForm = nullptr;
}
