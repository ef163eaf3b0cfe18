// Running a checked-in svyhost script from a test: in a folder of the test's own, since the
// scripts name their binders and files relative to where they run.
#pragma once
#include <filesystem>
#include <sstream>
#include <string>

#include "svyhost/Script.h"

namespace svytest {

// Makes a folder the current one while it lives.
class InFolder {
 public:
  explicit InFolder(const std::string& os) : m_old(std::filesystem::current_path()) {
    std::filesystem::current_path(os);
  }
  ~InFolder() { std::filesystem::current_path(m_old); }
  InFolder(const InFolder&) = delete;
  InFolder& operator=(const InFolder&) = delete;

 private:
  std::filesystem::path m_old;
};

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
