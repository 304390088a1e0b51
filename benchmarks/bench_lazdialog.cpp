// One cycle of a message dialog: build it, show it until it is on screen
// (mapped, and every part of it exposed and painted), close it and let the
// event loop free it. The custom-drawn dialog beside the toolkit's native
// message dialog with the same type, message and buttons.
//
//   bench_lazdialog [google benchmark options | --pairs=N | --check_ratio=L]
#include <gtk/gtk.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

#include "benchmarks/ratio_check.h"
#include "lcl/customdrawncontrols.h"
#include "lcl/interfaces/gtk2-gtk3/gtkhandles.h"
#include "lcl/lazdialogs.h"

namespace {

// BENCH_MESSAGE_BYTES=N makes the message a text of N bytes, some ten
// thousand words for 60000, of which a dialog shows a few dozen lines.
const std::string& Message() {
  static const std::string message = [] {
    const char* bytes = std::getenv("BENCH_MESSAGE_BYTES");
    if (!bytes) return std::string("Save the changes to the document before closing?");
    const std::string sentence =
        "Could not open the configuration file /home/user/.config/example/settings.conf "
        "because the disk is full; free some space and try again. ";
    std::string text;
    while (text.size() < std::strtoul(bytes, nullptr, 10)) text += sentence;
    return text.substr(0, std::strtoul(bytes, nullptr, 10));
  }();
  return message;
}
constexpr TMsgDlgButtons kButtons = MsgDlgButtons({mbYes, mbNo, mbCancel});
constexpr int kWarmUpCycles = 5;
// The native dialog's buttons as each toolkit's programs add them: GTK+ 2's
// stock items, GTK 3's labels.
struct TNativeButton {
  const char* Label;
  GtkResponseType Response;
};
#if GTK_MAJOR_VERSION == 2
constexpr TNativeButton kNativeButtons[] = {
    {GTK_STOCK_YES, GTK_RESPONSE_YES}, {GTK_STOCK_NO, GTK_RESPONSE_NO}, {GTK_STOCK_CANCEL, GTK_RESPONSE_CANCEL}};
#else
constexpr TNativeButton kNativeButtons[] = {
    {"_Yes", GTK_RESPONSE_YES}, {"_No", GTK_RESPONSE_NO}, {"_Cancel", GTK_RESPONSE_CANCEL}};
#endif

#if GTK_MAJOR_VERSION == 2
// Watches every event the toolkit dispatches, to end a cycle on the event
// that completes the picture rather than after a polling delay.
class TVisibilityWatch {
 public:
  TVisibilityWatch() { gdk_event_handler_set(&TVisibilityWatch::Handle, this, nullptr); }
  ~TVisibilityWatch() {
    gdk_event_handler_set([](GdkEvent* event, gpointer) { gtk_main_do_event(event); }, nullptr, nullptr);
  }
  TVisibilityWatch(const TVisibilityWatch&) = delete;
  TVisibilityWatch& operator=(const TVisibilityWatch&) = delete;

  // Forgets the windows exposed so far.
  void Reset() { FExposed.clear(); }
  // The native dialog paints its buttons, icon and text in its own window's
  // expose, so that window's first expose completes the picture.
  bool Painted(GtkWidget* dialog) const { return gtk_widget_get_mapped(dialog) && Exposed(dialog->window); }

 private:
  bool Exposed(GdkWindow* w) const { return FExposed.count(w) != 0; }
  static void Handle(GdkEvent* event, gpointer self) {
    gtk_main_do_event(event);
    auto* me = static_cast<TVisibilityWatch*>(self);
    if (event->type == GDK_EXPOSE) me->FExposed.insert(event->any.window);
    me->Check();
  }
  // The custom dialog is on screen when its window is mapped and every
  // custom-drawn control in it has painted itself once.
  void Check() {
    TLazMessageDialog* d = LazMessageDialog;
    if (!d || !(d->FormState() & fsModal) || d->ModalResult() != mrNone) return;
    if (!gtk_widget_get_mapped(GtkOf(d->Widget())) || !Exposed(GtkOf(d->Label1->Widget())->window)) return;
    for (int i = 0; i < d->NumButtons; ++i)
      if (!Exposed(GtkOf(d->BtnList[i]->Widget())->window)) return;
    d->SetModalResult(mrCancel);
  }
  std::set<GdkWindow*> FExposed;
};
#else
// GTK 3 paints a window and all inside it in one pass of its frame clock:
// the window's draw completes the picture, for either dialog. It emits
// "draw" only to a window with a handler, so every top-level window gets
// one as it is mapped, before its first paint.
class TVisibilityWatch {
 public:
  TVisibilityWatch()
      : FHook(g_signal_add_emission_hook(g_signal_lookup("map", GTK_TYPE_WIDGET), 0, &TVisibilityWatch::OnMap, this,
                                         nullptr)) {
    gdk_event_handler_set(&TVisibilityWatch::Handle, this, nullptr);
  }
  ~TVisibilityWatch() {
    gdk_event_handler_set([](GdkEvent* event, gpointer) { gtk_main_do_event(event); }, nullptr, nullptr);
    g_signal_remove_emission_hook(g_signal_lookup("map", GTK_TYPE_WIDGET), FHook);
  }
  TVisibilityWatch(const TVisibilityWatch&) = delete;
  TVisibilityWatch& operator=(const TVisibilityWatch&) = delete;

