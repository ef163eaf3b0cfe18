// The scratch folder and input file most fuzz targets read their bytes from.
#pragma once
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

namespace fuzz {

// One private folder per run, made on first use ("/tmp/<prefix>XXXXXX"). `env`, when given,
// is pointed at it (settings or product folder). `memory` prefers /dev/shm (saves that sync
// their file stay cheap) and removes the folder at exit.
inline std::string ScratchFolder(const char* prefix, const char* env = nullptr, bool memory = false) {
  static std::string folder = [&] {
    const char* d = nullptr;
    std::string shm = std::string("/dev/shm/") + prefix + "XXXXXX";
    if (memory) d = mkdtemp(shm.data());
    std::string tmp = std::string("/tmp/") + prefix + "XXXXXX";
    if (!d) d = mkdtemp(tmp.data());
    std::string dir = d ? d : "/tmp";
    if (d && memory) {
      static std::string made = dir;
      atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(made, ec);
      });
    }
    if (env) setenv(env, dir.c_str(), 1);
    return dir;
  }();
  return folder;
}

// Writes the input to `path` whole; false when it cannot be written.
inline bool WriteInput(const std::string& path, const void* data, size_t size) {
  FILE* f = fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = fwrite(data, 1, size, f) == size;
  return fclose(f) == 0 && ok;
}

}  // namespace fuzz
