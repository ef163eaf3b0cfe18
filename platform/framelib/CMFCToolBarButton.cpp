/*
 * Measures, paints, copies and archives one tool-bar button. OnCalculateSize and DrawFace take the
 * text from DisplayText and the image index from GetImage, and both choose between text beside the
 * image, text below it and text alone, so a change to the layout in one has to be matched in the
 * other. OnDraw paints separators itself and sends other buttons to DrawFace, with room for an
 * arrow when the virtual IsDropDown says so.
 */
#include "framelib/CMFCToolBarButton.h"

#include <algorithm>

#include "framelib/CMFCToolBarImages.h"
#include "framelib/CMFCVisualManager.h"
#include "gdi/CDC.h"
#include "mfc/CArchive.h"
#include "win32/Mbcs.h"

IMPLEMENT_SERIAL(CMFCToolBarButton, CObject, 1)

namespace {
// What a button adds around its image, and the drop-down arrow's width.
const int kPadX = 7, kPadY = 6, kArrow = 10, kSeparator = 8;
}  // namespace

CMFCToolBarButton::CMFCToolBarButton() = default;

CMFCToolBarButton::CMFCToolBarButton(UINT uiID, int iImage, LPCTSTR lpszText, BOOL bUserButton, BOOL bLocked)
    : m_nID(uiID), m_strText(lpszText ? lpszText : ""), m_bUserButton(bUserButton), m_bLocked(bLocked) {
  // Runs after the initialisers because SetImage picks the field to write from m_bUserButton.
  SetImage(iImage);
}

CMFCToolBarButton::~CMFCToolBarButton() = default;

// Writes just the index that GetImage reads for the present m_bUserButton; switching that flag
// later brings up the other index, not this one.
void CMFCToolBarButton::SetImage(int iImage) {
  if (m_bUserButton) m_iUserImage = iImage;
  else m_iImage = iImage;
}

// The rectangle and the locked state go along too, so a copy starts at the position the source
// last had.
void CMFCToolBarButton::CopyFrom(const CMFCToolBarButton& s) {
  m_nID = s.m_nID;
  m_nStyle = s.m_nStyle;
  m_iUserImage = s.m_iUserImage;
  m_strText = s.m_strText;
  m_bUserButton = s.m_bUserButton;
  m_bText = s.m_bText;
  m_bImage = s.m_bImage;
  m_bTextBelow = s.m_bTextBelow;
  m_iImage = s.m_iImage;
  m_bLocked = s.m_bLocked;
  m_bVisible = s.m_bVisible;
  m_rect = s.m_rect;
}

// Both branches must keep the same order and types, since the archive holds no field names.
// m_bLocked, m_bTextBelow and m_rect are not stored and keep the values the object had before
// loading.
void CMFCToolBarButton::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << (DWORD)m_nID << (DWORD)m_nStyle << m_iImage << m_iUserImage << m_strText << (int)m_bUserButton << (int)m_bText
       << (int)m_bImage << (int)m_bVisible;
  } else {
    DWORD id, style;
    int user, text, image, visible;
    ar >> id >> style >> m_iImage >> m_iUserImage >> m_strText >> user >> text >> image >> visible;
    m_nID = id;
    m_nStyle = style;
    m_bUserButton = user != 0;
    m_bText = text != 0;
    m_bImage = image != 0;
    m_bVisible = visible != 0;
  }
}

// For example "&Open\tCtrl+O" gives "Open" and "A && B" gives "A & B"; a lone & at the end is
// dropped.
CString CMFCToolBarButton::DisplayText() const {
  CString out;
  for (int i = 0; i < m_strText.GetLength(); ++i) {
    char c = m_strText[i];
    if (c == '\t') break;
    // A double-byte character is copied as a pair, so its second byte is never tested as a tab or
    // an ampersand.
    if (IsDBCSLeadByte((BYTE)c) && i + 1 < m_strText.GetLength()) {
      out += c;
      out += m_strText[++i];
      continue;
    }
    if (c == '&' && (i + 1 >= m_strText.GetLength() || m_strText[i + 1] != '&')) continue;
    if (c == '&') ++i;
    out += c;
  }
  return out;
}

// With a default of 23 x 21 and text of 30 x 13, text beside the image gives 23 + 30 + 4 = 57
// wide, and text below gives max(23, 37) = 37 wide and 21 + 13 + 2 = 36 high. Without an image the
// width starts from 7, so text alone takes 41.
SIZE CMFCToolBarButton::OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) {
  if (IsSeparator()) return bHorz ? CSize(kSeparator, sizeDefault.cy) : CSize(sizeDefault.cx, kSeparator);
  CSize size = sizeDefault;
  if (!m_bImage || GetImage() < 0) size.cx = kPadX;
  CString text = DisplayText();
  CSize ext(0, 0);
  // Without a device context the text counts as 0 x 0 and adds its padding only.
  if (pDC && !text.IsEmpty()) ext = pDC->GetTextExtent(text);
  if (!text.IsEmpty() && (m_bText || !m_bImage || GetImage() < 0)) {
    size.cx += ext.cx + 4;
  } else if (m_bTextBelow && !text.IsEmpty()) {
    size.cx = std::max<LONG>(size.cx, ext.cx + kPadX);
    size.cy += ext.cy + 2;
  }
  if (IsDropDown()) size.cx += kArrow;
  return size;
}

