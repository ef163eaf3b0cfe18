/*
 * Reads and writes the paper and option settings of the application profile. Reads go through
 * ReadInt and the strict parser SvyProfileIntText, so a missing or malformed value gives the
 * default; writes store plain integers. Sizes are millimetres for the caller and tenths in the
 * profile.
 */
#include "documents/SvyPaperProfile.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>

#include "mfc/CWinApp.h"

namespace {

const char kPaper[] = "TamrelPaperSize";
const char kFix[] = "FixTypes";

// Read as text, so that the parser can tell a value that is no number from a real 0.
int ReadInt(const char* section, const char* key, int def) {
  CString s = AfxGetApp()->GetProfileString(section, key, "");
  return SvyProfileIntText(s, def);
}

void WriteInt(const char* section, const char* key, int v) { AfxGetApp()->WriteProfileInt(section, key, v); }

// tenths of a millimetre; a size too small to draw on reads as 10 mm
double ReadSize(const char* key, int def) {
  int v = ReadInt(kPaper, key, def);
  // A stored 9 becomes 100 and reads as 10 mm, while 10 is accepted and reads as 1 mm.
  if (v < 10) v = 100;
  return v * 0.1;
}

}  // namespace

int SvyProfileIntText(const char* text, int nDefault) {
  if (!text) return nDefault;
  while (*text == ' ' || *text == '\t') ++text;
  if (!*text) return nDefault;
  char* end = nullptr;
  // strtol sets errno on overflow but does not clear it on success, so an old ERANGE would spoil a
  // good value.
  errno = 0;
  const long v = std::strtol(text, &end, 10);
  while (end && (*end == ' ' || *end == '\t')) ++end;
  // The whole text must be a number: "12 " gives 12, "12mm" gives the default. The INT32 limits
  // matter where long has 64 bits.
  if (end == text || (end && *end) || errno == ERANGE || v < INT32_MIN || v > INT32_MAX) return nDefault;
  return (int)v;
}

void ReadPaperSizeProfile(double& dWidth, double& dHeight, int& bVirtical) {
  dWidth = ReadSize("XSize", 11890);
  dHeight = ReadSize("YSize", 8410);
  bVirtical = ReadInt(kPaper, "Virtical", 0) ? 1 : 0;
}

void WritePaperSizeProfile(double dWidth, double dHeight, int bVirtical) {
  // The small addition keeps a product just under a whole tenth from being cut down by one: 1189.0
  // gives 11890.01 and is stored as 11890.
  WriteInt(kPaper, "XSize", (int)((dWidth + 0.001) * 10));
  WriteInt(kPaper, "YSize", (int)((dHeight + 0.001) * 10));
  WriteInt(kPaper, "Virtical", bVirtical ? 1 : 0);
}

// The arguments are defaults as well as results, so the caller must set them before the call.
void ReadPaperScaleProfile(int& nScale, int& bCenter, int& bOpenjkn) {
  nScale = ReadInt(kPaper, "Scale", nScale);
  bCenter = ReadInt(kPaper, "Center", bCenter);
  bOpenjkn = ReadInt(kPaper, "Openjkn", bOpenjkn);
}

void WritePaperScaleProfile(int nScale, int bCenter, int bOpenjkn) {
  WriteInt(kPaper, "Scale", nScale);
  WriteInt(kPaper, "Center", bCenter);
  WriteInt(kPaper, "Openjkn", bOpenjkn);
}

void ReadFixTypesProfile(int& nSclFix, int& nAngFix, int& nPaperMove, int& nKeyAttrset, int& nCutCopy) {
  nSclFix = ReadInt(kFix, "SclFixTypes", nSclFix);
  nAngFix = ReadInt(kFix, "AngFixTypes", nAngFix);
  nPaperMove = ReadInt(kFix, "PaperMove", nPaperMove);
  nKeyAttrset = ReadInt(kFix, "KeyAttrset", nKeyAttrset);
  nCutCopy = ReadInt(kFix, "CutCopy", nCutCopy);
}

void WriteFixTypesProfile(int nSclFix, int nAngFix, int nPaperMove, int nKeyAttrset, int nCutCopy) {
  WriteInt(kFix, "SclFixTypes", nSclFix);
  WriteInt(kFix, "AngFixTypes", nAngFix);
  WriteInt(kFix, "PaperMove", nPaperMove);
  WriteInt(kFix, "KeyAttrset", nKeyAttrset);
  WriteInt(kFix, "CutCopy", nCutCopy);
}
