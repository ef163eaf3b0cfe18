// The tree view control of the class library.
#pragma once
#include "mfc/CString.h"
#include "mfc/CWnd.h"
#include "win32/CommCtrl.h"

// Wraps the native tree view: nearly every method is one TVM_ message to the window, and the
// control itself holds the items, so the class keeps no copy of them. Items are named by HTREEITEM
// handles, which are valid until the item is deleted. Reads and writes of item attributes meet in
// GetItem and SetItem, and moves through the tree meet in GetNextItem. The window must have been
// created before the other calls have anything to act on.
class CTreeCtrl : public CWnd {
  DECLARE_DYNAMIC(CTreeCtrl)
 public:
  CTreeCtrl() = default;
  using CWnd::Create;
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  // The two text overloads end here; callers with other fields to set, such as lParam, fill the
  // structure and its mask themselves.
  HTREEITEM InsertItem(LPTVINSERTSTRUCT lpInsertStruct) {
    return (HTREEITEM)SendMessage(TVM_INSERTITEMA, 0, (LPARAM)lpInsertStruct);
  }
  HTREEITEM InsertItem(LPCTSTR lpszItem, HTREEITEM hParent = TVI_ROOT, HTREEITEM hInsertAfter = TVI_LAST);
  HTREEITEM InsertItem(LPCTSTR lpszItem, int nImage, int nSelectedImage, HTREEITEM hParent = TVI_ROOT,
                       HTREEITEM hInsertAfter = TVI_LAST);
  // TVN_DELETEITEM comes once for the item and for each item below it.
  BOOL DeleteItem(HTREEITEM hItem) { return (BOOL)SendMessage(TVM_DELETEITEM, 0, (LPARAM)hItem); }
  // TVI_ROOT stands for the parent of all top-level items, so deleting it empties the tree.
  BOOL DeleteAllItems() { return DeleteItem(TVI_ROOT); }
  UINT GetCount() const { return (UINT)SendMessage(TVM_GETCOUNT); }
  BOOL Expand(HTREEITEM hItem, UINT nCode) { return (BOOL)SendMessage(TVM_EXPAND, nCode, (LPARAM)hItem); }
  // The code picks the relation to hItem; a null result means there is no such item. To visit the
  // children of an item, start with GetChildItem and repeat GetNextSiblingItem until it gives
  // null. The root, selection and first visible item don't depend on a starting item, so their
  // wrappers pass null.
  HTREEITEM GetNextItem(HTREEITEM hItem, UINT nCode) const {
    return (HTREEITEM)SendMessage(TVM_GETNEXTITEM, nCode, (LPARAM)hItem);
  }
  HTREEITEM GetRootItem() const { return GetNextItem(nullptr, TVGN_ROOT); }
  HTREEITEM GetChildItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_CHILD); }
  HTREEITEM GetNextSiblingItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_NEXT); }
  HTREEITEM GetPrevSiblingItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_PREVIOUS); }
  HTREEITEM GetParentItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_PARENT); }
  HTREEITEM GetSelectedItem() const { return GetNextItem(nullptr, TVGN_CARET); }
  HTREEITEM GetFirstVisibleItem() const { return GetNextItem(nullptr, TVGN_FIRSTVISIBLE); }
  HTREEITEM GetNextVisibleItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_NEXTVISIBLE); }
  // Looks for an actual first child instead of reading the item's cChildren field, so an item
  // whose children are to be inserted on expansion gives FALSE until then.
  BOOL ItemHasChildren(HTREEITEM hItem) const { return GetChildItem(hItem) != nullptr; }
  // TVN_SELCHANGING/SELCHANGED come for this too (action TVC_UNKNOWN).
  BOOL SelectItem(HTREEITEM hItem) { return (BOOL)SendMessage(TVM_SELECTITEM, TVGN_CARET, (LPARAM)hItem); }
  // The in-place editor of an item's label (the class library's CEdit; here the window).
  CWnd* EditLabel(HTREEITEM hItem) { return CWnd::FromHandle((HWND)SendMessage(TVM_EDITLABELA, 0, (LPARAM)hItem)); }
  CWnd* GetEditControl() const { return CWnd::FromHandle((HWND)SendMessage(TVM_GETEDITCONTROL)); }
  // TRUE drops the edited text, FALSE keeps it.
  BOOL EndEditLabelNow(BOOL bCancel) { return (BOOL)SendMessage(TVM_ENDEDITLABELNOW, (WPARAM)bCancel); }
  // The caller sets hItem and mask first, and for TVIF_TEXT also a buffer in pszText with its size
  // in cchTextMax.
  BOOL GetItem(TVITEM* pItem) const { return (BOOL)SendMessage(TVM_GETITEMA, 0, (LPARAM)pItem); }
  BOOL SetItem(TVITEM* pItem) { return (BOOL)SendMessage(TVM_SETITEMA, 0, (LPARAM)pItem); }
  CString GetItemText(HTREEITEM hItem) const;
  BOOL SetItemText(HTREEITEM hItem, LPCTSTR lpszItem);
  DWORD_PTR GetItemData(HTREEITEM hItem) const;
  BOOL SetItemData(HTREEITEM hItem, DWORD_PTR dwData);
  BOOL GetItemImage(HTREEITEM hItem, int& nImage, int& nSelectedImage) const;
  BOOL SetItemImage(HTREEITEM hItem, int nImage, int nSelectedImage);
  UINT GetItemState(HTREEITEM hItem, UINT nStateMask) const {
    return (UINT)SendMessage(TVM_GETITEMSTATE, (WPARAM)hItem, (LPARAM)nStateMask);
  }
  BOOL SetItemState(HTREEITEM hItem, UINT nState, UINT nStateMask);
  // With bTextOnly the rectangle covers just the label, otherwise the item's whole line.
  BOOL GetItemRect(HTREEITEM hItem, LPRECT lpRect, BOOL bTextOnly) const;
  // The result is no success flag: the control returns nonzero when it scrolled without expanding
  // anything, and zero otherwise, even if the item was already in view.
  BOOL EnsureVisible(HTREEITEM hItem) { return (BOOL)SendMessage(TVM_ENSUREVISIBLE, 0, (LPARAM)hItem); }
  // Set pt, in client coordinates, before the call; the control fills in flags and hItem.
  HTREEITEM HitTest(TVHITTESTINFO* pHitTestInfo) const {
    return (HTREEITEM)SendMessage(TVM_HITTEST, 0, (LPARAM)pHitTestInfo);
  }
  HTREEITEM HitTest(CPoint pt, UINT* pFlags = nullptr) const;
  // Returns the previous height; -1 brings back the default one.
  SHORT SetItemHeight(SHORT cyHeight) { return (SHORT)SendMessage(TVM_SETITEMHEIGHT, (WPARAM)cyHeight); }
  SHORT GetItemHeight() const { return (SHORT)SendMessage(TVM_GETITEMHEIGHT); }
  // Returns the list that was set before. The tree view does not destroy its image lists, so the
  // caller remains responsible for both the old and the new one.
  HIMAGELIST SetImageListHandle(HIMAGELIST h, int nImageList) {
    return (HIMAGELIST)SendMessage(TVM_SETIMAGELIST, (WPARAM)nImageList, (LPARAM)h);
  }
  HIMAGELIST GetImageListHandle(int nImageList) const {
    return (HIMAGELIST)SendMessage(TVM_GETIMAGELIST, (WPARAM)nImageList);
  }
};
