#include "lcl/dialogsupport/countdown.h"

#include <string>
#include <utility>

#include "lcl/port/interfacebase.h"

TResourceString rsCountdownCaption("rsCountdownCaption", "%1 (%2 s)");

namespace {

constexpr unsigned SecondMs = 1000;

// Replaces the first "%n" of a catalogue's pattern; a pattern without it
// keeps its text (a catalogue may hold anything).
std::string Substituted(std::string pattern, const char* mark, const std::string& value) {
  const size_t at = pattern.find(mark);
  if (at != std::string::npos) pattern.replace(at, 2, value);
  return pattern;
}

}  // namespace

TUtf8Text CountdownCaption(const TUtf8Text& caption, int seconds) {
  const std::string pattern = rsCountdownCaption.Value();
  // Both parts in one pass, so that a caption holding "%2" stays as it is.
  const size_t first = pattern.find("%1");
  if (first == std::string::npos) return TUtf8Text(Substituted(pattern, "%2", std::to_string(seconds)));
  return TUtf8Text(Substituted(pattern.substr(0, first), "%2", std::to_string(seconds)) + caption.str() +
                   Substituted(pattern.substr(first + 2), "%2", std::to_string(seconds)));
}

TCountdown::TCountdown(int seconds, TUtf8Text caption, std::function<void(const TUtf8Text&)> show,
                       std::function<void()> expired)
    : FSecondsLeft(seconds), FCaption(std::move(caption)), FShow(std::move(show)), FExpired(std::move(expired)) {}

TCountdown::~TCountdown() = default;

void TCountdown::Start() {
  if (FTimer || FSecondsLeft <= 0) return;
  FTimer = WidgetSet->StartTimer(SecondMs, [this] { Tick(); });
}

void TCountdown::Stop() {
  if (!FTimer) return;
  FTimer.reset();
  FShow(FCaption);
}

void TCountdown::Tick() {
  if (--FSecondsLeft > 0) {
    FShow(CountdownCaption(FCaption, FSecondsLeft));
    return;
  }
  FTimer.reset();  // the tick's own timer: nothing of it is touched after this
  FExpired();
}
