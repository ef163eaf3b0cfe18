/*
 * Turns left-button messages into a row move. Button down notes the row and the point, mouse move
 * starts the drag once the pointer has gone far enough, and button up moves the row to the one
 * under the pointer. Losing the capture at any time clears the drag state.
 */
#include "suite/CDragListCtrl.h"

#include <cstdlib>
#include <vector>

#include "gdi/WinGdi.h"

IMPLEMENT_DYNAMIC(CDragListCtrl, C3StateSortListCtrl)

BEGIN_MESSAGE_MAP(CDragListCtrl, C3StateSortListCtrl)
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_WM_CAPTURECHANGED()
END_MESSAGE_MAP()

BOOL CDragListCtrl::MoveItem(int nFrom, int nTo) {
  int n = GetItemCount();
  if (nFrom < 0 || nFrom >= n || nTo < 0 || nTo >= n) return FALSE;
  if (nFrom == nTo) return TRUE;
  // At least one column is read, so a list without columns still keeps its row text.
  int cols = std::max(1, GetColumnCount());
  std::vector<CString> texts;
  for (int c = 0; c < cols; ++c) texts.push_back(GetItemText(nFrom, c));
  LVITEM item{};
  item.mask = LVIF_PARAM | LVIF_IMAGE | LVIF_STATE;
  item.iItem = nFrom;
  item.stateMask = (UINT)-1;
  GetItem(&item);
  // the row is taken out before its data is given to the new one, so nothing frees it
  SetItemData(nFrom, 0);
  DeleteItem(nFrom);
  item.mask = LVIF_TEXT | LVIF_PARAM | LVIF_IMAGE | LVIF_STATE;
  // nTo is the index after the removal. From A B C D, moving 0 to 2 gives B C A D, and moving 2 to
  // 0 gives C A B D.
  item.iItem = nTo;
  item.iSubItem = 0;
  item.pszText = const_cast<LPTSTR>((LPCTSTR)texts[0]);
  int at = InsertItem(&item);
  if (at < 0) return FALSE;
  // Uses the index that the insertion returned, which is where the row really stands.
  for (int c = 1; c < cols; ++c) SetItemText(at, c, texts[(size_t)c]);
  SetItemState(at, item.state, (UINT)-1);
  return TRUE;
}

void CDragListCtrl::OnLButtonDown(UINT nFlags, CPoint point) {
  m_nDragItem = HitTest(point);
  m_ptDown = point;
  m_bDragging = FALSE;
  C3StateSortListCtrl::OnLButtonDown(nFlags, point);
}

void CDragListCtrl::OnMouseMove(UINT nFlags, CPoint point) {
  // A press that hit no row leaves m_nDragItem negative and starts no drag; smaller movements
  // remain an ordinary click.
  if ((nFlags & MK_LBUTTON) && m_nDragItem >= 0 && !m_bDragging &&
      (std::abs(point.x - m_ptDown.x) > GetSystemMetrics(SM_CXDRAG) ||
       std::abs(point.y - m_ptDown.y) > GetSystemMetrics(SM_CYDRAG))) {
    m_bDragging = TRUE;
    // With the capture held, the button release arrives even when the pointer has left the list.
    SetCapture();
  }
  C3StateSortListCtrl::OnMouseMove(nFlags, point);
}

void CDragListCtrl::OnLButtonUp(UINT nFlags, CPoint point) {
  if (m_bDragging) {
    // Copied and cleared first, because ReleaseCapture triggers OnCaptureChanged, which resets
    // m_nDragItem before the move is made.
    int from = m_nDragItem;
    m_bDragging = FALSE;
    m_nDragItem = -1;
    ReleaseCapture();
    int to = HitTest(point);
    if (to >= 0) MoveItem(from, to);
    return;
  }
  m_nDragItem = -1;
  C3StateSortListCtrl::OnLButtonUp(nFlags, point);
}

void CDragListCtrl::OnCaptureChanged(CWnd* pWnd) {
  m_bDragging = FALSE;  // taken away (Esc, another window): the drag ends where it began
  m_nDragItem = -1;
  C3StateSortListCtrl::OnCaptureChanged(pWnd);
}
