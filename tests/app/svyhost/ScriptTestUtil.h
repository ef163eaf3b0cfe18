// Running a checked-in svyhost script from a test: in a folder of the test's own, since the
// scripts name their binders and files relative to where they run.
#pragma once
#include <sstream>
#include <string>

#include "svyhost/Script.h"
#include "tests/app/svyhost/InFolder.h"

namespace svytest {

// Runs tests/fixtures/svyhost/<name> in the folder (an operating-system path); what it
// printed, and its exit code in *rc.
inline std::string RunFixtureScript(const std::string& folderOs, const std::string& name, int* rc) {
  std::ostringstream out;
  {
    InFolder here(folderOs);
    *rc = svyhost::RunScript(SVY_SOURCE_DIR "/tests/fixtures/svyhost/" + name, out);
  }
  return out.str();
}

}  // namespace svytest
