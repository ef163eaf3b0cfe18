// The part-drawing definition file on arbitrary bytes: the system conditions, the block
// tree of both document kinds and the header of condition names read whatever the file
// holds, and what they read writes and reads back.
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <cstdio>
#include <string>

#include "fuzz/FuzzScratch.h"
#include "partdrawing/MAKESVYPARTZUDEFFILE.h"
#include "partdrawing/SvyPzDocJkn.h"
#include "partdrawing/SvyPzSysJkn.h"
#include "win32/OsPath.h"

namespace {
std::string Folder() { return fuzz::ScratchFolder("svyfuzzpzdef", nullptr, true); }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string os = Folder() + "/SvyPartZuJkn.Def";
  if (!fuzz::WriteInput(os, data, size)) return 0;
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
