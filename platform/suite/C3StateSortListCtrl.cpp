/*
 * Sorts a list's rows by the text of one column through SortItems. A header click works out the
 * next state and hands it to SortColumn, which moves the rows and then records column and state.
 * Item data holds row indexes while the sort runs, so SortColumn puts the real values back before
 * it returns.
 */
#include "suite/C3StateSortListCtrl.h"

#include <algorithm>
#include <numeric>

#include "win32/Mbcs.h"

IMPLEMENT_DYNAMIC(C3StateSortListCtrl, SMFCListCtrl)

BEGIN_MESSAGE_MAP(C3StateSortListCtrl, SMFCListCtrl)
ON_NOTIFY_REFLECT_EX(LVN_COLUMNCLICK, &C3StateSortListCtrl::OnColumnClick)
END_MESSAGE_MAP()

int C3StateSortListCtrl::CompareTexts(const CString& a, const CString& b, int) const {
  return svy::MbcsCompareNoCase((LPCTSTR)a, (LPCTSTR)b);
}

BOOL C3StateSortListCtrl::OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult) {
  int col = ((NMLISTVIEW*)pNMHDR)->iSubItem;
  SortState next = col != m_nSortCol        ? kAscending
                   : m_state == kAscending  ? kDescending
                   : m_state == kDescending ? kNone
                                            : kAscending;
  SortColumn(col, next);
  *pResult = 0;
  return FALSE;  // the parent hears of the click too
}

void C3StateSortListCtrl::SortColumn(int nCol, SortState state) {
  int n = GetItemCount();
  if (nCol < 0 || nCol >= GetColumnCount()) return;
  // The order is saved only on leaving the unsorted state: going from column 2 to column 5 keeps
  // the order from before column 2 was sorted.
  if (m_state == kNone && state != kNone) {
    m_natural.clear();
    for (int i = 0; i < n; ++i) m_natural.push_back(GetItemData(i));
  }
  // each row's key, then the rows' data replaced by their present index for the sort and put back
  struct Key {
    CString text;
    DWORD_PTR data;
    size_t natural;
  };
  std::vector<Key> keys;
  for (int i = 0; i < n; ++i) {
    DWORD_PTR d = GetItemData(i);
    // Item data not found in m_natural gives m_natural.size(), one past the last saved position,
    // so such rows compare after the saved ones.
    size_t nat = (size_t)(std::find(m_natural.begin(), m_natural.end(), d) - m_natural.begin());
    keys.push_back({GetItemText(i, nCol), d, nat});
    SetItemData(i, (DWORD_PTR)i);
  }
  struct Ctx {
    const C3StateSortListCtrl* self;
    const std::vector<Key>* keys;
    int col;
    SortState state;
  } ctx{this, &keys, nCol, state};
  SortItems(
      [](LPARAM a, LPARAM b, LPARAM p) -> int {
        auto* c = (const Ctx*)p;
        const Key& ka = (*c->keys)[(size_t)a];
        const Key& kb = (*c->keys)[(size_t)b];
        if (c->state == kNone) return ka.natural < kb.natural ? -1 : ka.natural > kb.natural ? 1 : 0;
        int r = c->self->CompareTexts(ka.text, kb.text, c->col);
        return c->state == kDescending ? -r : r;
      },
      (DWORD_PTR)&ctx);
  // Each row still holds its old index here; it is read before being overwritten, and no other
  // row's data is needed.
  for (int i = 0; i < n; ++i) SetItemData(i, keys[(size_t)GetItemData(i)].data);
  m_nSortCol = state == kNone ? -1 : nCol;
  m_state = state;
  if (state == kNone) m_natural.clear();
  // the header's arrow shows the order; none in the first order
  if (state == kNone) GetHeaderCtrl().RemoveAllSortColumns();
  else SetSortColumn(nCol, state == kAscending);
}
