// The numbering-file reader on arbitrary file bytes: reading, writing what was read and
// reading that again must stay inside every buffer, and a file the manager wrote itself
// must always read back as valid.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "datamodel/SvyNoNameMgr.h"
#include "win32/OsPath.h"

namespace {
std::string Folder() {
  static std::string f = [] {
    char tmpl[] = "/tmp/svyfuzznonameXXXXXX";
    const char* d = mkdtemp(tmpl);
    return std::string(d ? d : "/tmp");
  }();
  return f;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string os = Folder() + "/SvyNoName.inf";
  FILE* f = fopen(os.c_str(), "wb");
  if (!f) return 0;
  fwrite(data, 1, size, f);
  fclose(f);
  std::string path = svy::FromOsPath(os);
  std::string out = svy::FromOsPath(Folder() + "/out.inf");

  SvyNoNameMgr mgr(nullptr);
  mgr.Load(path.c_str());
  for (int k = 0; k < 2; ++k) {
    mgr.ZaGenerateNextNo(k);
    mgr.ZaGenerateNextName(k, 0);
    mgr.ZaGenerateNextName(k, 12);
  }
  SvyNoNameMgr copy(mgr);
  if (copy.Save(out.c_str()) != 1) abort();
  SvyNoNameMgr again(nullptr);
  if (again.Load(out.c_str()) != 1) abort();
  return 0;
}
