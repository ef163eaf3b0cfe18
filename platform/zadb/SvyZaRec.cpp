/*
 * Fills and compares coordinate-point records and the search blocks used to look for them. A value
 * of SVYZA_NOVAL stands for a missing coordinate throughout, so emptiness needs no separate flag.
 * Both Init methods set the state that the other methods rely on.
 */
#include "zadb/SvyZaRec.h"

#include <cstring>
#include <ctime>

#include "win32/Mbcs.h"

void SvyZaRec::Init() {
  m_addr = SVYZA_NOADDR;
  m_no = 0;
  m_name.Empty();
  m_x = m_y = m_z = m_n = SVYZA_NOVAL;
  m_ctime = m_utime = 0;
  m_image = SVYZA_NOADDR;
  m_code = 0;
  m_tenKind = m_genKind = m_obsKind = 0;
  m_ref = 0;
  m_calc = 0;
  m_trashed = 0;
  m_canEdit = m_canCalc = m_canPrint = m_kannizu = 1;
}

PT SvyZaRec::GetPT() const {
  if (!HasXY()) return PT(SVYZA_NOVAL, SVYZA_NOVAL, m_z);
  return PT(m_x, m_y, m_z);
}

bool SvyZaRec::SameContent(const SvyZaRec& o) const {
  // Coordinates are compared exactly, without a tolerance, and two missing ones count as equal.
  return m_no == o.m_no && m_name == o.m_name && m_x == o.m_x && m_y == o.m_y && m_z == o.m_z && m_n == o.m_n &&
         m_image == o.m_image && m_code == o.m_code && m_tenKind == o.m_tenKind && m_genKind == o.m_genKind &&
         m_obsKind == o.m_obsKind && m_calc == o.m_calc && m_canEdit == o.m_canEdit && m_canCalc == o.m_canCalc &&
         m_canPrint == o.m_canPrint && m_kannizu == o.m_kannizu;
}

void SVYZAFFBLK::Init() {
  dwCursor = 0;
  dwAddr = SVYZA_NOADDR;
  dwFlag = SVYZAFF_DEFAULT;
  DWORD now = (DWORD)std::time(nullptr);
  for (DWORD& t : dwTime) t = now;
  for (double& d : dXYZ) d = SVYZA_NOVAL;
  std::memset(szName, 0, sizeof(szName));
  dwNo[0] = dwNo[1] = dwNo[2] = 0;
}

void SVYZAFFBLK::SetName(const char* name) {
  std::memset(szName, 0, sizeof(szName));
  if (!name) return;
  // cut at a character boundary, never between the bytes of a double-byte character
  size_t n = 0, len = std::strlen(name);
  while (n < len) {
    size_t step = _ismbblead((unsigned char)name[n]) && n + 1 < len ? 2 : 1;
    // One byte stays free for the terminating zero. If a single byte is left and the next
    // character takes two, the copy stops before that character.
    if (n + step > sizeof(szName) - 1) break;
    n += step;
  }
  std::memcpy(szName, name, n);
}
