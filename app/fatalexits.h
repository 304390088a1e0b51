// How the program ends when it cannot give an answer: never with a status
// from 0 to 11, which a script reads as a modal result, and never silently.
#pragma once
#include <string>

// A terminating signal (SIGTERM, SIGINT, SIGHUP, SIGQUIT) prints one line
// naming it, and the program then ends by that signal as it would have
// (a shell reports 128 + its number). An exception nothing caught ends it
// with one line and status 70 (EX_SOFTWARE) instead of an abort. A closed
// standard output (SIGPIPE) ends nothing: the answer is still the status.
void InstallFatalExits(const std::string& programName);
