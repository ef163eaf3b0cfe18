// The tab control of the class library.
#pragma once
#include "mfc/CWnd.h"
#include "win32/CommCtrl.h"

// Keeps no tab data of its own: the calls become messages to the control, so the window must exist
// before items are added or read.
class CTabCtrl : public CWnd {
  DECLARE_DYNAMIC(CTabCtrl)
 public:
  CTabCtrl() = default;
  using CWnd::Create;
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create(WC_TABCONTROL, nullptr, dwStyle, rect, pParentWnd, nID);
  }
  // Returns the index of the new tab, or -1 on failure.
  LONG InsertItem(int nItem, TCITEM* pTabCtrlItem) {
    return (LONG)SendMessage(TCM_INSERTITEMA, (WPARAM)nItem, (LPARAM)pTabCtrlItem);
  }
  // The mask names only the text, so the zeros for image and lParam are ignored.
  LONG InsertItem(int nItem, LPCTSTR lpszItem) { return InsertItem(TCIF_TEXT, nItem, lpszItem, 0, 0); }
  LONG InsertItem(int nItem, LPCTSTR lpszItem, int nImage) {
    return InsertItem(TCIF_TEXT | TCIF_IMAGE, nItem, lpszItem, nImage, 0);
  }
  LONG InsertItem(UINT nMask, int nItem, LPCTSTR lpszItem, int nImage, LPARAM lParam) {
    TCITEM it{};
    it.mask = nMask;
    // The structure also serves for reading and so has a non-const pointer; an insertion only
    // reads the text.
    it.pszText = (LPSTR)lpszItem;
    it.iImage = nImage;
    it.lParam = lParam;
    return InsertItem(nItem, &it);
  }
  // The caller sets the mask first and, to get text, supplies a buffer and its size in the
  // structure.
  BOOL GetItem(int nItem, TCITEM* pTabCtrlItem) const {
    return (BOOL)SendMessage(TCM_GETITEMA, (WPARAM)nItem, (LPARAM)pTabCtrlItem);
  }
  BOOL SetItem(int nItem, TCITEM* pTabCtrlItem) {
    return (BOOL)SendMessage(TCM_SETITEMA, (WPARAM)nItem, (LPARAM)pTabCtrlItem);
  }
  BOOL DeleteItem(int nItem) { return (BOOL)SendMessage(TCM_DELETEITEM, (WPARAM)nItem); }
  BOOL DeleteAllItems() { return (BOOL)SendMessage(TCM_DELETEALLITEMS); }
  int GetItemCount() const { return (int)SendMessage(TCM_GETITEMCOUNT); }
  // Gives -1 when no tab is selected.
  int GetCurSel() const { return (int)SendMessage(TCM_GETCURSEL); }
  // No TCN_SELCHANGING/TCN_SELCHANGE come for this: only the user's click notifies.
  int SetCurSel(int nItem) { return (int)SendMessage(TCM_SETCURSEL, (WPARAM)nItem); }
  BOOL GetItemRect(int nItem, LPRECT lpRect) const {
    return (BOOL)SendMessage(TCM_GETITEMRECT, (WPARAM)nItem, (LPARAM)lpRect);
  }
  int HitTest(TCHITTESTINFO* pHitTestInfo) const { return (int)SendMessage(TCM_HITTEST, 0, (LPARAM)pHitTestInfo); }
  // Changes the rectangle in place: TRUE turns a display area into the window size it needs, FALSE
  // turns a window rectangle into its display area.
  void AdjustRect(BOOL bLarger, LPRECT lpRect) { SendMessage(TCM_ADJUSTRECT, (WPARAM)bLarger, (LPARAM)lpRect); }
  // Width travels in the low word and height in the high word, 16 bits each; the previous size
  // comes back packed the same way.
  CSize SetItemSize(CSize size) {
    DWORD old = (DWORD)SendMessage(TCM_SETITEMSIZE, 0, MAKELPARAM(size.cx, size.cy));
    return CSize(LOWORD(old), HIWORD(old));
  }
  int SetMinTabWidth(int cx) { return (int)SendMessage(TCM_SETMINTABWIDTH, 0, (LPARAM)cx); }
  // Returns the previous list. The control does not destroy its image list, so the caller remains
  // responsible for both.
  HIMAGELIST SetImageListHandle(HIMAGELIST h) { return (HIMAGELIST)SendMessage(TCM_SETIMAGELIST, 0, (LPARAM)h); }
  // Override this for owner-drawn tabs; the base draws nothing.
  virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) { (void)lpDrawItemStruct; }
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
    // Drawing requests reflected by the parent end here, and TRUE marks them as handled; other
    // messages go on to CWnd.
    if (message == WM_DRAWITEM) {
      DrawItem((LPDRAWITEMSTRUCT)lParam);
      return TRUE;
    }
    return CWnd::OnChildNotify(message, wParam, lParam, pResult);
  }
};
