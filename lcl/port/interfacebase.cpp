#include "lcl/port/interfacebase.h"

#include <sysexits.h>

#include <cstdlib>

#include "lcl/support/exceptionhandling.h"
#include "lcl/text/accelerators.h"

// Bound by the library's start-up to the layer the program is linked with.
TWidgetSet* WidgetSet = nullptr;

bool TWidgetSet::GetThemeColor(TThemeColor, TColor&) { return false; }

void TWidgetSet::HandleMessage() {
  AppHandleMessage();
  RunQueuedCalls();
}

void TWidgetSet::QueueAsyncCall(std::function<void()> call) {
  FQueuedCalls.push_back(std::move(call));
  if (FQueuedCalls.size() == 1) ScheduleQueuedCalls();
}

// Calls queued while these run wait for the next time. A call that fails
// reaches the application's handler, and the others still run.
void TWidgetSet::RunQueuedCalls() {
  std::vector<std::function<void()>> calls;
  calls.swap(FQueuedCalls);
  for (auto& call : calls) GuardedCall(call);
}

void TWidgetSet::ConnectionLost(const std::string& what) {
  if (OnConnectionLost) OnConnectionLost(what);
  std::_Exit(EX_IOERR);
}

std::unique_ptr<TWSPrompt> TWidgetSet::ShowPrompt(const TPromptRequest&, const TPromptEvents&) { return nullptr; }

std::string TWidgetSet::Ampersands2Underscore(const std::string& s) { return ReplaceAccelerators(s, "_"); }
