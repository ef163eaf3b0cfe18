#include "frame/FontList.h"

#include <algorithm>

#include "gdi/WinGdi.h"

namespace {

int AddFace(const LOGFONTA* lf, const TEXTMETRICA*, DWORD type, LPARAM lp) {
  auto* names = reinterpret_cast<std::vector<CString>*>(lp);
  if ((type & TRUETYPE_FONTTYPE) && lf->lfCharSet == SHIFTJIS_CHARSET) names->push_back(CString(lf->lfFaceName));
  return 1;
}

}  // namespace

FontList::FontList() {
  HDC dc = ::CreateCompatibleDC(nullptr);
  if (!dc) return;
  LOGFONTA lf{};
  lf.lfCharSet = SHIFTJIS_CHARSET;
  ::EnumFontFamiliesExA(dc, &lf, &AddFace, (LPARAM)&m_names, 0);
  ::DeleteDC(dc);
  // each name is put in front of the ones met before it
  std::reverse(m_names.begin(), m_names.end());
}
