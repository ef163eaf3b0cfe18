/*
 * Keeps a part number as the first number of the inherited list and tells a real one from a blank.
 */
#include "framelib/VDocBoard_PartAddr.h"

IMPLEMENT_DYNAMIC(VDocBoard_PartAddr, VDocBoard_Dword)

VDocBoard_PartAddr::VDocBoard_PartAddr() { m_dwType = VDOCBOARD_PARTADDR; }

VDocBoard_PartAddr::VDocBoard_PartAddr(ULONG ulPart) : VDocBoard_Dword(ulPart) { m_dwType = VDOCBOARD_PARTADDR; }

VDocBoardData* VDocBoard_PartAddr::CopySelf() const {
  VDocBoard_PartAddr* p = new VDocBoard_PartAddr;
  p->m_values.Copy(m_values);
  return _CopySelf(p);
}

int VDocBoard_PartAddr::GetAddr(ULONG& ulPart) const {
  if (GetDataCount() < 1) return 0;
  // Written even when the result is 0; only an empty list leaves ulPart untouched.
  ulPart = GetDataDw(0);
  return (ulPart != 0 && ulPart != 0xFFFFFFFFUL) ? 1 : 0;
}
