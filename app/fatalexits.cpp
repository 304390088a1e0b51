#include "app/fatalexits.h"

#include <sysexits.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>

namespace {

constexpr std::array<int, 4> TerminatingSignals = {SIGTERM, SIGINT, SIGHUP, SIGQUIT};

// Made before any signal can arrive: a handler may only write.
std::array<std::string, TerminatingSignals.size()> SignalLines;
std::string InternalErrorLine;

void WriteLine(const std::string& line) {
  // write may take only part of the line, so the loop goes on from there.
  for (size_t done = 0; done < line.size();) {
    const ssize_t n = write(STDERR_FILENO, line.data() + done, line.size() - done);
    if (n <= 0) return;
    done += static_cast<size_t>(n);
  }
}

void OnTerminatingSignal(int signum) {
  for (size_t i = 0; i < TerminatingSignals.size(); ++i)
    if (TerminatingSignals[i] == signum) WriteLine(SignalLines[i]);
  // The handler was reset on entry: the signal now ends the process as usual.
  raise(signum);
}

[[noreturn]] void OnUncaughtException() {
  WriteLine(InternalErrorLine);
  // Skips exit handlers and static destructors, which could fail again in a broken state.
  std::_Exit(EX_SOFTWARE);
}

}  // namespace

void InstallFatalExits(const std::string& programName) {
  for (size_t i = 0; i < TerminatingSignals.size(); ++i) {
    const int signum = TerminatingSignals[i];
    SignalLines[i] = programName + ": ended by signal " + std::to_string(signum) + " (" + strsignal(signum) +
                     "); no answer was given.\n";
    struct sigaction action {};
    action.sa_handler = &OnTerminatingSignal;
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    sigaction(signum, &action, nullptr);
  }
  // The answer is the exit status as well as a line on standard output: a
  // reader that went away must not take the status with it.
  signal(SIGPIPE, SIG_IGN);
  InternalErrorLine = programName + ": internal error; no answer was given.\n";
  std::set_terminate(&OnUncaughtException);
}
