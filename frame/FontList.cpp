/*
 * Collects matching font family names through a system enumeration callback, using a temporary
 * memory device context.
 */
#include "frame/FontList.h"

#include "gdi/CDC.h"
#include "gdi/WinGdi.h"

namespace {
int AddJapaneseTrueType(const LOGFONTA* lf, const TEXTMETRICA*, DWORD fontType, LPARAM lp) {
  if ((fontType & TRUETYPE_FONTTYPE) && lf->lfCharSet == SHIFTJIS_CHARSET)
    reinterpret_cast<CStringList*>(lp)->AddTail(CString(lf->lfFaceName));
  // A nonzero return keeps the enumeration going, also after a skipped font.
  return 1;
}
}  // namespace

FontList::FontList() {
  CDC dc;
  dc.Attach(::CreateCompatibleDC(nullptr));
  CStringList found;
  ::EnumFontFamiliesA(dc.m_hDC, nullptr, &AddJapaneseTrueType, reinterpret_cast<LPARAM>(&found));
  // AddHead reverses the order: A, B, C becomes C, B, A.
  for (POSITION pos = found.GetHeadPosition(); pos;) m_FontList.AddHead(found.GetNext(pos));
  ::DeleteDC(dc.Detach());
}
