// The GTK 4 toolkit layer: start, event loop, theme, screen and clipboard.
#include "lcl/interfaces/gtk4/gtk4int.h"

#include <string>

#include "lcl/interfaces/gtk-shared/gtkdisplayloss.h"
#include "lcl/interfaces/gtk-shared/gtkscale.h"
#include "lcl/interfaces/gtk-shared/gtktimer.h"
#include "lcl/interfaces/gtk4/gtk4announce.h"
#include "lcl/interfaces/gtk4/gtk4capture.h"
#include "lcl/interfaces/gtk4/gtk4handles.h"
#include "lcl/interfaces/gtk4/gtk4screen.h"
#include "lcl/interfaces/gtk4/gtk4theme.h"
#include "lcl/support/guardedsignal.h"

namespace {

// The --display option's value, for the program's whole run.
gchar* DisplayOption = nullptr;

// GDK tells that the connection broke where no message of its own did.
void OnDisplayClosed(GdkDisplay* display, gboolean isError, gpointer) {
  // An orderly close is no loss, and once the layer is destroyed there is nobody to tell. A
  // display named :1 is reported as the display ":1"; without a name the quoted part is left out.
  if (!isError || !WidgetSet) return;
  const char* name = gdk_display_get_name(display);
  WidgetSet->ConnectionLost(std::string("the display") + (name && *name ? " \"" + std::string(name) + "\"" : ""));
}

}  // namespace

TGtk4WidgetSet::~TGtk4WidgetSet() {
  // The source's callback holds a bare pointer to this layer, so it must not outlive it.
  if (FQueuedCallsSource) g_source_remove(FQueuedCallsSource);
  if (WidgetSet == this) WidgetSet = nullptr;
  // GTK keeps its own reference to a top-level, so only an explicit destroy releases it.
  if (FDesktopWidget) gtk_window_destroy(FDesktopWidget);
  StopAnnouncing();
}

TWidgetHandle TGtk4WidgetSet::GetDesktopWidget() {
  // Before a display is open no window can be made; the handle is then null, and a later call
  // tries again.
  if (!FDesktopWidget && gdk_display_get_default()) FDesktopWidget = GTK_WINDOW(gtk_window_new());
  return HandleOf(GTK_WIDGET(FDesktopWidget));
}

bool TGtk4WidgetSet::AppInitToolkit() {
  // The options must be parsed before this runs, and both settings must precede gtk_init_check,
  // which opens the display.
  if (DisplayOption) {
    // A display named on the command line is an X server's.
    g_setenv("DISPLAY", DisplayOption, TRUE);
    gdk_set_allowed_backends("x11");
  }
  WatchForDisplayLossWhileOpening();
  KeepWindowScaleUsable();
  // Returns false when no display can be opened, where gtk_init would end the program.
  return gtk_init_check();
}

const char* TGtk4WidgetSet::AppDisplayName() { return DisplayOption; }

GOptionGroup* TGtk4WidgetSet::ToolkitOptionGroup() {
  static GOptionEntry entries[] = {
      {"display", 0, 0, G_OPTION_ARG_STRING, &DisplayOption, "X display to use", "DISPLAY"},
      {nullptr, 0, 0, G_OPTION_ARG_NONE, nullptr, nullptr, nullptr},
  };
  GOptionGroup* group = g_option_group_new("gtk", "GTK Options", "Show GTK Options", nullptr, nullptr);
  g_option_group_add_entries(group, entries);
  return group;
}

// Needs the display that AppInitToolkit opened. The announcing watch has to start before the first
// window is shown, because ShowWindowOnceKnown holds windows back only while that watch is
// waiting.
void TGtk4WidgetSet::AppInit() {
  WatchForDisplayLoss();
  AnnounceWindowsOnceKnown();
  ConnectSignal<&OnDisplayClosed>(gdk_display_get_default(), "closed", nullptr);
}

// Blocks until some source is ready; WakeMainLoop ends the wait, also from another thread.
void TGtk4WidgetSet::AppHandleMessage() { g_main_context_iteration(nullptr, TRUE); }

