// The list view control of the class library.
#pragma once
#include "mfc/AfxTypes.h"
#include "mfc/CString.h"
#include "mfc/CWnd.h"
#include "win32/CommCtrl.h"

// A wrapper over the LVM_ messages that keeps no data of its own. Short calls are sent inline;
// those that need a structure built first are in the source file. Items and columns are addressed
// by indexes from 0, and an item's index can change whenever items are inserted, deleted or
// sorted, so lasting references belong in the item data.
class CListCtrl : public CWnd {
  DECLARE_DYNAMIC(CListCtrl)
 public:
  CListCtrl() = default;
  using CWnd::Create;
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  int GetItemCount() const { return (int)SendMessage(LVM_GETITEMCOUNT); }
  // With owner data the list keeps no items, only the count and the states.
  BOOL SetItemCount(int nItems) { return (BOOL)SendMessage(LVM_SETITEMCOUNT, (WPARAM)nItems); }
  // The flags matter for owner-data lists; the default avoids repainting the whole list when only
  // the count changes.
  BOOL SetItemCountEx(int iCount, DWORD dwFlags = LVSICF_NOINVALIDATEALL) {
    return (BOOL)SendMessage(LVM_SETITEMCOUNT, (WPARAM)iCount, (LPARAM)dwFlags);
  }

  int InsertColumn(int nCol, const LVCOLUMN* pColumn) {
    return (int)SendMessage(LVM_INSERTCOLUMNA, (WPARAM)nCol, (LPARAM)pColumn);
  }
  int InsertColumn(int nCol, LPCTSTR lpszColumnHeading, int nFormat = LVCFMT_LEFT, int nWidth = -1, int nSubItem = -1);
  BOOL DeleteColumn(int nCol) { return (BOOL)SendMessage(LVM_DELETECOLUMN, (WPARAM)nCol); }
  // The caller fills in pColumn->mask first, and for text also a buffer and its size.
  BOOL GetColumn(int nCol, LVCOLUMN* pColumn) const {
    return (BOOL)SendMessage(LVM_GETCOLUMNA, (WPARAM)nCol, (LPARAM)pColumn);
  }
  BOOL SetColumn(int nCol, const LVCOLUMN* pColumn) {
    return (BOOL)SendMessage(LVM_SETCOLUMNA, (WPARAM)nCol, (LPARAM)pColumn);
  }
  int GetColumnWidth(int nCol) const { return (int)SendMessage(LVM_GETCOLUMNWIDTH, (WPARAM)nCol); }
  BOOL SetColumnWidth(int nCol, int cx) {
    // Only the low 16 bits of cx are sent.
    return (BOOL)SendMessage(LVM_SETCOLUMNWIDTH, (WPARAM)nCol, MAKELPARAM(cx, 0));
  }

  // Returns the index the item actually received, or -1 on failure. In a list with a sort style it
  // can differ from pItem->iItem.
  int InsertItem(const LVITEM* pItem) { return (int)SendMessage(LVM_INSERTITEMA, 0, (LPARAM)pItem); }
  int InsertItem(int nItem, LPCTSTR lpszItem);
  int InsertItem(int nItem, LPCTSTR lpszItem, int nImage);
  int InsertItem(UINT nMask, int nItem, LPCTSTR lpszItem, UINT nState, UINT nStateMask, int nImage, LPARAM lParam);
  BOOL DeleteItem(int nItem) { return (BOOL)SendMessage(LVM_DELETEITEM, (WPARAM)nItem); }
  BOOL DeleteAllItems() { return (BOOL)SendMessage(LVM_DELETEALLITEMS); }
  // iItem, iSubItem and mask are inputs; the control fills in the fields the mask names.
  BOOL GetItem(LVITEM* pItem) const { return (BOOL)SendMessage(LVM_GETITEMA, 0, (LPARAM)pItem); }
  BOOL SetItem(const LVITEM* pItem) { return (BOOL)SendMessage(LVM_SETITEMA, 0, (LPARAM)pItem); }
  BOOL SetItem(int nItem, int nSubItem, UINT nMask, LPCTSTR lpszItem, int nImage, UINT nState, UINT nStateMask,
               LPARAM lParam);
  BOOL SetItemText(int nItem, int nSubItem, LPCTSTR lpszText);
  CString GetItemText(int nItem, int nSubItem) const;
  int GetItemText(int nItem, int nSubItem, LPTSTR lpszText, int nLen) const;
  DWORD_PTR GetItemData(int nItem) const;
  BOOL SetItemData(int nItem, DWORD_PTR dwData);
  // LVN_ITEMCHANGING/ITEMCHANGED come for this as for the user's click.
  BOOL SetItemState(int nItem, UINT nState, UINT nMask);
  // The answer is limited to the bits asked for in nMask.
  UINT GetItemState(int nItem, UINT nMask) const {
    return (UINT)SendMessage(LVM_GETITEMSTATE, (WPARAM)nItem, (LPARAM)nMask);
  }
  // The search begins after nItem and leaves nItem itself out, so -1 starts at the first item.
  // Returns -1 when nothing matches.
  int GetNextItem(int nItem, int nFlags) const {
    return (int)SendMessage(LVM_GETNEXTITEM, (WPARAM)nItem, MAKELPARAM(nFlags, 0));
  }
  UINT GetSelectedCount() const { return (UINT)SendMessage(LVM_GETSELECTEDCOUNT); }
  // Index plus one, giving null when GetNextItem finds nothing (-1 + 1 = 0). GetNextSelectedItem
  // undoes the offset.
  POSITION GetFirstSelectedItemPosition() const { return (POSITION)(INT_PTR)(GetNextItem(-1, LVNI_SELECTED) + 1); }
  int GetNextSelectedItem(POSITION& pos) const;