void CMFCToolBarButton::DrawFace(CDC* pDC, const CRect& rect, CMFCToolBarImages* pImages, BOOL bHighlight, int nArrow) {
  const BOOL disabled = (m_nStyle & TBBS_DISABLED) != 0;
  const BOOL checked = (m_nStyle & (TBBS_CHECKED | TBBS_INDETERMINATE)) != 0;
  const BOOL pressed = (m_nStyle & TBBS_PRESSED) != 0;
  // Hovering does not light a disabled button, but a checked or pressed one is filled even when
  // disabled.
  if (checked || pressed || (bHighlight && !disabled)) {
    CRect r = rect;
    r.DeflateRect(1, 1);
    CMFCVisualManager* vm = CMFCVisualManager::GetInstance();
    pDC->FillSolidRect(&r, checked ? vm->GetCheckedColor() : vm->GetHighlightColor());
    CPen pen(PS_SOLID, 1, vm->GetButtonBorderColor());
    CPen* old = pDC->SelectObject(&pen);
    // The null brush makes Rectangle draw the border alone and keep the fill beneath it.
    CGdiObject* oldBrush = pDC->SelectStockObject(NULL_BRUSH);
    pDC->Rectangle(&r);
    pDC->SelectObject(oldBrush);
    // The pen has to be out of the device context before its destructor deletes it.
    pDC->SelectObject(old);
  }
  CRect body = rect;
  body.right -= nArrow;
  int x = body.left + 3, y = body.top + 3;
  CString text = DisplayText();
  BOOL showImage = m_bImage && GetImage() >= 0 && pImages;
  CSize img = pImages ? CSize(pImages->GetImageSize()) : CSize(0, 0);
  if (showImage) {
    int ix = m_bTextBelow && !m_bText ? body.left + (body.Width() - img.cx) / 2 : x;
    pImages->Draw(pDC, ix, y, GetImage(), disabled);
  }
  if (!text.IsEmpty() && (m_bText || m_bTextBelow || !showImage)) {
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(disabled ? GetSysColor(COLOR_GRAYTEXT) : GetSysColor(COLOR_BTNTEXT));
    CRect t = body;
    // DisplayText has already resolved the ampersands; without DT_NOPREFIX a remaining one would
    // be taken for an access-key mark.
    UINT fmt = DT_SINGLELINE | DT_NOPREFIX;
    if (m_bText || !showImage) {
      t.left = showImage ? x + img.cx + 2 : body.left + 3;
      fmt |= DT_VCENTER | DT_LEFT;
    } else {
      t.top = y + img.cy + 1;
      fmt |= DT_TOP | DT_CENTER;
    }
    pDC->DrawText(text, &t, fmt);
  }
  if (nArrow) {  // a small triangle pointing down
    int ax = rect.right - nArrow + 2, ay = rect.top + rect.Height() / 2 - 1;
    COLORREF c = disabled ? GetSysColor(COLOR_GRAYTEXT) : GetSysColor(COLOR_BTNTEXT);
    // The rows are 5, 3 and 1 pixels long: k runs 0 to 4, then 1 to 3, then 2 alone.
    for (int i = 0; i < 3; ++i)
      for (int k = i; k < 5 - i; ++k) pDC->SetPixel(ax + k, ay + i, c);
  }
}

void CMFCToolBarButton::OnDraw(CDC* pDC, const CRect& rect, CMFCToolBarImages* pImages, BOOL bHorz, BOOL,
                               BOOL bHighlight, BOOL, BOOL) {
  if (!pDC) return;
  if (IsSeparator()) {
    CPen pen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
    CPen* old = pDC->SelectObject(&pen);
    // A horizontal bar gets an upright line, a vertical bar a level one.
    if (bHorz) {
      int x = rect.left + rect.Width() / 2;
      pDC->MoveTo(x, rect.top + 2);
      pDC->LineTo(x, rect.bottom - 2);
    } else {
      int y = rect.top + rect.Height() / 2;
      pDC->MoveTo(rect.left + 2, y);
      pDC->LineTo(rect.right - 2, y);
    }
    pDC->SelectObject(old);
    return;
  }
  DrawFace(pDC, rect, pImages, bHighlight, IsDropDown() ? kArrow : 0);
}

BOOL CMFCToolBarButton::OnClick(CWnd*, BOOL) { return FALSE; }
