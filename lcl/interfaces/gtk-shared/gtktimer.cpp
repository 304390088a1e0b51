#include "lcl/interfaces/gtk-shared/gtktimer.h"

#include <glib.h>

#include <utility>

#include "lcl/support/exceptionhandling.h"

namespace {

class TGLibTimer : public TWSTimer {
 public:
  TGLibTimer(unsigned intervalMs, std::function<void()> tick) : FTick(std::move(tick)) {
    FSource = g_timeout_add(intervalMs, &Fire, this);
  }
  ~TGLibTimer() override { g_source_remove(FSource); }

 private:
  // The tick may free the timer: it runs as a copy, and nothing of the
  // timer is read after it.
  static gboolean Fire(gpointer self) {
    const std::function<void()> tick = static_cast<TGLibTimer*>(self)->FTick;
    GuardedCall(tick);
    return G_SOURCE_CONTINUE;
  }

  std::function<void()> FTick;
  guint FSource = 0;
};

}  // namespace

std::unique_ptr<TWSTimer> StartGLibTimer(unsigned intervalMs, std::function<void()> tick) {
  return std::make_unique<TGLibTimer>(intervalMs, std::move(tick));
}
