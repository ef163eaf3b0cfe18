// The part-drawing definition file on arbitrary bytes: the system conditions, the block
// tree of both document kinds and the header of condition names read whatever the file
// holds, and what they read writes and reads back.
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <cstdio>
#include <string>

#include "partdrawing/MAKESVYPARTZUDEFFILE.h"
#include "partdrawing/SvyPzDocJkn.h"
#include "partdrawing/SvyPzSysJkn.h"
#include "win32/OsPath.h"

namespace {
std::string Folder() {
  static std::string f = [] {
    // memory-backed when the machine has it: every save syncs its file to the disk
    char tmpl[] = "/dev/shm/svyfuzzpzdefXXXXXX";
    const char* d = mkdtemp(tmpl);
    char tmpl2[] = "/tmp/svyfuzzpzdefXXXXXX";
    if (!d) d = mkdtemp(tmpl2);
    static std::string made = d ? d : "";
    atexit([] {
      std::error_code ec;
      if (!made.empty()) std::filesystem::remove_all(made, ec);
    });
    return std::string(d ? d : "/tmp");
  }();
  return f;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string os = Folder() + "/SvyPartZuJkn.Def";
  FILE* f = fopen(os.c_str(), "wb");
  if (!f) return 0;
  fwrite(data, 1, size, f);
  fclose(f);
  std::string def = svy::FromOsPath(os);
  std::string out = svy::FromOsPath(Folder() + "/out");

  SvyPzSysJkn sys;
  sys.LoadDefFile(def.c_str());
  sys.SaveJkn(out.c_str());
  sys.LoadJkn(out.c_str());
  for (int part : {1, 0}) {
    SvyPzDocJkn doc;
    doc.Connect(sys, part);
    doc.LoadDefFile(def.c_str());
    CStringArray divisions;
    divisions.Add("1@a");
    doc.UpdateDivision(divisions);
    doc.SetAllBlkSw();
    doc.SaveSw(out.c_str());
    doc.LoadSw(out.c_str());
    CString table;
    WORD pos = 0;
    doc.GetLineAttr(101, "a", table, pos);
    doc.GetExtSelectStr(101, "a", "b");
  }
  MAKESVYPARTZUDEFFILE(def.c_str(), out.c_str());
  return 0;
}
