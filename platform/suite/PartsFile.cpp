/*
 * Checks folder and name texts and joins them to a root as a parts file path, giving an empty
 * string as soon as one part is refused.
 */
#include "suite/PartsFile.h"

#include <cstring>

#include "win32/Mbcs.h"

BOOL IsPartsPathElement(LPCSTR lpsz) {
  if (!lpsz || !*lpsz) return FALSE;
  if (std::strstr(lpsz, "..")) return FALSE;
  for (const unsigned char* p = (const unsigned char*)lpsz; *p;) {
    // A lead byte and its trail are skipped together, because a CP932 trail byte may be 0x5C, the
    // code of the backslash.
    if (_ismbblead(*p)) {
      if (!p[1]) return FALSE;  // a lead byte without its trail
      p += 2;
      continue;
    }
    if (*p == '\\' || *p == '/' || *p == ':' || *p < 0x20) return FALSE;
    ++p;
  }
  return TRUE;
}

CString MakePartsFilePath(int nKind, LPCSTR lpszRoot, LPCSTR lpszFolder, LPCSTR lpszName) {
  if (nKind != 0 || !lpszRoot || !*lpszRoot) return CString();
  if (!IsPartsPathElement(lpszFolder) || !IsPartsPathElement(lpszName)) return CString();
  CString path(lpszRoot);
  if (path.Right(1) != "\\") path += "\\";
  path += lpszFolder;
  path += "\\";
  path += lpszName;
  path += ".prt";
  return path;
}
