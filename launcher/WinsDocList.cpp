/*
 * Fills a list control with one item per cabinet document and paints the items itself through
 * custom draw. An item's data is a raw pointer to a DocInfoEx allocated here, which the control
 * does not free, so code that removes or replaces an item must also delete its record.
 * FillFromGroup builds the whole list, while AddDoc, UpdateDoc and RemoveDoc change one item.
 * Painting runs from OnCustomDraw to DrawItem and on to the panel and thumbnail helpers, which
 * only borrow the record.
 */
#include "launcher/WinsDocList.h"

#include <cmath>

#include "gdi/CDC.h"
#include "gdi/CGdiObject.h"
#include "gdi/WinGdi.h"
#include "geometry/GeoFunc.h"
#include "launcher/CWinsCmdGroup.h"
#include "mfc/CException.h"
#include "ole/COleDateTime.h"
#include "suite/CDib.h"
#include "suite/PelorinDocExDLL.h"
#include "suite/VUtility.h"
#include "win32/CommCtrl.h"
#include "win32/Mbcs.h"

IMPLEMENT_DYNAMIC(WinsDocList, CDragListCtrl)

BEGIN_MESSAGE_MAP(WinsDocList, CDragListCtrl)
ON_WM_DESTROY()
ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, &WinsDocList::OnCustomDraw)
ON_NOTIFY_REFLECT(LVN_GETINFOTIP, &WinsDocList::OnGetInfoTip)
END_MESSAGE_MAP()

namespace {

constexpr COLORREF kPanel = RGB(0xF7, 0xF7, 0xF7);
constexpr COLORREF kThumbFrame = RGB(0xDF, 0xDF, 0xDF);
constexpr COLORREF kLine = RGB(0xC0, 0xC0, 0xC0);

// Every list's tip text, used only on the user-interface thread.
char g_szTip[1024];

}  // namespace

WinsDocList::WinsDocList() { m_ImageList.Create(4, 3); }

WinsDocList::~WinsDocList() = default;

// Null for an index out of range, without a window, and for an item whose record has already been
// freed, so the result must be tested before use.
DocInfoEx* WinsDocList::GetItemRecord(int nItem) const {
  if (!GetSafeHwnd() || nItem < 0 || nItem >= GetItemCount()) return nullptr;
  return reinterpret_cast<DocInfoEx*>(GetItemData(nItem));
}

int WinsDocList::FindDoc(const COleVariant& varKey) const {
  if (!GetSafeHwnd()) return -1;
  for (int i = 0; i < GetItemCount(); ++i)
    if (const DocInfoEx* doc = GetItemRecord(i); doc && doc->varDocNo == varKey) return i;
  return -1;
}

// The old thumbnail is freed only once the cabinet is open, so on failure the record keeps the one
// it had. TRUE means the table was reached; a null thumbnail handle is still accepted, and
// DrawThumbnail then falls back to the file type's icon.
BOOL WinsDocList::FetchThumbnail(CWinsCmdGroup* pGroup, DocInfoEx& doc) {
  PelorinDocExDLL cab;
  PelorinDocTable* table = pGroup ? OpenCabinet(cab, pGroup->GetCabinetNo()) : nullptr;
  if (!table) return FALSE;
  doc.FreeThumbnail();
  doc.hThumbnail = table->GetThumbnail(doc.varDocNo);
  return TRUE;
}

void WinsDocList::FreeItemRecords() {
  if (!GetSafeHwnd()) return;
  for (int i = 0; i < GetItemCount(); ++i) {
    DocInfoEx* doc = GetItemRecord(i);
    // The item data is cleared before the delete, so a later paint or a second call finds null and
    // not a freed record.
    SetItemData(i, 0);
    delete doc;  // frees its thumbnail
  }
}

