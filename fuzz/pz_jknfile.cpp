// The condition file and the switch file on arbitrary bytes, read onto conditions of a
// fixed small definition; what they read writes again.
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <cstdio>
#include <string>

#include "fuzz/FuzzScratch.h"
#include "partdrawing/SvyPzDocJkn.h"
#include "partdrawing/SvyPzSysJkn.h"
#include "win32/Mbcs.h"
#include "win32/OsPath.h"

namespace {
std::string Folder() { return fuzz::ScratchFolder("svyfuzzpzjkn", nullptr, true); }

// Sets, tables and blocks of every kind, with names the seeds use.
const char* kDef =
    "[START SECT1]\r\n"
    "[START LINESET]\r\n[INF DATANAME GNSS\x8d\xc0\x95W, DEFATTR A, DEFSTRSIZE 3]\r\n"
    "[START STRSET]\r\n[INF DATANAME S, DEFSTR a]\r\n[REC DATANAME a]\r\n[END]\r\n"
    "[START LINEATTR]\r\n[INF DATANAME A]\r\n[REC CODE 1, DATANAME x]\r\n[REC CODE 2, DATANAME y]\r\n[END]\r\n"
    "[END]\r\n"
    "[START PAINTSET]\r\n[INF DATANAME N, DEFATTR A]\r\n[START PAINTATTR]\r\n[INF DATANAME A]\r\n"
    "[REC CODE 1, DATANAME n]\r\n[END]\r\n[END]\r\n"
    "[START POINTSET]\r\n[INF DATANAME P, DEFATTR A]\r\n[START STRSET]\r\n[INF DATANAME T]\r\n[END]\r\n"
    "[START POINTATTR]\r\n[INF DATANAME A]\r\n[REC CODE 1, DATANAME p]\r\n[END]\r\n[END]\r\n"
    "[END]\r\n"
    "[START SECT2]\r\n[LBLK DATANAME top]\r\n[MBLK DATANAME m, DEFSW 2]\r\n[DBNUMBERS DN 0]\r\n"
    "[SBLK DATANAME b, LINESET GNSS\x8d\xc0\x95W]\r\n[SBLK DATANAME p, POINTSET P, ZCODE 101]\r\n[END]\r\n"
    "[START SECT3]\r\n[LBLK DATANAME map]\r\n[MBLK DATANAME m1]\r\n[END]\r\n";
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string def = [] {
    std::string os = Folder() + "/d.def";
    // The length is counted up to the terminating NUL, which stays out of the file.
    fuzz::WriteInput(os, kDef, std::string(kDef).size());
    return svy::FromOsPath(os);
  }();
  std::string os = Folder() + "/in.Jkn";
  // Each input replaces this file, which is read twice below: by LoadJkn as conditions and by
  // LoadSw as switches.
  fuzz::WriteInput(os, data, size);
  std::string in = svy::FromOsPath(os);
  std::string out = svy::FromOsPath(Folder() + "/out.Jkn");

  SvyPzSysJkn sys;
  if (!sys.LoadDefFile(def.c_str())) return 0;
  sys.LoadJkn(in.c_str());
  sys.SaveJkn(out.c_str());
  // A second object starts from the definition alone, so what it holds after LoadJkn comes from
  // the definition and the saved file, not from values left in sys.
  SvyPzSysJkn again;
  again.LoadDefFile(def.c_str());
  again.LoadJkn(out.c_str());

  SvyPzDocJkn doc;
  // By now sys has been through LoadJkn, so the document connects to conditions the input may have
  // changed, not just to those of the definition.
  doc.Connect(sys, 1);
  doc.LoadDefFile(def.c_str());
  doc.LoadSw(in.c_str());
  doc.SetAllBlkSw();
  // This writes over the conditions saved above, which is possible because again has already read
  // them. The switches saved are those after SetAllBlkSw, not as LoadSw left them.
  doc.SaveSw(out.c_str());
  doc.LoadSw(out.c_str());
  return 0;
}