  void Reset() { FPainted.clear(); }
  bool Painted(GtkWidget* dialog) const { return FPainted.count(dialog) != 0; }

 private:
  // The dialog may paint before its modal loop runs: every event looks again.
  static void Handle(GdkEvent* event, gpointer self) {
    gtk_main_do_event(event);
    static_cast<TVisibilityWatch*>(self)->Check();
  }
  static gboolean OnMap(GSignalInvocationHint*, guint, const GValue* params, gpointer self) {
    GtkWidget* widget = GTK_WIDGET(g_value_get_object(&params[0]));
    if (GTK_IS_WINDOW(widget) && !g_object_get_data(G_OBJECT(widget), "bench-watched")) {
      g_object_set_data(G_OBJECT(widget), "bench-watched", self);
      g_signal_connect_after(widget, "draw", G_CALLBACK(&TVisibilityWatch::OnDraw), self);
    }
    return TRUE;
  }
  static gboolean OnDraw(GtkWidget* widget, cairo_t*, gpointer self) {
    auto* me = static_cast<TVisibilityWatch*>(self);
    me->FPainted.insert(widget);
    me->Check();
    return FALSE;
  }
  void Check() {
    TLazMessageDialog* d = LazMessageDialog;
    if (!d || !(d->FormState() & fsModal) || d->ModalResult() != mrNone) return;
    if (Painted(GtkOf(d->Widget()))) d->SetModalResult(mrCancel);
  }
  gulong FHook;
  std::set<GtkWidget*> FPainted;
};
#endif

void Drain() {
  while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
}

void CustomCycle(TVisibilityWatch& watch) {
  watch.Reset();
  if (LazMessageDlg("", Message(), mtWarning, kButtons, 0) != mrCancel) std::abort();
  Drain();  // runs the release: the dialog and its controls are freed
}

void NativeCycle(TVisibilityWatch& watch) {
  watch.Reset();
  GtkWidget* dialog =
      gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL, GTK_MESSAGE_WARNING, GTK_BUTTONS_NONE, "%s", Message().c_str());
  gtk_window_set_title(GTK_WINDOW(dialog), "Warning");
  for (const auto& [label, response] : kNativeButtons) gtk_dialog_add_button(GTK_DIALOG(dialog), label, response);
  gtk_widget_show(dialog);
  while (!watch.Painted(dialog)) gtk_main_iteration();
  gtk_widget_destroy(dialog);
  Drain();
}

void BM_LazMessageDlgCycle(benchmark::State& state) {
  TVisibilityWatch watch;
  for (int i = 0; i < kWarmUpCycles; ++i) CustomCycle(watch);
  for (auto _ : state) CustomCycle(watch);
}
BENCHMARK(BM_LazMessageDlgCycle)->Unit(benchmark::kMillisecond);

void BM_NativeMessageDialogCycle(benchmark::State& state) {
  TVisibilityWatch watch;
  for (int i = 0; i < kWarmUpCycles; ++i) NativeCycle(watch);
  for (auto _ : state) NativeCycle(watch);
}
BENCHMARK(BM_NativeMessageDialogCycle)->Unit(benchmark::kMillisecond);

// Ten cycles make a batch, one with a long message (the toolkit's own
// dialog then takes most of a second). Both sides share the one event
// watch, which stays installed until the program ends.
int CyclesPerBatch() { return std::getenv("BENCH_MESSAGE_BYTES") ? 1 : 10; }

TVisibilityWatch& SharedWatch() {
  static TVisibilityWatch watch;
  return watch;
}

TBenchSide CustomSide() {
  for (int i = 0; i < kWarmUpCycles; ++i) CustomCycle(SharedWatch());
  return {[] { CustomCycle(SharedWatch()); }, CyclesPerBatch()};
}

TBenchSide NativeSide() {
  for (int i = 0; i < kWarmUpCycles; ++i) NativeCycle(SharedWatch());
  return {[] { NativeCycle(SharedWatch()); }, CyclesPerBatch()};
}

}  // namespace

int main(int argc, char** argv) { return BenchmarkMain(argc, argv, CustomSide, NativeSide); }
