/*
 * Runs the program around one global application object: it opens the display, shows the main form
 * and pumps GTK events until the terminate flag is set. Initialize has to come before Run and
 * exits the process when GTK can't start. Components handed to ReleaseComponent are queued and
 * deleted from an idle callback, so code still running on them can finish first. Exceptions go to
 * OnException if set, otherwise to stderr and a modal box.
 */
#include "lcl/application.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include <sysexits.h>

#include "lcl/exceptionhandling.h"
#include "lcl/forms.h"
#include "lcl/interfacebase.h"

namespace {
// The one application object lives for the whole program.
std::unique_ptr<TApplication> TheApplication = std::make_unique<TApplication>();
}  // namespace

TApplication* Application = TheApplication.get();

// Falls back to stderr once the destructor has cleared the global pointer.
void HandleApplicationException(const std::exception& e) {
  if (Application)
    Application->HandleException(e);
  else
    std::fprintf(stderr, "%s\n", e.what());
}

void HandleUnknownApplicationException() {
  HandleApplicationException(std::runtime_error("Unknown exception"));
}

TApplication::TApplication() : TComponent(nullptr) {}

TApplication::~TApplication() {
  // The idle callback holds a raw pointer to this object, so it must be removed before the object
  // goes.
  if (FReleaseSource) g_source_remove(FReleaseSource);
  FReleaseSource = 0;
  FReleased.clear();
  DestroyComponents();
  if (Application == this) Application = nullptr;
}

void TApplication::Initialize() {
  if (!gtk_init_check(nullptr, nullptr)) {
    // A --display given on the command line wins over the environment.
    const char* display = gdk_get_display_arg_name();
    if (!display) display = g_getenv("DISPLAY");
    // An empty name counts as none, which leaves the quoted part out of the message.
    if (display && !*display) display = nullptr;
    std::fprintf(stderr, "%s: cannot open the X display%s%s%s; start an X server (for example: Xvfb :1 &) "
                 "and set DISPLAY (export DISPLAY=:1).\n",
                 ExeBaseName().c_str(), display ? " \"" : "", display ? display : "", display ? "\"" : "");
    // Scripts tell a missing display from any modal result (0..11).
    std::exit(EX_UNAVAILABLE);
  }
  if (WidgetSet) WidgetSet->AppInit();
}

void TApplication::Run() {
  if (FMainForm) FMainForm->Show();
  while (!FTerminated) gtk_main_iteration();
}

void TApplication::Terminate() {
  FTerminated = true;
  // Wakes the event loop so that Run sees the flag.
  g_idle_add([](gpointer) -> gboolean { return FALSE; }, nullptr);
}

void TApplication::ProcessMessages() {
  while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
}

std::string TApplication::ExeBaseName() const {
  std::string path;
  if (gchar* link = g_file_read_link("/proc/self/exe", nullptr)) {
    path = link;
    g_free(link);
  }
  std::string base = path.substr(path.find_last_of('/') + 1);
  auto dot = base.find_last_of('.');
  // Cuts only the last extension: "tool.x.bin" gives "tool.x", while ".tool" stays whole.
  return dot == std::string::npos || dot == 0 ? base : base.substr(0, dot);
}

void TApplication::HandleException(const std::exception& E) {
  if (OnException) {
    OnException(this, E);
    return;
  }
  ShowExceptionMessage(E.what());
}

void TApplication::ShowExceptionMessage(const std::string& message) {
  std::fprintf(stderr, "%s\n", message.c_str());
  // Passing the text through "%s" keeps percent signs in it literal.
  GtkWidget* dialog = gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL, GTK_MESSAGE_ERROR, GTK_BUTTONS_OK, "%s",
                                             g_utf8_validate(message.c_str(), -1, nullptr) ? message.c_str()
                                                                                            : "Error");
  gtk_window_set_title(GTK_WINDOW(dialog), ApplicationName().c_str());
  gtk_dialog_run(GTK_DIALOG(dialog));
  gtk_widget_destroy(dialog);
}

void TApplication::ReleaseComponent(TComponent* c) {
  if (IsReleasePending(c)) return;
  FReleased.push_back(c);
  if (!FReleaseSource) FReleaseSource = g_idle_add(&TApplication::FreeReleasedComponents, this);
}

bool TApplication::IsReleasePending(const TComponent* c) const {
  return std::find(FReleased.begin(), FReleased.end(), c) != FReleased.end();
}

gboolean TApplication::FreeReleasedComponents(gpointer self) {
  auto* app = static_cast<TApplication*>(self);
  // Cleared before the deletes, so that a destructor releasing another component schedules a fresh
  // callback.
  app->FReleaseSource = 0;
  std::vector<TComponent*> pending;
  // Swapping empties the member list first, so releases and FormDestroyed calls made during the
  // loop can't disturb the iteration.
  pending.swap(app->FReleased);
  for (TComponent* c : pending) delete c;
  return FALSE;
}

void TApplication::FormDestroyed(TForm* f) {
  if (FMainForm == f) FMainForm = nullptr;
  // A form destroyed while still queued must leave the list, or the idle callback would delete it
  // a second time.
  FReleased.erase(std::remove(FReleased.begin(), FReleased.end(), f), FReleased.end());
}
