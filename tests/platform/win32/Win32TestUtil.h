// A fresh temporary folder per test, with the settings folder pointed into it, plus
// helpers to read and write raw bytes and to give module-style paths.
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "win32/OsPath.h"

namespace svytest {

class TempFolder {
 public:
  TempFolder() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "svyw32XXXXXX").string();
    char* made = mkdtemp(tmpl.data());
    EXPECT_NE(made, nullptr);
    m_os = tmpl;
    const char* old = getenv("SVY_SETTINGS_DIR");
    m_hadSettings = old != nullptr;
    if (old) m_oldSettings = old;
    setenv("SVY_SETTINGS_DIR", (m_os + "/settings").c_str(), 1);
  }
  ~TempFolder() {
    if (m_hadSettings) setenv("SVY_SETTINGS_DIR", m_oldSettings.c_str(), 1);
    else unsetenv("SVY_SETTINGS_DIR");
    std::error_code ec;
    std::filesystem::remove_all(m_os, ec);
  }
  // operating-system path of a name inside the folder
  std::string Os(const std::string& rel = "") const { return rel.empty() ? m_os : m_os + "/" + rel; }
  // the same as the module writes it: CP932, backslashes
  std::string Mod(const std::string& rel = "") const { return svy::FromOsPath(Os(rel)); }

 private:
  std::string m_os;
  std::string m_oldSettings;
  bool m_hadSettings = false;
};

inline std::string ReadBytes(const std::string& osPath) {
  std::ifstream f(osPath, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

inline void WriteBytes(const std::string& osPath, const std::string& bytes) {
  std::ofstream f(osPath, std::ios::binary | std::ios::trunc);
  f << bytes;
}

// Names in a folder that are not the given ones (left-over temporary files).
inline int CountEntries(const std::string& osFolder) {
  int n = 0;
  for (auto& e : std::filesystem::directory_iterator(osFolder)) {
    (void)e;
    ++n;
  }
  return n;
}

}  // namespace svytest