  BOOL GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const;
  BOOL GetSubItemRect(int iItem, int iSubItem, int nArea, CRect& ref) const;
  // The caller sets pt in client coordinates; the item index is returned and the flags say which
  // part was hit.
  int HitTest(LVHITTESTINFO* pHitTestInfo) const { return (int)SendMessage(LVM_HITTEST, 0, (LPARAM)pHitTestInfo); }
  int HitTest(CPoint pt, UINT* pFlags = nullptr) const;
  // Also fills in iSubItem, so it can tell which column was hit.
  int SubItemHitTest(LPLVHITTESTINFO pInfo) { return (int)SendMessage(LVM_SUBITEMHITTEST, 0, (LPARAM)pInfo); }
  // With bPartialOK set, an item that is partly visible already causes no scrolling.
  BOOL EnsureVisible(int nItem, BOOL bPartialOK) {
    return (BOOL)SendMessage(LVM_ENSUREVISIBLE, (WPARAM)nItem, bPartialOK);
  }
  int GetTopIndex() const { return (int)SendMessage(LVM_GETTOPINDEX); }
  int GetCountPerPage() const { return (int)SendMessage(LVM_GETCOUNTPERPAGE); }
  // Only marks the rows for repainting; they are drawn with the next WM_PAINT.
  BOOL RedrawItems(int nFirst, int nLast) { return (BOOL)SendMessage(LVM_REDRAWITEMS, (WPARAM)nFirst, (LPARAM)nLast); }
  BOOL Arrange(UINT nCode) { return (BOOL)SendMessage(LVM_ARRANGE, (WPARAM)nCode); }
  CSize SetIconSpacing(int cx, int cy);
  // The callback gets the lParam values of two items, not their indexes, so each item needs item
  // data that identifies its row. dwData is passed through as the third argument.
  BOOL SortItems(PFNLVCOMPARE pfnCompare, DWORD_PTR dwData) {
    return (BOOL)SendMessage(LVM_SORTITEMS, (WPARAM)dwData, (LPARAM)pfnCompare);
  }
  DWORD GetExtendedStyle() const { return (DWORD)SendMessage(LVM_GETEXTENDEDLISTVIEWSTYLE); }
  // The zero mask in wParam makes this replace the whole set of extended styles. To add one,
  // combine it with GetExtendedStyle() first. Returns the former styles.
  DWORD SetExtendedStyle(DWORD dwNewStyle) {
    return (DWORD)SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, (LPARAM)dwNewStyle);
  }
  HIMAGELIST GetImageListHandle(int nImageList) const {
    return (HIMAGELIST)SendMessage(LVM_GETIMAGELIST, (WPARAM)nImageList);
  }
  // Returns the list that was set before, or null if there was none.
  HIMAGELIST SetImageListHandle(HIMAGELIST h, int nImageList) {
    return (HIMAGELIST)SendMessage(LVM_SETIMAGELIST, (WPARAM)nImageList, (LPARAM)h);
  }

  // The in-place editor of an item's label (the class library's CEdit; here the window);
  // null when the owner refuses it.
  CWnd* EditLabel(int nItem) { return CWnd::FromHandle((HWND)SendMessage(LVM_EDITLABELA, (WPARAM)nItem)); }
  // An editor exists only while a label is being edited.
  CWnd* GetEditControl() const { return CWnd::FromHandle((HWND)SendMessage(LVM_GETEDITCONTROL)); }
  void CancelEditLabel() { SendMessage(LVM_CANCELEDITLABEL); }

  // A list with LVS_OWNERDRAWFIXED draws its rows here (the parent's WM_DRAWITEM, reflected).
  virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) { (void)lpDrawItemStruct; }
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};