// Never blocks, and returns once no source is ready.
void TGtk4WidgetSet::AppProcessMessages() {
  while (g_main_context_pending(nullptr)) g_main_context_iteration(nullptr, FALSE);
}

void TGtk4WidgetSet::WakeMainLoop() { g_main_context_wakeup(nullptr); }

// GTK 4 sends its answers to the bus from another thread: an action that
// ends the program waits this long, so that the caller hears its answer first.
constexpr unsigned AnswerSentMs = 50;

void TGtk4WidgetSet::QueueAccessibleAction(std::function<void()> call) {
  CallFromGLibLoop(AnswerSentMs, std::move(call));
}

std::unique_ptr<TWSTimer> TGtk4WidgetSet::StartTimer(unsigned intervalMs, std::function<void()> tick) {
  return StartGLibTimer(intervalMs, std::move(tick));
}

void TGtk4WidgetSet::ScheduleQueuedCalls() {
  // One source serves however many calls are queued before it runs.
  if (FQueuedCallsSource) return;
  FQueuedCallsSource = g_idle_add_full(
      G_PRIORITY_HIGH,
      [](gpointer self) -> gboolean {
        auto* layer = static_cast<TGtk4WidgetSet*>(self);
        // Cleared before the calls run, so that a call queued by one of them gets a source of its
        // own. That matters when a call runs a nested loop: GLib does not dispatch a source again
        // while it is still running. It also keeps the destructor from removing a source that has
        // already finished.
        layer->FQueuedCallsSource = 0;
        layer->RunQueuedCalls();
        return G_SOURCE_REMOVE;
      },
      this, nullptr);
}

bool TGtk4WidgetSet::GetThemeColor(TThemeColor color, TColor& rgb) {
  if (!gdk_display_get_default()) return false;
  // ThemeChanged has to come before the colour is read, so that the answer follows the change.
  if (FThemeWatch.Follow()) ThemeChanged();
  return Gtk4ThemeColor(color, rgb);
}

PangoFontDescription* TGtk4WidgetSet::NewDefaultFontDescription() {
  return gdk_display_get_default() ? Gtk4DefaultFontDescription() : nullptr;
}

int TGtk4WidgetSet::ScreenPixelsPerInch() { return gdk_display_get_default() ? Gtk4PixelsPerInch() : 0; }

bool TGtk4WidgetSet::GetWorkArea(TRect& area) { return Gtk4WorkArea(area); }

// Without a display the text is dropped silently.
void TGtk4WidgetSet::ClipboardSetText(const TUtf8Text& text) {
  if (GdkDisplay* display = gdk_display_get_default())
    gdk_clipboard_set_text(gdk_display_get_clipboard(display), text.c_str());
}

std::unique_ptr<TWSWindowCapture> TGtk4WidgetSet::StartWindowCapture(TWindowCapturedEvent captured) {
  return std::make_unique<TGtk4WindowCapture>(std::move(captured));
}

// Null when no window of the program is active; ShowPrompt then falls back to GetDesktopWidget.
// The handle returned is borrowed, valid only while the window lives.
TWidgetHandle TGtk4WidgetSet::GetActiveWindow() {
  GListModel* toplevels = gtk_window_get_toplevels();
  for (guint i = 0, n = g_list_model_get_n_items(toplevels); i < n; ++i) {
    // The list model hands out a new reference for each item, which the holder drops at the end of
    // the round.
    const TGObjectPtr<GtkWidget> w(static_cast<GtkWidget*>(g_list_model_get_item(toplevels, i)));
    if (w.get() != GTK_WIDGET(FDesktopWidget) && gtk_widget_get_visible(w.get()) &&
        gtk_window_is_active(GTK_WINDOW(w.get())))
      return HandleOf(w.get());
  }
  return nullptr;
}

std::unique_ptr<TWidgetSet> CreateWidgetSet() { return std::make_unique<TGtk4WidgetSet>(); }
