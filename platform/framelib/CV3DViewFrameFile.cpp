// The 3D view's temporary file, which the part document keeps in its binder between
// sessions.
#include <string>

#include "framelib/CV3DViewFrame.h"
#include "win32/AtomicFile.h"
#include "win32/OsPath.h"

namespace {
constexpr char kMagic[4] = {'V', '3', 'D', 'T'};
constexpr size_t kSize = 8;
}  // namespace

// The layout is eight bytes: the four magic bytes, 1 and 0, the flag as 0 or 1, and a closing 0.
BOOL CV3DViewFrame::SaveFile(const char* pszPath, int) {
  if (!pszPath || !*pszPath) return FALSE;
  std::string b(kMagic, 4);
  b.push_back(1);
  b.push_back(0);
  b.push_back(m_bDirectZale ? 1 : 0);
  b.push_back(0);
  return svy::WriteWholeFile(svy::ToOsPath(pszPath), b) ? TRUE : FALSE;
}

BOOL CV3DViewFrame::LoadFile(const char* pszPath, int) {
  if (!pszPath || !*pszPath) return FALSE;
  std::string b;
  // The exact size is required, so a cut-off file is refused before b[4] to b[6] are indexed.
  if (!svy::ReadWholeFile(svy::ToOsPath(pszPath), b) || b.size() != kSize) return FALSE;
  if (b.compare(0, 4, kMagic, 4) != 0 || b[4] != 1 || b[5] != 0 || (BYTE)b[6] > 1) return FALSE;
  // Set only after the checks have passed, so a refused file leaves the flag as it was.
  m_bDirectZale = b[6] ? TRUE : FALSE;
  return TRUE;
}

void CV3DViewFrame::ReDrawView(int) {
  ++m_nReDraw;
  if (GetSafeHwnd()) Invalidate(FALSE);
}
