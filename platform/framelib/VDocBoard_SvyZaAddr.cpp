/*
 * Keeps one address as the first number of the inherited list and copies or reads it from there.
 */
#include "framelib/VDocBoard_SvyZaAddr.h"

IMPLEMENT_DYNAMIC(VDocBoard_SvyZaAddr, VDocBoard_Dword)

VDocBoard_SvyZaAddr::VDocBoard_SvyZaAddr() { m_dwType = VDOCBOARD_SVYZAADDR; }

VDocBoard_SvyZaAddr::VDocBoard_SvyZaAddr(ULONG ulAddr) : VDocBoard_Dword(ulAddr) { m_dwType = VDOCBOARD_SVYZAADDR; }

VDocBoardData* VDocBoard_SvyZaAddr::CopySelf() const {
  VDocBoard_SvyZaAddr* p = new VDocBoard_SvyZaAddr;
  p->m_values.Copy(m_values);
  return _CopySelf(p);
}

int VDocBoard_SvyZaAddr::GetAddr(ULONG& ulAddr) const {
  if (GetDataCount() < 1) return 0;
  // Any stored number counts, 0 included; an empty list leaves ulAddr untouched.
  ulAddr = GetDataDw(0);
  return 1;
}
