// A fresh folder under the system temporary folder, removed with everything in it
// when the object goes.
#pragma once
#include <stdlib.h>  // mkdtemp

#include <filesystem>
#include <string>
#include <system_error>

namespace svytest {

class ScratchFolder {
 public:
  // `prefix` names the folder, so that one left by a killed run shows whose it is.
  explicit ScratchFolder(const char* prefix) {
    std::string tmpl = (std::filesystem::temp_directory_path() / (std::string(prefix) + "XXXXXX")).string();
    m_path = mkdtemp(tmpl.data());
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  ~ScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
  }
  const std::string& Path() const { return m_path; }
  std::string File(const char* name) const { return m_path + "/" + name; }

 private:
  std::string m_path;
};

}  // namespace svytest
