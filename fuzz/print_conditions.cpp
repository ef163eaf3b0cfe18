// Reads arbitrary bytes as a binder's print-condition file. A damaged file must leave
// the conditions as they were, never crash or read past its end.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "framelib/VJyoken.h"
#include "suite/TrelkIni.h"
#include "win32/AtomicFile.h"
#include "win32/OsPath.h"

static std::string& FilePath() {
  static std::string s_path = [] {
    std::filesystem::path root = std::filesystem::temp_directory_path() / ("svyfuzz_jkn_" + std::to_string(getpid()));
    setenv("SVY_PRODUCT_ROOT", (root / "product").c_str(), 1);
    CString binder(svy::FromOsPath((root / "binder").string()));
    TrelkIni::CreateBinderFolders(binder, {3});
    TrelkIni::SetBinderPath(binder);
    return svy::ToOsPath(VJyoken(nullptr, 3, 0).GetFilePath());
  }();
  return s_path;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!svy::WriteWholeFile(FilePath(), std::string_view((const char*)data, size))) return 0;
  VJyoken j(nullptr, 3, 0);  // reads the file when made
  JCALCPRINTJKN calc;
  j.GetCalcPrintJkn(calc);
  JMENJKN men;
  for (int kind = 0; kind < 4; ++kind) j.GetMenJkn(men, kind);
  return 0;
}
