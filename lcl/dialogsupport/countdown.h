// The seconds a dialog waits before it answers by itself: shown in one
// button's caption, counted down by the event loop's timer, stopped by any
// input from the user. Both dialog paths count with it.
#pragma once
#include <functional>
#include <memory>

#include "lcl/text/resstrings.h"
#include "lcl/text/utf8text.h"

class TWSTimer;

extern TResourceString rsCountdownCaption;  // "%1 (%2 s)": the caption, then the seconds left

// The caption with the seconds left, as the button shows it while counting.
TUtf8Text CountdownCaption(const TUtf8Text& caption, int seconds);

// The largest timeout a dialog accepts: a day.
constexpr int MaxTimeoutSeconds = 24 * 60 * 60;

class TCountdown {
 public:
  // show gets the caption to put on the button, expired is called once
  // when the seconds have run out; neither after Stop or destruction.
  TCountdown(int seconds, TUtf8Text caption, std::function<void(const TUtf8Text&)> show, std::function<void()> expired);
  ~TCountdown();
  TCountdown(const TCountdown&) = delete;
  TCountdown& operator=(const TCountdown&) = delete;

  // Starts counting on the active layer's timer; without one nothing counts.
  void Start();
  // The user did something: the count stops, the button shows its caption.
  void Stop();
  bool Running() const { return FTimer != nullptr; }

 private:
  void Tick();

  int FSecondsLeft;
  const TUtf8Text FCaption;
  std::function<void(const TUtf8Text&)> FShow;
  std::function<void()> FExpired;
  std::unique_ptr<TWSTimer> FTimer;
};
