/*
 * Draws one icon for each entry of a type table and finds the icon for a file extension. Create
 * adds the pictures in table order, so an entry's position is also its image index, and
 * GetImageIndex relies on that. A new type needs just a table entry, but inserting one in the
 * middle shifts the indexes after it.
 */
#include "suite/CPelrImageList.h"

#include "gdi/CDC.h"
#include "gdi/CGdiObject.h"
#include "gdi/WinGdi.h"
#include "win32/Mbcs.h"

namespace {

struct FileType {
  const char* label;
  COLORREF band;
  // Unused slots are null, which the lookup skips.
  const char* exts[8];
};
// Index 0 is the plain sheet of unknown types.
const FileType kTypes[] = {
    {"", RGB(160, 160, 160), {}},
    {"IMG", RGB(48, 160, 64), {"bmp", "jpg", "jpeg", "png", "tif", "tiff", "gif"}},
    {"PDF", RGB(208, 32, 32), {"pdf"}},
    {"TXT", RGB(96, 96, 96), {"txt", "csv", "log"}},
    {"DOC", RGB(32, 80, 192), {"doc", "docx", "rtf"}},
    {"XLS", RGB(16, 128, 64), {"xls", "xlsx"}},
    {"CAD", RGB(224, 128, 0), {"cdoc", "pdoc", "dxf", "sfc", "p21"}},
};
// The colour that becomes transparent when the picture is added; a band of this colour would
// vanish.
const COLORREF kMask = RGB(255, 0, 255);

void DrawIcon(CDC& dc, int s, const FileType& t) {
  dc.FillSolidRect(0, 0, s, s, kMask);
  // At 32 pixels the sheet spans x 4 to 28 and y 0 to 31, with a fold of 8; the band fills y 16 to
  // 26.
  const int l = s / 8, r = s - s / 8, top = 0, bottom = s - 1, fold = s / 4;
  CPen pen(PS_SOLID, 1, RGB(64, 64, 64));
  CBrush white(RGB(255, 255, 255));
  CPen* op = dc.SelectObject(&pen);
  CBrush* ob = dc.SelectObject(&white);
  const POINT sheet[] = {{l, top}, {r - fold, top}, {r, top + fold}, {r, bottom}, {l, bottom}};
  dc.Polygon(sheet, 5);
  dc.MoveTo(r - fold, top);
  dc.LineTo(r - fold, top + fold);
  dc.LineTo(r, top + fold);
  if (*t.label) {
    const CRect band(l + 1, s / 2, r, s / 2 + s / 3);
    dc.FillSolidRect(&band, t.band);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(255, 255, 255));
    CRect text = band;
    dc.DrawText(t.label, -1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }
  // The old objects go back before pen and brush are destroyed, since GDI objects must not be
  // deleted while selected.
  dc.SelectObject(ob);
  dc.SelectObject(op);
}

}  // namespace

int CPelrImageList::IconSize(int nSizeType) {
  switch (nSizeType) {
    case 0: return 16;
    case 1: return 24;
    case 2: return 48;
    default: return 32;
  }
}

BOOL CPelrImageList::Create(int nGrow, int nSizeType) {
  const int s = IconSize(nSizeType);
  // An icon size type outside 0 to 2 gives 32 pixels, and a growth of zero or less becomes 4.
  if (!CImageList::Create(s, s, ILC_COLOR24 | ILC_MASK, 0, nGrow > 0 ? nGrow : 4)) return FALSE;
  m_size = s;
  CDC screen;
  screen.CreateCompatibleDC(nullptr);
  for (const FileType& t : kTypes) {
    CBitmap bmp;
    if (!bmp.CreateBitmap(s, s, 1, 32, nullptr)) return FALSE;  // a colour bitmap: the memory DC's own is one bit
    CBitmap* old = screen.SelectObject(&bmp);
    DrawIcon(screen, s, t);
    // The bitmap must be out of the device context before the image list can take it.
    screen.SelectObject(old);
    if (Add(&bmp, kMask) < 0) return FALSE;
  }
  return TRUE;
}

int CPelrImageList::GetImageIndex(LPCSTR ext) const {
  // No extension, or a list not yet created, gives -1 rather than the plain sheet.
  if (!ext || !*ext || !m_hImageList) return -1;
  // Starts after the plain sheet, which is the answer when nothing matches.
  for (int i = 1; i < (int)(sizeof kTypes / sizeof kTypes[0]); i++)
    for (const char* e : kTypes[i].exts)
      if (e && svy::MbcsCompareNoCase(e, ext) == 0) return i;
  return 0;
}
