/*
 * Builds the tree view's structures for the methods that take plain arguments, then passes them to
 * the GetItem, SetItem, InsertItem and HitTest wrappers that send the messages. The structures
 * start zeroed, and the mask names the fields the control reads or fills, so a setter leaves the
 * item's other attributes alone.
 */
#include "mfc/CTreeCtrl.h"

#include <vector>

IMPLEMENT_DYNAMIC(CTreeCtrl, CWnd)

BOOL CTreeCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT nID) {
  return CWnd::Create(WC_TREEVIEW, nullptr, style, rect, parent, nID);
}

HTREEITEM CTreeCtrl::InsertItem(LPCTSTR text, HTREEITEM hParent, HTREEITEM hInsertAfter) {
  TVINSERTSTRUCT is{};
  is.hParent = hParent;
  is.hInsertAfter = hInsertAfter;
  is.item.mask = TVIF_TEXT;
  is.item.pszText = (LPSTR)text;
  return InsertItem(&is);
}

HTREEITEM CTreeCtrl::InsertItem(LPCTSTR text, int nImage, int nSelectedImage, HTREEITEM hParent,
                                HTREEITEM hInsertAfter) {
  TVINSERTSTRUCT is{};
  is.hParent = hParent;
  is.hInsertAfter = hInsertAfter;
  is.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
  is.item.pszText = (LPSTR)text;
  is.item.iImage = nImage;
  is.item.iSelectedImage = nSelectedImage;
  return InsertItem(&is);
}

CString CTreeCtrl::GetItemText(HTREEITEM hItem) const {
  // Text beyond 1023 characters is cut, as the last of the 1024 bytes is the terminator. A failed
  // read gives an empty string.
  std::vector<char> buf(1024, '\0');
  TVITEM it{};
  it.mask = TVIF_TEXT;
  it.hItem = hItem;
  it.pszText = buf.data();
  it.cchTextMax = (int)buf.size();
  return GetItem(&it) ? CString(buf.data()) : CString();
}

BOOL CTreeCtrl::SetItemText(HTREEITEM hItem, LPCTSTR text) {
  TVITEM it{};
  it.mask = TVIF_TEXT;
  it.hItem = hItem;
  it.pszText = (LPSTR)text;
  return SetItem(&it);
}

// Returns 0 for a failed read as well as for a stored 0, so the result alone can't tell them
// apart.
DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM hItem) const {
  TVITEM it{};
  it.mask = TVIF_PARAM;
  it.hItem = hItem;
  return GetItem(&it) ? (DWORD_PTR)it.lParam : 0;
}

BOOL CTreeCtrl::SetItemData(HTREEITEM hItem, DWORD_PTR dwData) {
  TVITEM it{};
  it.mask = TVIF_PARAM;
  it.hItem = hItem;
  it.lParam = (LPARAM)dwData;
  return SetItem(&it);
}

BOOL CTreeCtrl::GetItemImage(HTREEITEM hItem, int& nImage, int& nSelectedImage) const {
  TVITEM it{};
  it.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
  it.hItem = hItem;
  // Both output arguments keep their values when the read fails.
  if (!GetItem(&it)) return FALSE;
  nImage = it.iImage;
  nSelectedImage = it.iSelectedImage;
  return TRUE;
}

BOOL CTreeCtrl::SetItemImage(HTREEITEM hItem, int nImage, int nSelectedImage) {
  TVITEM it{};
  it.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
  it.hItem = hItem;
  it.iImage = nImage;
  it.iSelectedImage = nSelectedImage;
  return SetItem(&it);
}

BOOL CTreeCtrl::SetItemState(HTREEITEM hItem, UINT nState, UINT nStateMask) {
  TVITEM it{};
  it.mask = TVIF_STATE;
  it.hItem = hItem;
  it.state = nState;
  // Only bits in the mask change: state TVIS_BOLD with mask TVIS_BOLD | TVIS_CUT sets bold and
  // clears cut.
  it.stateMask = nStateMask;
  return SetItem(&it);
}

// TVM_GETITEMRECT reads the item handle from the start of the same RECT it fills, so the old
// contents of r are lost. Use r only after a TRUE result; an item under a collapsed parent gives
// FALSE.
BOOL CTreeCtrl::GetItemRect(HTREEITEM hItem, LPRECT r, BOOL bTextOnly) const {
  if (!r) return FALSE;
  *(HTREEITEM*)r = hItem;
  return (BOOL)SendMessage(TVM_GETITEMRECT, (WPARAM)bTextOnly, (LPARAM)r);
}

HTREEITEM CTreeCtrl::HitTest(CPoint pt, UINT* pFlags) const {
  TVHITTESTINFO hi{};
  hi.pt = pt;
  HTREEITEM h = HitTest(&hi);
  // The flags are written even when no item is hit, as they also tell where outside the items the
  // point lies.
  if (pFlags) *pFlags = hi.flags;
  return h;
}
