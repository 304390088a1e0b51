// What a comparison writes: the sheets of pictures, the facts as JSON, a
// page of both with the differing facts marked, and the table printed.
#pragma once
#include <string>
#include <vector>

#include "app/compare/runs.h"

// One sheet: the runs of one language and resolution, toolkits as rows,
// the custom and the native dialog as columns.
struct TSheet {
  std::string File;      // in the output directory
  std::string Language;  // empty: the user's
  int Dpi = 0;           // 0: the display's
  std::vector<TRun*> Runs;
};

// The facts compared between the tiles of a sheet, in table order.
struct TFact {
  const char* Key;
  const char* Heading;
};
const std::vector<TFact>& ComparedFacts();

// Writes every sheet's picture, compare.json and compare.html into dir;
// returns what could not be written (empty when all was).
std::string WriteReport(const std::string& dir, const std::vector<TSheet>& sheets);

// The table of one sheet for the terminal, differing facts marked.
std::string TerminalTable(const TSheet& sheet);
