// The modal answer polls from GLib's main loop alone: the same on every layer.
#include "support/modal_helper.h"

TModalAnswer::TModalAnswer(std::function<bool()> ready, std::function<void()> action, int timeoutMs)
    : FReady(std::move(ready)), FAction(std::move(action)), FDeadline(g_get_monotonic_time() + timeoutMs * 1000LL) {
  FSource = g_timeout_add(5, &TModalAnswer::Poll, this);
}

TModalAnswer::~TModalAnswer() {
  if (FSource) g_source_remove(FSource);
}

gboolean TModalAnswer::Poll(gpointer self) {
  auto* me = static_cast<TModalAnswer*>(self);
  if (g_get_monotonic_time() > me->FDeadline) {
    me->FTimedOut = true;
    me->FSource = 0;
    return FALSE;
  }
  if (!me->FReady()) return TRUE;
  me->FSource = 0;
  me->FDone = true;
  me->FAction();
  return FALSE;
}
