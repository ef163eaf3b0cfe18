/*
 * Writes or checks the head that opens each archived object, and tells the caller whether its
 * fields follow.
 */
#include "launcher/WinsArchiveFrame.h"

#include "mfc/CArchiveException.h"
#include "mfc/CException.h"

bool WinsArchiveFrame::Head(CArchive& ar, DWORD dwMagic, DWORD& dwMarker) {
  if (ar.IsStoring()) {
    ar << dwMagic << WINSCMD_VERSION << dwMarker;
    return true;
  }
  DWORD magic = 0;
  ar >> magic;
  if (magic != dwMagic) AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
  WORD version = 0;
  ar >> version;
  if (version != WINSCMD_VERSION) AfxThrowArchiveException(CArchiveException::genericException, ar.m_strFileName);
  // Read only after both checks, so a throw leaves the caller's marker as it was.
  ar >> dwMarker;
  if (dwMarker == 0) return true;
  dwMarker = 0;
  return false;
}
