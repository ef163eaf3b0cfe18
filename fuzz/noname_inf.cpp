// The numbering-file reader on arbitrary file bytes: reading, writing what was read and
// reading that again must stay inside every buffer, and a file the manager wrote itself
// must always read back as valid.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "fuzz/FuzzScratch.h"
#include "datamodel/SvyNoNameMgr.h"
#include "win32/OsPath.h"

namespace {
std::string Folder() { return fuzz::ScratchFolder("svyfuzznoname"); }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string os = Folder() + "/SvyNoName.inf";
  if (!fuzz::WriteInput(os, data, size)) return 0;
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
