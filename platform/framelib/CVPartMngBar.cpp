/*
 * Builds a bar window holding one child view per view type, each with a report list. SetPartList
 * binds the search view to its block, and that view's Reload copies the block's records into the
 * list as item data. FindPartItem reads the item data back to turn a part into a row.
 */
#include "framelib/CVPartMngBar.h"

#include <vector>

#include "gdi/CDC.h"
#include "partdb/CPartList.h"
#include "partdb/PartDbDef.h"

IMPLEMENT_DYNAMIC(CVPartMngBar, CWnd)

namespace {
const char kBarClass[] = "SvyPartMngBar";

// The bar and its views share this window class, so it must be registered before the first
// CreateEx; the static flag keeps it to one registration.
void RegisterBarClass() {
  static bool done = false;
  if (done) return;
  WNDCLASS wc{};
  wc.lpfnWndProc = DefWindowProc;
  wc.lpszClassName = kBarClass;
  RegisterClass(&wc);
  done = true;
}
}  // namespace

CVPartMngBar::CVPartMngBar() = default;

CVPartMngBar::~CVPartMngBar() = default;

BOOL CVPartMngBar::Create(CWnd* pParent, UINT nID) {
  RegisterBarClass();
  if (!CWnd::CreateEx(0, kBarClass, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 100, 100,
                      pParent ? pParent->GetSafeHwnd() : nullptr, (HMENU)(UINT_PTR)nID, nullptr))
    return FALSE;
  for (int t = 0; t < kViewTypes; ++t) {
    auto v = std::make_unique<CVPartMngView>();
    // The views get the child ids 100 to 103, and only the active type starts visible.
    if (!v->CreateEx(0, kBarClass, "", WS_CHILD | (t == m_nActiveType ? WS_VISIBLE : 0), 0, 0, 100, 100, GetSafeHwnd(),
                     (HMENU)(UINT_PTR)(100 + t), nullptr))
      return FALSE;
    RECT rc{0, 0, 100, 100};
    if (!v->m_list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SHOWSELALWAYS, rc, v.get(), 1)) return FALSE;
    v->m_list.InsertColumn(0, "No", LVCFMT_LEFT, 80);
    // A view enters the map only once its window and list exist, so GetView gives null for a type
    // that was not finished.
    m_views[t] = std::move(v);
  }
  return TRUE;
}

CVPartMngView* CVPartMngBar::GetView(int nType) const {
  auto it = m_views.find(nType);
  return it == m_views.end() ? nullptr : it->second.get();
}

BOOL CVPartMngBar::SetActiveViewType(int nType) {
  // The type is checked before anything is hidden, so a refused type leaves the shown view as it
  // was.
  CVPartMngView* v = GetView(nType);
  if (!v || !v->GetSafeHwnd()) return FALSE;
  for (auto& [t, view] : m_views)
    if (view->GetSafeHwnd()) view->ShowWindow(t == nType ? SW_SHOWNOACTIVATE : SW_HIDE);
  m_nActiveType = nType;
  return TRUE;
}

void CVPartMngBar::DrawPartState(CDC* pDC, const RECT& rcCell, DWORD dwPartAddr) {
  // Noted before the DC check, so a call with a null DC still records the part.
  m_dwLastDrawn = dwPartAddr;
  if (!pDC) return;
  // a small square at the cell's left, its colour from the part's address bits
  int h = rcCell.bottom - rcCell.top, s = h > 4 ? h - 4 : h;
  COLORREF c = (dwPartAddr & 1) ? RGB(0, 160, 0) : RGB(160, 160, 160);
  // The square is centred in height: a cell 20 high gets a 16 pixel square starting 2 below its
  // top.
  pDC->FillSolidRect(rcCell.left + 2, rcCell.top + (h - s) / 2, s, s, c);
}

void CVPartMngBar::SetPartList(CPartList* pList) {
  m_pPartList = pList;
  if (CVPartMngView* search = GetView(3)) search->SetBlock(pList, PARTDB_BLK_SEARCH, 0);
}

void CVPartMngView::SetBlock(CPartList* pList, int nType, WORD wBlk) {
  m_pList = pList;
  m_nType = nType;
  m_wBlk = wBlk;
  Reload();
}

void CVPartMngView::Reload() {
  if (!m_list.GetSafeHwnd() || !m_pList) return;
  std::vector<DWORD> recs;
  const int n = m_pList->EnumDataStat(m_nType, m_wBlk);
  // The records are copied out first, so the enumeration is ended before the list is compared or
  // changed.
  for (int i = 0; i < n; ++i) recs.push_back(m_pList->EnumData(m_nType, m_wBlk, i));
  m_pList->EnumDataEnd(m_nType, m_wBlk);
  // a list that shows the block already keeps its selection and scrolling
  bool same = m_list.GetItemCount() == n;
  // The order counts too: the same parts in another order refill the list.
  for (int i = 0; same && i < n; ++i) same = (DWORD)m_list.GetItemData(i) == recs[(size_t)i];
  if (same) return;
  m_list.DeleteAllItems();
  for (int i = 0; i < n; ++i) {
    CString text;
    text.Format("%lu", (unsigned long)recs[(size_t)i]);
    m_list.InsertItem(LVIF_TEXT | LVIF_PARAM, i, text, 0, 0, 0, (LPARAM)recs[(size_t)i]);
  }
}

int CVPartMngView::FindPartItem(DWORD dwPart) {
  // Reloading first makes the row match the block as it is now; a later reload may move the part
  // to another row.
  Reload();
  if (!m_list.GetSafeHwnd()) return -1;
  for (int i = 0; i < m_list.GetItemCount(); ++i)
    if ((DWORD)m_list.GetItemData(i) == dwPart) return i;
  return -1;
}
