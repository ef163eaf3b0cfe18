// Stand-ins of the suite's libraries loaded by name (suite/SuiteLibraries.h), registered by
// svyhost and the tests. Each call is recorded; the answers are what tests set.
#pragma once
#include <string>
#include <vector>

#include "win32/WinTypes.h"

namespace svyhost {

struct SuiteLibraryState {
  // menu-box dialog library: the items kept for the next pop-up and where it goes
  std::vector<DWORD> menuBoxItems;
  RECT menuBoxRect{};
  int menuBoxAnswer = 1;
  // condition-form library: where the part list is printed (an operating-system path of a
  // PDF; empty: nothing is printed) and what it answers
  std::string partListPdf;
  std::vector<DWORD> printedParts;
  int printAnswer = 1;
  // triangle-area library: the parts asked, and the answer per call (0 goes on)
  std::vector<std::pair<DWORD, int>> jisanCalls;
  int jisanAnswer = 0;
};

SuiteLibraryState& SuiteLibraries();
// Registers the stand-ins (again) and clears what they recorded.
void RegisterSuiteLibraries();

}  // namespace svyhost
