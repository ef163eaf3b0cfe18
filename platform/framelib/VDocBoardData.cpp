/*
 * Base board value without a text form: both conversions return 0, and a copy takes over only the
 * type code.
 */
#include "framelib/VDocBoardData.h"

IMPLEMENT_DYNAMIC(VDocBoardData, CObject)

VDocBoardData* VDocBoardData::CopySelf() const { return _CopySelf(new VDocBoardData); }

VDocBoardData* VDocBoardData::_CopySelf(VDocBoardData* pNew) const {
  if (pNew) pNew->m_dwType = m_dwType;
  return pNew;
}

int VDocBoardData::FromString(const CString&) { return 0; }
int VDocBoardData::ToString(CString&) const { return 0; }
