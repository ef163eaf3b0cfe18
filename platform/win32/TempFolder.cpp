/*
 * Makes uniquely named folders with mkdtemp and keeps their operating-system paths in one locked
 * list. A normal exit of the process destroys that list, which deletes the folders still on it;
 * RemoveTempFolder deletes one earlier and takes it off.
 */
#include "win32/TempFolder.h"

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <vector>

#include "win32/FileApi.h"
#include "win32/Mbcs.h"
#include "win32/OsPath.h"

namespace svy {

namespace {

// The folders made by this process, removed when it ends.
class MadeFolders {
 public:
  ~MadeFolders() {
    for (const auto& f : m_os) {
      std::error_code ec;
      // The error_code form reports a failure without throwing, which a destructor must not do,
      // and the loop goes on to the next folder.
      std::filesystem::remove_all(f, ec);
    }
  }
  void Add(const std::string& os) {
    std::lock_guard<std::mutex> l(m_lock);
    m_os.push_back(os);
  }
  void Remove(const std::string& os) {
    std::lock_guard<std::mutex> l(m_lock);
    m_os.erase(std::remove(m_os.begin(), m_os.end(), os), m_os.end());
  }

 private:
  std::mutex m_lock;
  std::vector<std::string> m_os;
};

MadeFolders& Made() {
  static MadeFolders s_made;
  return s_made;
}

}  // namespace

std::string MakeTempFolder(const char* prefix) {
  char temp[MAX_PATH] = {};
  if (!GetTempPath(sizeof temp, temp)) return std::string();
  std::string base = temp;
  if (!base.empty() && base.back() == '\\') base.pop_back();
  std::string p = prefix ? prefix : "";
  // the prefix becomes part of one folder name: no separators, whole characters
  if (!p.empty() && (!IsCp932Text(p) || ModulePathFileName(p.c_str()) != p || p.find(':') != std::string::npos))
    return std::string();
  // mkdtemp needs the six X at the very end and overwrites them in place, so tmpl then holds the
  // real name: the prefix doc may give doca1B2c3.
  std::string tmpl = ToOsPath((base + "\\" + p).c_str()) + "XXXXXX";
  if (!mkdtemp(tmpl.data())) return std::string();
  Made().Add(tmpl);
  return FromOsPath(tmpl);
}

void RemoveTempFolder(const std::string& modulePath) {
  std::string os = ToOsPath(modulePath.c_str());
  std::error_code ec;
  std::filesystem::remove_all(os, ec);
  Made().Remove(os);
}

}  // namespace svy
