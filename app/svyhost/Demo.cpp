#include "svyhost/Demo.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace svyhost {

int RunDemo(const std::string& folder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path root = fs::absolute(folder, ec);
  fs::create_directories(root / "product", ec);
  if (ec) {
    std::fprintf(stderr, "svyhost: cannot create %s: %s\n", root.c_str(), ec.message().c_str());
    return 1;
  }
  fs::create_directories(root / "binders" / "sample", ec);
  std::printf("product folder: %s\n", (root / "product").c_str());
  std::printf("sample binder:  %s\n", (root / "binders" / "sample").c_str());
  return 0;
}

}  // namespace svyhost