void WinsDocList::FillFromGroup(CWinsCmdGroup* pGroup) {
  // The records go first: after DeleteAllItems no item is left through which their pointers could
  // be reached.
  FreeItemRecords();
  DeleteAllItems();
  if (!pGroup) return;
  PelorinDocExDLL cab;
  PelorinDocTable* table = OpenCabinet(cab, pGroup->GetCabinetNo());
  if (!table) return;
  const int n = pGroup->GetDocCount();
  SetItemCount(n);
  if (n == 0) return;
  SetRedraw(FALSE);
  for (int i = 0; i < n; ++i) {
    auto* doc = new DocInfoEx(*pGroup->GetDocInfo(i));
    doc->hThumbnail = table->GetThumbnail(doc->varDocNo);
    // SetItemCount only reserved room, so GetItemCount() is still the next free position. If the
    // third of five inserts fails, the others close up as items 0 to 3, and the record without an
    // item is deleted here.
    const int item = InsertItem(LVIF_TEXT | LVIF_PARAM, GetItemCount(), doc->strTitle, 0, 0, 0, (LPARAM)doc);
    if (item < 0) delete doc;
  }
  SetRedraw(TRUE);
  SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  EnsureVisible(0, FALSE);
}

void WinsDocList::AddDoc(CWinsCmdGroup* pGroup, const COleVariant& varKey) {
  if (!pGroup || !GetSafeHwnd()) return;
  // Nothing is inserted until both reads have succeeded, so a failed add leaves the list as it
  // was.
  auto* doc = new DocInfoEx;
  if (!pGroup->ReadDocInfo(varKey, *doc) || !FetchThumbnail(pGroup, *doc)) {
    delete doc;
    return;
  }
  if (InsertItem(LVIF_TEXT | LVIF_PARAM, GetItemCount(), "", 0, 0, 0, (LPARAM)doc) < 0) delete doc;
}

void WinsDocList::UpdateDoc(CWinsCmdGroup* pGroup, const COleVariant& varKey) {
  const int item = FindDoc(varKey);
  if (item < 0 || !pGroup) return;
  auto* doc = new DocInfoEx;
  // Both reads fill a separate record; if either fails, the item keeps its old details and
  // picture.
  if (!pGroup->ReadDocInfo(varKey, *doc) || !FetchThumbnail(pGroup, *doc)) {
    delete doc;
    return;
  }
  // the item holds the new record before the old one goes, so a paint between never
  // reads a freed record
  DocInfoEx* old = GetItemRecord(item);
  SetItemData(item, (DWORD_PTR)doc);
  delete old;
  RedrawItems(item, item);
}

void WinsDocList::RemoveDoc(const COleVariant& varKey) {
  const int item = FindDoc(varKey);
  if (item < 0) return;
  // The pointer must be fetched before DeleteItem, since afterwards the same index means the
  // following item.
  DocInfoEx* doc = GetItemRecord(item);
  DeleteItem(item);
  delete doc;
}

