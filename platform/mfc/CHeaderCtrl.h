// The header control of the class library: the column titles above a list view.
#pragma once
#include "mfc/CWnd.h"
#include "win32/CommCtrl.h"

// Apart from Create, the methods each send one HDM_ message and return its answer. Nothing is
// cached here, so the control itself holds all the state.
class CHeaderCtrl : public CWnd {
  DECLARE_DYNAMIC(CHeaderCtrl)
 public:
  CHeaderCtrl() = default;
  using CWnd::Create;
  // The using declaration above keeps CWnd's own Create overloads callable; this one would
  // otherwise hide them.
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  int GetItemCount() const { return (int)SendMessage(HDM_GETITEMCOUNT); }
  // The caller sets pHeaderItem->mask beforehand to choose which fields are filled in.
  BOOL GetItem(int nPos, HDITEM* pHeaderItem) const {
    return (BOOL)SendMessage(HDM_GETITEMA, (WPARAM)nPos, (LPARAM)pHeaderItem);
  }
  BOOL SetItem(int nPos, HDITEM* pHeaderItem) {
    return (BOOL)SendMessage(HDM_SETITEMA, (WPARAM)nPos, (LPARAM)pHeaderItem);
  }
  int InsertItem(int nPos, HDITEM* phdi) { return (int)SendMessage(HDM_INSERTITEMA, (WPARAM)nPos, (LPARAM)phdi); }
  BOOL DeleteItem(int nPos) { return (BOOL)SendMessage(HDM_DELETEITEM, (WPARAM)nPos); }
  BOOL GetItemRect(int nIndex, LPRECT lpRect) const {
    return (BOOL)SendMessage(HDM_GETITEMRECT, (WPARAM)nIndex, (LPARAM)lpRect);
  }
  int HitTest(LPHDHITTESTINFO pHeaderHitTestInfo) {
    return (int)SendMessage(HDM_HITTEST, 0, (LPARAM)pHeaderHitTestInfo);
  }
};
