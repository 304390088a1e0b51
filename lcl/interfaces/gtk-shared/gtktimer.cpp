/*
 * Runs callbacks from GLib's main loop, repeatedly through TGLibTimer or once through
 * CallFromGLibLoop. Both go through GuardedCall. A repeating timer lasts as long as the object the
 * caller owns, while a single call owns itself and gives the caller no handle to cancel it.
 */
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
  // The source holds a bare pointer to this object, so it must go first.
  ~TGLibTimer() override { g_source_remove(FSource); }

 private:
  // The tick may free the timer: it runs as a copy, and nothing of the
  // timer is read after it.
  static gboolean Fire(gpointer self) {
    const std::function<void()> tick = static_cast<TGLibTimer*>(self)->FTick;
    GuardedCall(tick);
    // Keeps the source alive, so that FSource stays valid for the destructor to remove.
    return G_SOURCE_CONTINUE;
  }

  std::function<void()> FTick;
  guint FSource = 0;
};

}  // namespace

std::unique_ptr<TWSTimer> StartGLibTimer(unsigned intervalMs, std::function<void()> tick) {
  return std::make_unique<TGLibTimer>(intervalMs, std::move(tick));
}

void CallFromGLibLoop(unsigned delayMs, std::function<void()> call) {
  auto* held = new std::function<void()>(std::move(call));
  const GSourceFunc run = [](gpointer data) -> gboolean {
    GuardedCall(*static_cast<std::function<void()>*>(data));
    return G_SOURCE_REMOVE;
  };
  // GLib runs this when the source is destroyed, whether or not the call was made.
  const GDestroyNotify free = [](gpointer data) { delete static_cast<std::function<void()>*>(data); };
  if (delayMs == 0)
    g_idle_add_full(G_PRIORITY_DEFAULT_IDLE, run, held, free);
  else
    g_timeout_add_full(G_PRIORITY_DEFAULT_IDLE, delayMs, run, held, free);
}
