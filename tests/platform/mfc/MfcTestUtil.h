// Helpers for the tests of the class library's files: a temporary folder and the
// module's `\\` form of a path in it.
#pragma once
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "mfc/CString.h"

namespace svytest {

class TempDir {
 public:
  TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "svymfc-XXXXXX").string();
    m_path = mkdtemp(tmpl.data());
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
  }
  // The module's path of a file in the folder (`\\` separators, CP932 name).
  CString Module(const char* cp932Name) const {
    std::string p = m_path + "/";
    for (char& c : p)
      if (c == '/') c = '\\';
    return CString(p) + cp932Name;
  }
  std::string Os(const char* cp932Name) const { return m_path + "/" + svy::Cp932ToUtf8(cp932Name); }
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(m_path)) names.push_back(e.path().filename().string());
    return names;
  }
  const std::string& path() const { return m_path; }

 private:
  std::string m_path;
};

inline std::string ReadAll(const std::string& osPath) {
  std::ifstream in(osPath, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
inline void WriteAll(const std::string& osPath, const std::string& bytes) {
  std::ofstream out(osPath, std::ios::binary | std::ios::trunc);
  out << bytes;
}

}  // namespace svytest
