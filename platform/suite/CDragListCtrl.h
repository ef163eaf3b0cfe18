// The list-control library's dragging list: the user drags a row with the left button and
// drops it on another row, which it then stands before (after, when dragged downwards); its
// texts, data, image and state go with it.
#pragma once
#include "suite/C3StateSortListCtrl.h"

class CDragListCtrl : public C3StateSortListCtrl {
  DECLARE_DYNAMIC(CDragListCtrl)
 public:
  CDragListCtrl() = default;
  // Moves row nFrom to the place nTo; FALSE when either is no row.
  BOOL MoveItem(int nFrom, int nTo);
  BOOL IsDragging() const { return m_bDragging; }

 protected:
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnCaptureChanged(CWnd* pWnd);
  int m_nDragItem = -1;
  CPoint m_ptDown;
  BOOL m_bDragging = FALSE;
  DECLARE_MESSAGE_MAP()
};