void WinsDocList::SelectDoc(const COleVariant& varKey) {
  const int item = FindDoc(varKey);
  if (item < 0) return;
  // Several items can carry LVIS_SELECTED at once, so it is cleared on each one first. Focus needs
  // no such loop, because a list control has a single focused item.
  for (int i = 0; i < GetItemCount(); ++i) SetItemState(i, 0, LVIS_SELECTED);
  SetItemState(item, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  EnsureVisible(item, FALSE);
}

void WinsDocList::OnDestroy() {
  // This must run before the window is gone: without a handle FreeItemRecords returns at once, and
  // the destructor frees no records.
  FreeItemRecords();
  CDragListCtrl::OnDestroy();
}

// Hands the control a pointer to the title's text. The buffer is static because the control reads
// it after this handler has returned, when a local array would no longer exist.
void WinsDocList::OnGetInfoTip(NMHDR* pNMHDR, LRESULT* pResult) {
  auto* tip = reinterpret_cast<NMLVGETINFOTIP*>(pNMHDR);
  *pResult = 0;
  const DocInfoEx* doc = tip->iItem < GetItemCount() ? GetItemRecord(tip->iItem) : nullptr;
  if (!doc) return;
  // cut on a character boundary, so the last double-byte character is never split
  const char* s = doc->strTitle.GetString();
  size_t n = 0;
  while (s[n]) {
    // A lead byte counts as two bytes unless the string ends right after it. With 1022 bytes
    // taken, a double-byte character would need 1024, more than the 1023 available, so the tip
    // ends at 1022; a single-byte one would still fit.
    const size_t step = IsDBCSLeadByte((BYTE)s[n]) && s[n + 1] ? 2 : 1;
    if (n + step > sizeof g_szTip - 1) break;
    n += step;
  }
  memcpy(g_szTip, s, n);
  g_szTip[n] = '\0';
  tip->pszText = g_szTip;
}

void WinsDocList::OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult) {
  auto* cd = reinterpret_cast<NMLVCUSTOMDRAW*>(pNMHDR);
  *pResult = CDRF_DODEFAULT;
  if (m_bDrawDefault) return;
  // The control asks once before painting anything. Only this answer makes it send the per-item
  // notifications handled below.
  if (cd->nmcd.dwDrawStage == CDDS_PREPAINT) {
    *pResult = CDRF_NOTIFYITEMDRAW;
    return;
  }
  if (cd->nmcd.dwDrawStage != CDDS_ITEMPREPAINT) return;
  *pResult = CDRF_SKIPDEFAULT;
  // The control already has its order to skip its own drawing, so a return below leaves the item
  // unpainted, as for one wholly outside the client area.
  const int item = (int)cd->nmcd.dwItemSpec;
  CRect rc, client, meet;
  if (!GetItemRect(item, &rc, LVIR_BOUNDS) || rc.IsRectEmpty()) return;
  GetClientRect(&client);
  if (!meet.IntersectRect(&rc, &client)) return;
  CDC* dc = CDC::FromHandle(cd->nmcd.hdc);
  if (!dc) return;
  DrawItem(dc, rc, GetItemRecord(item), (GetItemState(item, LVIS_SELECTED) & LVIS_SELECTED) != 0);
}

void WinsDocList::DrawItem(CDC* pDC, const CRect& rc, const DocInfoEx* pDoc, BOOL bSelected) {
  if (m_bThumbnailOnly) {
    DrawThumbnail(pDC, CRect(rc.left + 4, rc.top + 4, rc.left + 148, rc.top + 128), pDoc, bSelected);
    return;
  }
  const CRect thumb(rc.left + 5, rc.top + 5, rc.left + 145, rc.top + 125);
  DrawPanel(pDC, thumb, bSelected);
  DrawThumbnail(pDC, thumb, pDoc, bSelected);
  CRect text(rc.left + 147, rc.top + 5, rc.right - 5, rc.top + 125);
  DrawPanel(pDC, text, bSelected);
  text.DeflateRect(5, 5);
  // The panel is 120 high and loses 5 at top and bottom, so 110 / 5 gives rows of 22; row 1 spans
  // 22 to 44 below the text area's top.
  const int h = text.Height() / 5;
  CString lines[5];
  if (pDoc) {
    lines[0] = pDoc->strTitle;
    lines[1] = pDoc->strFileName;
    lines[2].Format(SJIS("サイズ:%s"), FormatSizeText(pDoc->varFileSize).GetString());
    lines[3].Format(SJIS("登録日:%s"), FormatDateText(pDoc->varRegDate).GetString());
    lines[4].Format(SJIS("更新日:%s"), FormatDateText(pDoc->varUpdDate).GetString());
  }
  CPen pen(PS_SOLID, 1, kLine);
  CPen* oldPen = pDC->SelectObject(&pen);
  // With a null brush Rectangle draws just the row's outline. The opaque text output then fills
  // the inside, one pixel smaller so that the outline survives, and clips long text to it.
  CGdiObject* oldBrush = pDC->SelectStockObject(NULL_BRUSH);
  for (int i = 0; i < 5; ++i) {
    CRect row(text.left, text.top + i * h, text.right, text.top + (i + 1) * h);
    pDC->Rectangle(&row);
    row.DeflateRect(1, 1);
    const UINT align = pDC->SetTextAlign(TA_TOP | TA_LEFT);
    pDC->ExtTextOut(row.left + 2, row.top + 2, ETO_CLIPPED | ETO_OPAQUE, &row, lines[i], nullptr);
    pDC->SetTextAlign(align);
  }
  pDC->SelectObject(oldPen);
  pDC->SelectObject(oldBrush);
}

