// Reads arbitrary bytes as the 3D view's temporary file. Anything but the file's exact form
// must fail the load and leave the view as it was, never crash or read past the end.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "framelib/CV3DViewFrame.h"
#include "win32/AtomicFile.h"
#include "win32/OsPath.h"

static const std::string& OsPath() {
  static const std::string s =
      (std::filesystem::temp_directory_path() / ("svyfuzz_v3d_" + std::to_string(getpid()) + ".tmp")).string();
  return s;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!svy::WriteWholeFile(OsPath(), std::string_view((const char*)data, size))) return 0;
  CV3DViewFrame view;
  const BOOL loaded = view.LoadFile(svy::FromOsPath(OsPath()).c_str(), 1);
  if (!loaded && view.IsDirectZale()) __builtin_trap();
  return 0;
}
