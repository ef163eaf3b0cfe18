/*
 * Reads and writes two byte settings in one ini section; the path is built anew on each call and
 * no value is cached.
 */
#include "suite/SvyCndDb.h"

#include "suite/TrelkIni.h"
#include "suite/VUtility.h"

namespace {

CString IniPath() { return TrelkIni().GetTrelkPath(TRELKPATH_SETTING) + "\\SvyCndDb.ini"; }

BYTE Load(const char* key) {
  // Out-of-range numbers become 0 instead of losing their high bits: 300 gives 0, not 44.
  const int v = V_GetProfileInt(IniPath(), "SVYCND", key, 0);
  return v >= 0 && v <= 0xFF ? (BYTE)v : 0;
}

}  // namespace

BYTE LoadKaNameMode() { return Load("KaNameMode"); }
BOOL SaveKaNameMode(BYTE bMode) { return V_WriteProfileInt(IniPath(), "SVYCND", "KaNameMode", bMode); }
BYTE LoadNorthMode() { return Load("NorthMode"); }
BOOL SaveNorthMode(BYTE bMode) { return V_WriteProfileInt(IniPath(), "SVYCND", "NorthMode", bMode); }