// A panel filled (highlight when selected), outlined and with a three-line shadow.
void WinsDocList::DrawPanel(CDC* pDC, const CRect& rc, BOOL bSelected) {
  CPen pen(PS_SOLID, 1, kLine);
  CBrush brush(bSelected ? ::GetSysColor(COLOR_HIGHLIGHT) : kPanel);
  CPen* oldPen = pDC->SelectObject(&pen);
  CBrush* oldBrush = pDC->SelectObject(&brush);
  pDC->Rectangle(&rc);
  // The shadow lies outside rc, up to 3 pixels below and to the right, so the caller must leave
  // that room.
  for (int i = 1; i <= 3; ++i) {
    pDC->MoveTo(rc.left + 4, rc.bottom + i);
    pDC->LineTo(rc.right + i, rc.bottom + i);
    pDC->LineTo(rc.right + i, rc.top + 4);
  }
  // The old objects go back before pen and brush are destroyed, since GDI does not delete an
  // object still selected into a device context.
  pDC->SelectObject(oldPen);
  pDC->SelectObject(oldBrush);
}

void WinsDocList::DrawThumbnail(CDC* pDC, const CRect& rc, const DocInfoEx* pDoc, BOOL bSelected) {
  const COLORREF hi = ::GetSysColor(COLOR_HIGHLIGHT);
  CPen pen(PS_SOLID, 1, bSelected ? hi : kLine);
  CBrush brush(bSelected ? hi : RGB(255, 255, 255));
  CPen* oldPen = pDC->SelectObject(&pen);
  CBrush* oldBrush = pDC->SelectObject(&brush);
  if (bSelected) pDC->Rectangle(&rc);
  // The white picture area is 4 pixels smaller on each side, which leaves the highlight visible as
  // a border around a selected item.
  CRect inner(rc);
  inner.DeflateRect(4, 4);
  pDC->FillSolidRect(&inner, RGB(255, 255, 255));
  CBrush frame(kThumbFrame);
  pDC->FrameRect(&inner, &frame);
  HICON icon = nullptr;
  CDib dib;
  if (pDoc && pDoc->hThumbnail && dib.Attach(pDoc->hThumbnail)) {
    dib.PaintEx(pDC, inner, SRCCOPY, 4);
    dib.Detach();  // the record keeps it
  } else if (pDoc && !pDoc->strFileName.IsEmpty()) {
    // Only the part after the last dot counts: "a.b.pdf" gives "pdf", and a name without a dot
    // gives an empty extension. A thumbnail that cannot be attached also ends up here.
    const int dot = pDoc->strFileName.ReverseFind('.');
    const CString ext = dot >= 0 ? pDoc->strFileName.Mid(dot + 1) : CString();
    const int image = m_ImageList.GetImageIndex(ext);
    if (image >= 0 && (icon = m_ImageList.ExtractIcon(image)) != nullptr)
      ::DrawIconEx(pDC->GetSafeHdc(), (inner.left + inner.right) / 2 - 16, (inner.top + inner.bottom) / 2 - 16, icon,
                   32, 32, 0, nullptr, DI_NORMAL);
  }
  pDC->SelectObject(oldPen);
  pDC->SelectObject(oldBrush);
  if (icon) ::DestroyIcon(icon);
}

CString WinsDocList::FormatSizeText(const COleVariant& varSize) {
  double bytes = 0;
  try {
    // ChangeType converts in place and throws when the value is not convertible, so it works on a
    // copy and a failure gives empty text. For example, 12288 bytes become 12 before formatting.
    COleVariant v(varSize);
    v.ChangeType(VT_R8);
    bytes = v.dblVal;
  } catch (CException* e) {
    e->Delete();
    return CString();
  }
  if (!std::isfinite(bytes)) return CString();
  return V_CommaStr(_Round(bytes / 1024.0, 0, 9), 0, "[KB]");
}

CString WinsDocList::FormatDateText(const COleVariant& varDate) { return COleDateTime(varDate).Format(); }
