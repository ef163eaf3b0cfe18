/*
 * Reads the settings one key at a time and writes to the caller's variables only when a value
 * passes its check, so the defaults the caller put there survive. OutPutJyokenGetZutuki gives up
 * at once when the file does not exist.
 */
#include "suite/OutPutJyoken.h"

#include <cmath>
#include <cstdlib>

#include "suite/PartsFile.h"
#include "suite/TrelkIni.h"
#include "win32/FileApi.h"
#include "win32/Profile.h"

CString OutPutJyokenFileName() { return TrelkIni().GetTrelkPath(TRELKPATH_SETTING) + "\\" OUTPUTJYOKEN_INI; }

namespace {

bool ReadText(const CString& file, LPCSTR key, CString& out) {
  char buf[512];
  // A default that comes back unchanged tells a missing key from one that is present but empty.
  const char* none = "\x01";
  GetPrivateProfileString(OUTPUTJYOKEN_ZUTUKI, key, none, buf, sizeof buf, file);
  if (buf[0] == '\x01' && buf[1] == 0) return false;
  out = buf;
  return true;
}

void ReadSize(const CString& file, LPCSTR key, double& v) {
  CString s;
  if (!ReadText(file, key, s) || s.IsEmpty()) return;
  char* end = nullptr;
  double d = std::strtod(s, &end);
  while (end && (*end == ' ' || *end == '\t')) ++end;
  if (!end || *end || !std::isfinite(d) || d < 0.0) return;
  v = d;
}

}  // namespace

void OutPutJyokenGetZutuki(double& dTextSize, double& dPlotSize, int& nHollowSw, CString& strStyleName) {
  CString file = OutPutJyokenFileName();
  if (GetFileAttributes(file) == INVALID_FILE_ATTRIBUTES) return;
  ReadSize(file, "TextSize", dTextSize);
  ReadSize(file, "PlotSize", dPlotSize);
  CString s;
  if (ReadText(file, "HollowSw", s) && !s.IsEmpty()) {
    char* end = nullptr;
    long v = std::strtol(s, &end, 10);
    // The whole text must be a number: "2" gives 1, while "1x" changes nothing.
    if (end && !*end) nHollowSw = v ? 1 : 0;
  }
  if (ReadText(file, "StyleName", s) && IsPartsPathElement(s)) strStyleName = s;
}
