// The toolkits' programs, each showing one dialog and describing it: started
// side by side, each on a private display of its own where asked, and
// waited for.
#pragma once
#include <string>
#include <vector>

#include "app/toolkits.h"

struct TRun {
  // What to show.
  const TToolkit* Toolkit = nullptr;
  bool Custom = false;   // the custom dialog, else the native one
  std::string Language;  // LANGUAGE for the program; empty: the user's
  int Dpi = 0;           // the private display's resolution; 0: the display's own
  std::string Picture;   // where the program writes its screenshot
  // What came of it.
  std::string Description;  // the program's one line of facts
  std::string Failure;      // empty when the dialog was shown, captured and described
  int ExitStatus = -1;      // the program's exit status; -1 where it did not exit by itself
  std::string Said;         // the last line of its standard error
};

struct TRunPlace {
  std::string ProgramDir;
  std::vector<std::string> Arguments;  // the composing options, passed on unchanged
  bool Offscreen = false;              // every run on a private display
  int Parallel = 8;                    // runs at a time on private displays
};

// Runs every run and fills in what came of it. A run with a resolution of
// its own gets a private display even without Offscreen.
void RunAll(std::vector<TRun>& runs, const TRunPlace& place);

// Whether private displays can be made here.
bool PrivateDisplaysAvailable();
