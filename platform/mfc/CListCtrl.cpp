/*
 * Implements the list view calls that need a structure filled before the message is sent. The
 * overloads with separate arguments pack them into a zeroed LVCOLUMN or LVITEM, and most then go
 * through the structure overloads in the class. Where a mask is used, it decides which fields the
 * control looks at, so the remaining arguments may be dummies.
 */
#include "mfc/CListCtrl.h"

#include <vector>

IMPLEMENT_DYNAMIC(CListCtrl, CWnd)

BOOL CListCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT nID) {
  return CWnd::Create(WC_LISTVIEW, nullptr, style, rect, parent, nID);
}

int CListCtrl::InsertColumn(int nCol, LPCTSTR heading, int nFormat, int nWidth, int nSubItem) {
  LVCOLUMN c{};
  c.mask = LVCF_TEXT | LVCF_FMT;
  c.pszText = (LPSTR)heading;
  c.fmt = nFormat;
  // -1 means "not given": the field stays out of the mask and the control applies its own default.
  if (nWidth != -1) {
    c.mask |= LVCF_WIDTH;
    c.cx = nWidth;
  }
  if (nSubItem != -1) {
    c.mask |= LVCF_SUBITEM;
    c.iSubItem = nSubItem;
  }
  return InsertColumn(nCol, &c);
}

int CListCtrl::InsertItem(UINT nMask, int nItem, LPCTSTR text, UINT nState, UINT nStateMask, int nImage,
                          LPARAM lParam) {
  LVITEM it{};
  it.mask = nMask;
  it.iItem = nItem;
  it.pszText = (LPSTR)text;
  it.state = nState;
  it.stateMask = nStateMask;
  it.iImage = nImage;
  it.lParam = lParam;
  return InsertItem(&it);
}
// With LVIF_TEXT alone in the mask, the four zeros are ignored rather than stored.
int CListCtrl::InsertItem(int nItem, LPCTSTR text) { return InsertItem(LVIF_TEXT, nItem, text, 0, 0, 0, 0); }
int CListCtrl::InsertItem(int nItem, LPCTSTR text, int nImage) {
  return InsertItem(LVIF_TEXT | LVIF_IMAGE, nItem, text, 0, 0, nImage, 0);
}

BOOL CListCtrl::SetItem(int nItem, int nSubItem, UINT nMask, LPCTSTR text, int nImage, UINT nState, UINT nStateMask,
                        LPARAM lParam) {
  LVITEM it{};
  it.mask = nMask;
  it.iItem = nItem;
  it.iSubItem = nSubItem;
  it.pszText = (LPSTR)text;
  it.iImage = nImage;
  it.state = nState;
  it.stateMask = nStateMask;
  it.lParam = lParam;
  return SetItem(&it);
}

BOOL CListCtrl::SetItemText(int nItem, int nSubItem, LPCTSTR text) {
  LVITEM it{};
  // The item index travels in wParam, so iItem is left unset, and this message needs no mask.
  it.iSubItem = nSubItem;
  it.pszText = (LPSTR)text;
  return (BOOL)SendMessage(LVM_SETITEMTEXTA, (WPARAM)nItem, (LPARAM)&it);
}

int CListCtrl::GetItemText(int nItem, int nSubItem, LPTSTR text, int nLen) const {
  LVITEM it{};
  it.iSubItem = nSubItem;
  it.pszText = text;
  it.cchTextMax = nLen;
  return (int)SendMessage(LVM_GETITEMTEXTA, (WPARAM)nItem, (LPARAM)&it);
}

CString CListCtrl::GetItemText(int nItem, int nSubItem) const {
  // Text beyond kListTextMax characters is cut off. The buffer starts zeroed, so if nothing is
  // written the result is an empty string.
  std::vector<char> buf(svy::kListTextMax + 1, '\0');
  GetItemText(nItem, nSubItem, buf.data(), (int)buf.size());
  return CString(buf.data());
}

DWORD_PTR CListCtrl::GetItemData(int nItem) const {
  LVITEM it{};
  it.mask = LVIF_PARAM;
  it.iItem = nItem;
  // Zero means either a failed read or a stored zero.
  return GetItem(&it) ? (DWORD_PTR)it.lParam : 0;
}

BOOL CListCtrl::SetItemData(int nItem, DWORD_PTR dwData) {
  return SetItem(nItem, 0, LVIF_PARAM, nullptr, 0, 0, 0, (LPARAM)dwData);
}

BOOL CListCtrl::SetItemState(int nItem, UINT nState, UINT nMask) {
  LVITEM it{};
  // Only the state bits set in nMask change; nState 0 with LVIS_SELECTED in the mask deselects the
  // item.
  it.state = nState;
  it.stateMask = nMask;
  return (BOOL)SendMessage(LVM_SETITEMSTATE, (WPARAM)nItem, (LPARAM)&it);
}

int CListCtrl::GetNextSelectedItem(POSITION& pos) const {
  // A POSITION here is the item index plus one, so that item 0 differs from the null that ends the
  // loop. With items 0 and 3 selected, the loop starts at 1; this call returns 0 and sets 4, the
  // next returns 3 and sets 0.
  int i = (int)(INT_PTR)pos - 1;
  pos = (POSITION)(INT_PTR)(GetNextItem(i, LVNI_SELECTED) + 1);
  return i;
}

BOOL CListCtrl::GetItemRect(int nItem, LPRECT r, UINT nCode) const {
  if (!r) return FALSE;
  // The message reads the wanted part of the item from left, then overwrites the rectangle with
  // the result.
  r->left = (LONG)nCode;
  return (BOOL)SendMessage(LVM_GETITEMRECT, (WPARAM)nItem, (LPARAM)r);
}

BOOL CListCtrl::GetSubItemRect(int iItem, int iSubItem, int nArea, CRect& ref) const {
  // On input, left carries the area code and top the column. The separate rectangle keeps ref
  // untouched when the call fails.
  RECT r{nArea, iSubItem, 0, 0};
  BOOL ok = (BOOL)SendMessage(LVM_GETSUBITEMRECT, (WPARAM)iItem, (LPARAM)&r);
  if (ok) ref = r;
  return ok;
}

int CListCtrl::HitTest(CPoint pt, UINT* pFlags) const {
  LVHITTESTINFO hi{};
  hi.pt = pt;
  int i = HitTest(&hi);
  if (pFlags) *pFlags = hi.flags;
  return i;
}

CSize CListCtrl::SetIconSpacing(int cx, int cy) {
  // The previous spacing comes back packed, width in the low word and height in the high word.
  DWORD old = (DWORD)SendMessage(LVM_SETICONSPACING, 0, MAKELPARAM(cx, cy));
  return CSize(LOWORD(old), HIWORD(old));
}

BOOL CListCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == WM_DRAWITEM) {
    DrawItem((LPDRAWITEMSTRUCT)lParam);
    return TRUE;
  }
  return CWnd::OnChildNotify(message, wParam, lParam, pResult);
}
