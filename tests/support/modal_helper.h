// Answers modal loops in tests: polls from the event loop until a condition
// holds, then runs an action once (e.g. sets a modal result or clicks a button).
#pragma once
#include <glib.h>

#include <functional>

class TModalAnswer {
 public:
  TModalAnswer(std::function<bool()> ready, std::function<void()> action, int timeoutMs = 5000);
  ~TModalAnswer();
  TModalAnswer(const TModalAnswer&) = delete;
  TModalAnswer& operator=(const TModalAnswer&) = delete;
  bool Done() const { return FDone; }
  bool TimedOut() const { return FTimedOut; }

 private:
  static gboolean Poll(gpointer self);
  std::function<bool()> FReady;
  std::function<void()> FAction;
  gint64 FDeadline;
  unsigned FSource = 0;
  bool FDone = false;
  bool FTimedOut = false;
};

class TForm;
// When `form` is shown modally, sets its modal result to `result`.
std::function<bool()> WhenModal(TForm* form);

// Runs the event loop until `cond` holds or the timeout passes; true when it held.
bool WaitFor(const std::function<bool()>& cond, int timeoutMs = 5000);
// Handles everything pending: the display server's answers to what was
// asked of it, the events they bring and the work those start, until
// nothing is left. After it, whatever the last input was going to cause
// has happened.
void DrainEvents();
