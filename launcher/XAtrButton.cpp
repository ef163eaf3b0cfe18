/*
 * Draws a button that shows one current drawing attribute: colour, layer, line pattern or line
 * width. UpdateAttr gives the attribute as text, while OnPaint draws it as a colour swatch or a
 * number. Both read the main frame's current graphic data afresh and leave the raw number in
 * m_dwValue.
 */
#include "launcher/XAtrButton.h"

#include "dem/DEM.h"
#include "dem/DemAttr.h"
#include "framelib/CVDocument.h"
#include "framelib/CVFrameWnd.h"
#include "framelib/Tlk.h"
#include "gdi/CDC.h"
#include "gdi/CGdiObject.h"
#include "win32/Mbcs.h"

IMPLEMENT_DYNAMIC(XAtrButton, XBmpButton)

BEGIN_MESSAGE_MAP(XAtrButton, XBmpButton)
ON_WM_PAINT()
END_MESSAGE_MAP()

namespace {

// The record of a number, the first one for a number outside the table.
template <class T>
const T* RecordOf(const std::vector<T>& table, int no) {
  // For a table of 16, number 20 gives record 0; null means an empty table.
  if (table.empty()) return nullptr;
  return &table[no >= 0 && no < (int)table.size() ? no : 0];
}

}  // namespace

CVFrameWnd* XAtrButton::MainFrame() { return dynamic_cast<CVFrameWnd*>(TlkGetMainWnd()); }

// Null when no document is active or it has no DEM, so callers must check.
const DemAttr* XAtrButton::ActiveAttr() {
  CVDocument* doc = TlkGetActiveDocument();
  DEM* dem = doc ? doc->GetDem() : nullptr;
  return dem ? &dem->Attr() : nullptr;
}

int XAtrButton::UpdateAttr(CString& strText) {
  CVFrameWnd* frame = MainFrame();
  const DemAttr* attr = ActiveAttr();
  // On 0 both strText and m_dwValue are left alone.
  if (!frame || !attr || m_nKind < kColor || m_nKind > kPenPat) return 0;
  const CURGRAPHICDATA& cur = frame->GetCurrentGraphicData();
  switch (m_nKind) {
    case kColor:
      m_dwValue = (DWORD)cur.nColor;
      // Numbers count from 0 but are shown from 1, so colour 0 reads as 1.
      strText.Format(SJIS("色：%d"), cur.nColor + 1);
      break;
    case kLayer: {
      // The raw number is kept even when it is outside the table and the first record's name is
      // shown.
      m_dwValue = (DWORD)cur.nLayer;
      const DEMATTR_LAYER* r = RecordOf(attr->Layer(), cur.nLayer);
      strText.Format(SJIS("レイヤ：%s"), r ? (LPCTSTR)r->strName : "");
      break;
    }
    case kPenPat: {
      m_dwValue = (DWORD)cur.nPattern;
      const DEMATTR_PENPAT* r = RecordOf(attr->PenPat(), cur.nPattern);
      strText.Format(SJIS("線種：%s"), r ? (LPCTSTR)r->strName : "");
      break;
    }
    case kPenWidth: {
      m_dwValue = (DWORD)cur.nWidth;
      const DEMATTR_PENWIDTH* r = RecordOf(attr->PenWidth(), cur.nWidth);
      strText.Format(SJIS("線幅：%s"), r ? (LPCTSTR)r->strName : "");
      break;
    }
  }
  return 1;
}

void XAtrButton::OnPaint() {
  // Made before any return: without it the area stays invalid and Windows keeps sending WM_PAINT.
  CPaintDC dc(this);
  CVFrameWnd* frame = MainFrame();
  if (!frame) return;
  CRect rc;
  GetClientRect(&rc);
  dc.IntersectClipRect(&rc);
  const CURGRAPHICDATA& cur = frame->GetCurrentGraphicData();
  // The kAux button follows the frame's bAux flag instead of its own on state.
  const bool invert = m_nKind == kAux ? cur.bAux != 0 : m_bOn != FALSE;
  if (m_hBitmap) DrawBitmap(dc, rc, m_hBitmap, invert);
  else DrawPlainFace(dc, rc);

  if (m_nKind == kColor) {
    m_dwValue = (DWORD)cur.nColor;
    const DemAttr* attr = ActiveAttr();
    if (!attr) return;
    const int no = cur.nColor >= 0 && cur.nColor < (int)attr->Color().size() ? cur.nColor : 0;
    // On a 40 by 40 button the swatch runs from (10, 20) to (30, 30), in the lower half.
    CRect swatch(rc.left + 10, rc.top + rc.Height() / 2, rc.right - 10, rc.bottom - 10);
    dc.FillSolidRect(&swatch, attr->GetColor(no));
    CBrush black;
    black.CreateSolidBrush(RGB(0, 0, 0));
    dc.FrameRect(&swatch, &black);
    return;
  }
  int value = 0;
  if (m_nKind == kLayer) value = cur.nLayer;
  else if (m_nKind == kPenPat) value = cur.nPattern;
  else if (m_nKind == kPenWidth) value = cur.nWidth;
  else return;
  m_dwValue = (DWORD)value;
  CRect text = rc;
  // The number also goes in the lower half: at 40 by 40 the text area is 4 to 36 across and 20 to
  // 36 down.
  text.DeflateRect(4, 4);
  text.top += text.Height() / 2;
  LOGFONTA lf{};
  // Takes the button's own font and changes only its weight; with no font set the rest stays zero
  // and GDI chooses.
  if (CFont* font = GetFont()) font->GetLogFont(&lf);
  lf.lfWeight = FW_BOLD;
  CFont bold;
  bold.CreateFontIndirect(&lf);
  CFont* old = dc.SelectObject(&bold);
  dc.SetTextColor(::GetSysColor(COLOR_WINDOWTEXT));
  dc.SetBkMode(TRANSPARENT);
  CString s;
  s.Format("%d", value + 1);
  dc.DrawText(s, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  // The bold font must be out of the device context before it is destroyed at the end of the
  // method.
  dc.SelectObject(old);
}
