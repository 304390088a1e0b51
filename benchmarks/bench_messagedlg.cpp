// The native prompt through MessageDlg beside the same message dialog made
// with GTK calls directly: build it, run it until its window is painted,
// answer it and let the event loop free it.
//
//   bench_messagedlg [google benchmark options | --pairs=N | --check_ratio=L]
#include <gtk/gtk.h>

#include <cstdlib>

#include "benchmarks/ratio_check.h"
#include "lcl/dialogs.h"

namespace {

constexpr const char* kCaption = "Warning";
constexpr const char* kMessage = "Save the changes to the document before closing?";
constexpr int kWarmUpCycles = 5;
constexpr int kCyclesPerBatch = 10;

// Answers Cancel to any dialog as soon as its own window has been painted,
// which ends the gtk_dialog_run of either side without a polling delay.
class TAnswerWhenPainted {
 public:
  TAnswerWhenPainted() { gdk_event_handler_set(&TAnswerWhenPainted::Handle, nullptr, nullptr); }
  ~TAnswerWhenPainted() {
    gdk_event_handler_set([](GdkEvent* event, gpointer) { gtk_main_do_event(event); }, nullptr, nullptr);
  }
  TAnswerWhenPainted(const TAnswerWhenPainted&) = delete;
  TAnswerWhenPainted& operator=(const TAnswerWhenPainted&) = delete;

 private:
  static void Handle(GdkEvent* event, gpointer) {
    gtk_main_do_event(event);
    if (event->type != GDK_EXPOSE) return;
    gpointer data = nullptr;
    gdk_window_get_user_data(event->any.window, &data);
    if (!data || !GTK_IS_DIALOG(data) || GTK_WIDGET(data)->window != event->any.window) return;
    gtk_dialog_response(GTK_DIALOG(data), GTK_RESPONSE_CANCEL);
  }
};

TAnswerWhenPainted& SharedAnswer() {
  static TAnswerWhenPainted answer;
  return answer;
}

void Drain() {
  while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
}

void OursCycle() {
  if (MessageDlg(kCaption, kMessage, mtWarning, MsgDlgButtons({mbYes, mbNo, mbCancel}), 0) != mrCancel) std::abort();
  Drain();
}

void DirectCycle() {
  GtkWidget* dialog =
      gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL, GTK_MESSAGE_WARNING, GTK_BUTTONS_NONE, "%s", kMessage);
  gtk_window_set_title(GTK_WINDOW(dialog), kCaption);
  gtk_dialog_add_button(GTK_DIALOG(dialog), GTK_STOCK_CANCEL, GTK_RESPONSE_CANCEL);
  gtk_dialog_add_button(GTK_DIALOG(dialog), GTK_STOCK_NO, GTK_RESPONSE_NO);
  gtk_dialog_add_button(GTK_DIALOG(dialog), GTK_STOCK_YES, GTK_RESPONSE_YES);
  if (gtk_dialog_run(GTK_DIALOG(dialog)) != GTK_RESPONSE_CANCEL) std::abort();
  gtk_widget_destroy(dialog);
  Drain();
}

void BM_MessageDlgCycle(benchmark::State& state) {
  SharedAnswer();
  for (int i = 0; i < kWarmUpCycles; ++i) OursCycle();
  for (auto _ : state) OursCycle();
}
BENCHMARK(BM_MessageDlgCycle)->Unit(benchmark::kMillisecond);

void BM_DirectMessageDialogCycle(benchmark::State& state) {
  SharedAnswer();
  for (int i = 0; i < kWarmUpCycles; ++i) DirectCycle();
  for (auto _ : state) DirectCycle();
}
BENCHMARK(BM_DirectMessageDialogCycle)->Unit(benchmark::kMillisecond);

TBenchSide OursSide() {
  SharedAnswer();
  for (int i = 0; i < kWarmUpCycles; ++i) OursCycle();
  return {OursCycle, kCyclesPerBatch};
}

TBenchSide DirectSide() {
  SharedAnswer();
  for (int i = 0; i < kWarmUpCycles; ++i) DirectCycle();
  return {DirectCycle, kCyclesPerBatch};
}

}  // namespace

int main(int argc, char** argv) { return BenchmarkMain(argc, argv, OursSide, DirectSide); }
