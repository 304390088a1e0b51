// bench_lazdialog on GTK 4: one cycle of the custom-drawn dialog beside one
// of GTK 4's message dialog with the same type, message and buttons, each
// built, shown until painted, closed and freed. GTK 4 paints a window and
// everything in it in one pass of its frame clock: the pass after the
// window is mapped completes the picture, for either dialog.
//
//   bench_lazdialog_gtk4 [google benchmark options | --pairs=N | --check_ratio=L]
#include <gtk/gtk.h>

#include <set>
#include <string>

#include "benchmarks/ratio_check.h"
#include "lcl/customdrawncontrols.h"
#include "lcl/interfaces/gtk4/gtk4handles.h"
#include "lcl/lazdialogs.h"

namespace {

const std::string kMessage = "Save the changes to the document before closing?";
constexpr TMsgDlgButtons kButtons = MsgDlgButtons({mbYes, mbNo, mbCancel});
constexpr int kWarmUpCycles = 5;

struct TNativeButton {
  const char* Label;
  GtkResponseType Response;
};
constexpr TNativeButton kNativeButtons[] = {
    {"_Yes", GTK_RESPONSE_YES}, {"_No", GTK_RESPONSE_NO}, {"_Cancel", GTK_RESPONSE_CANCEL}};

// The widget class's "map", once the class exists (its signals come with it).
guint MapSignal() {
  static const gpointer widgetClass = g_type_class_ref(GTK_TYPE_WIDGET);
  (void)widgetClass;
  return g_signal_lookup("map", GTK_TYPE_WIDGET);
}

// Every window mapped gets its frame clock watched before its first paint.
class TPaintWatch {
 public:
  TPaintWatch() : FHook(g_signal_add_emission_hook(MapSignal(), 0, &TPaintWatch::OnMap, this, nullptr)) {}
  ~TPaintWatch() { g_signal_remove_emission_hook(MapSignal(), FHook); }
  TPaintWatch(const TPaintWatch&) = delete;
  TPaintWatch& operator=(const TPaintWatch&) = delete;

  void Reset() { FPainted.clear(); }
  bool Painted(GtkWidget* window) const { return FPainted.count(window) != 0; }

 private:
  struct TWatched {
    TPaintWatch* Watch;
    GtkWidget* Window;
  };
  static gboolean OnMap(GSignalInvocationHint*, guint, const GValue* params, gpointer self) {
    GtkWidget* widget = GTK_WIDGET(g_value_get_object(&params[0]));
    if (GTK_IS_WINDOW(widget)) {
      auto* watched = new TWatched{static_cast<TPaintWatch*>(self), widget};
      g_signal_connect_data(
          gtk_widget_get_frame_clock(widget), "after-paint", G_CALLBACK(&TPaintWatch::OnPainted), watched,
          [](gpointer w, GClosure*) { delete static_cast<TWatched*>(w); }, GConnectFlags(0));
      g_signal_connect_swapped(widget, "unmap", G_CALLBACK(+[](GtkWidget* window) {
                                 g_signal_handlers_disconnect_matched(
                                     gtk_widget_get_frame_clock(window), G_SIGNAL_MATCH_FUNC, 0, 0, nullptr,
                                     reinterpret_cast<gpointer>(&TPaintWatch::OnPainted), nullptr);
                               }),
                               widget);
    }
    return TRUE;
  }
  static void OnPainted(GdkFrameClock*, gpointer watched) {
    auto* w = static_cast<TWatched*>(watched);
    w->Watch->FPainted.insert(w->Window);
    w->Watch->Check();
  }
  void Check() {
    TLazMessageDialog* d = LazMessageDialog;
    if (!d || !(d->FormState() & fsModal) || d->ModalResult() != mrNone) return;
    if (Painted(GtkOf(d->Widget()))) d->SetModalResult(mrCancel);
  }
  gulong FHook;
  std::set<GtkWidget*> FPainted;
};

void Drain() {
  while (g_main_context_pending(nullptr)) g_main_context_iteration(nullptr, FALSE);
}

TPaintWatch& SharedWatch() {
  static TPaintWatch watch;
  return watch;
}

void CustomCycle() {
  SharedWatch().Reset();
  if (LazMessageDlg("", kMessage, mtWarning, kButtons, 0) != mrCancel) std::abort();
  Drain();  // runs the release: the dialog and its controls are freed
}

void NativeCycle() {
  SharedWatch().Reset();
  GtkWidget* dialog =
      gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL, GTK_MESSAGE_WARNING, GTK_BUTTONS_NONE, "%s", kMessage.c_str());
  gtk_window_set_title(GTK_WINDOW(dialog), "Warning");
  // As the tool shows it: transient for a window never shown.
  static GtkWidget* const parent = gtk_window_new();
  gtk_window_set_transient_for(GTK_WINDOW(dialog), GTK_WINDOW(parent));
  for (const auto& [label, response] : kNativeButtons) gtk_dialog_add_button(GTK_DIALOG(dialog), label, response);
  gtk_window_present(GTK_WINDOW(dialog));
  while (!SharedWatch().Painted(dialog)) g_main_context_iteration(nullptr, TRUE);
  gtk_window_destroy(GTK_WINDOW(dialog));
  Drain();
}

void BM_LazMessageDlgCycle(benchmark::State& state) {
  for (int i = 0; i < kWarmUpCycles; ++i) CustomCycle();
  for (auto _ : state) CustomCycle();
}
BENCHMARK(BM_LazMessageDlgCycle)->Unit(benchmark::kMillisecond);

void BM_NativeMessageDialogCycle(benchmark::State& state) {
  for (int i = 0; i < kWarmUpCycles; ++i) NativeCycle();
  for (auto _ : state) NativeCycle();
}
BENCHMARK(BM_NativeMessageDialogCycle)->Unit(benchmark::kMillisecond);

constexpr int kCyclesPerBatch = 10;

TBenchSide CustomSide() {
  for (int i = 0; i < kWarmUpCycles; ++i) CustomCycle();
  return {[] { CustomCycle(); }, kCyclesPerBatch};
}

TBenchSide NativeSide() {
  for (int i = 0; i < kWarmUpCycles; ++i) NativeCycle();
  return {[] { NativeCycle(); }, kCyclesPerBatch};
}

}  // namespace

int main(int argc, char** argv) { return BenchmarkMain(argc, argv, CustomSide, NativeSide); }
