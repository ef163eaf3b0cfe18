// The process's working folder set to a folder for the life of the object (scripts that
// write their files where they run).
#pragma once
#include <filesystem>
#include <string>

namespace svytest {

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

}  // namespace svytest
