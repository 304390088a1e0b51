// One cycle of a message dialog on Qt 6: build it, show it until it has
// painted, close it and let the event loop free it. The custom-drawn
// dialog beside Qt's QMessageBox with the same type, message and buttons.
//
//   bench_lazdialog_qt6 [google benchmark options | --pairs=N | --check_ratio=L]
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <cstdlib>
#include <set>

#include "lcl/port/interfacebase.h"
#define DT_BENCH_TOOLKIT_INIT(argc, argv) (WidgetSet->AppInitToolkit())
#include "benchmarks/ratio_check.h"
#include "lcl/interfaces/qt6/qt6widgets.h"
#include "lcl/lazdialogs.h"

namespace {

constexpr const char* kMessage = "Save the changes to the document before closing?";
constexpr TMsgDlgButtons kButtons = MsgDlgButtons({mbYes, mbNo, mbCancel});
constexpr int kWarmUpCycles = 5;

// Qt paints a window and all inside it in one pass: a paint reaching any
// widget of a top-level window completes its picture.
class TPaintWatch : public QObject {
 public:
  TPaintWatch() { qApp->installEventFilter(this); }
  ~TPaintWatch() override { qApp->removeEventFilter(this); }
  void Reset() { FPainted.clear(); }
  bool Painted(QWidget* window) const { return FPainted.count(window) != 0; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && watched->isWidgetType())
      FPainted.insert(static_cast<QWidget*>(watched)->window());
    TLazMessageDialog* d = LazMessageDialog;
    if (d && (d->FormState() & fsModal) && d->ModalResult() == mrNone && Painted(QtOf(d->Widget())))
      d->SetModalResult(mrCancel);
    return false;
  }

 private:
  std::set<QWidget*> FPainted;
};

void Drain() {
  QApplication::processEvents(QEventLoop::AllEvents);
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void CustomCycle(TPaintWatch& watch) {
  watch.Reset();
  if (LazMessageDlg("", kMessage, mtWarning, kButtons, 0) != mrCancel) std::abort();
  Drain();  // runs the release: the dialog and its controls are freed
}

void NativeCycle(TPaintWatch& watch) {
  watch.Reset();
  auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Warning"), QString::fromUtf8(kMessage),
                              QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
  box->setWindowModality(Qt::ApplicationModal);
  box->show();
  while (!watch.Painted(box)) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
  delete box;
  Drain();
}

TPaintWatch& SharedWatch() {
  static TPaintWatch* watch = new TPaintWatch;  // lives as long as Qt's application
  return *watch;
}

void BM_LazMessageDlgCycle(benchmark::State& state) {
  for (int i = 0; i < kWarmUpCycles; ++i) CustomCycle(SharedWatch());
  for (auto _ : state) CustomCycle(SharedWatch());
}
BENCHMARK(BM_LazMessageDlgCycle)->Unit(benchmark::kMillisecond);

void BM_QMessageBoxCycle(benchmark::State& state) {
  for (int i = 0; i < kWarmUpCycles; ++i) NativeCycle(SharedWatch());
  for (auto _ : state) NativeCycle(SharedWatch());
}
BENCHMARK(BM_QMessageBoxCycle)->Unit(benchmark::kMillisecond);

TBenchSide CustomSide() {
  for (int i = 0; i < kWarmUpCycles; ++i) CustomCycle(SharedWatch());
  return {[] { CustomCycle(SharedWatch()); }, 10};
}

TBenchSide NativeSide() {
  for (int i = 0; i < kWarmUpCycles; ++i) NativeCycle(SharedWatch());
  return {[] { NativeCycle(SharedWatch()); }, 10};
}

}  // namespace

int main(int argc, char** argv) { return BenchmarkMain(argc, argv, CustomSide, NativeSide); }
