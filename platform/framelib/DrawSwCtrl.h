// The drawing-switch control: a check list of the active document's layers, colours or pen
// widths. A click on a row switches the record's elements off or on for drawing (a bit of the
// record's flag byte, stored with the model); the document's views redraw.
#pragma once
#include <vector>

#include "mfc/CWnd.h"

class CDC;
class DEM;

class DrawSwCtrl : public CWnd {
  DECLARE_DYNAMIC(DrawSwCtrl)

 public:
  enum { INDEX_LAYER = 0, INDEX_COLOR = 1, INDEX_WIDTH = 2 };
  static const int kRowHeight = 18;

  DrawSwCtrl();
  ~DrawSwCtrl() override;
  using CWnd::Create;  // the window forms stay reachable beside the control's own
  // A child of the pane, hidden until shown.
  BOOL Create(CWnd* pParent);

  // Which table the rows show: 0 layers, 1 colours, 2 pen widths (others are ignored).
  void SetIndex(int index);
  int GetIndex() const { return m_index; }
  // Fills the rows from the active document's model; empties them when there is none.
  void SetupData();
  void RemoveData();
  DEM* GetDem() const { return m_pDem; }

  // The rows shown: the table's records that are not hidden from the pickers.
  int GetRowCount() const { return (int)m_rows.size(); }
  CString GetRowText(int row) const;
  // The row draws (its record's elements are switched on).
  BOOL GetCheck(int row) const;
  // Switches the row's record; the document is marked changed and its views redraw. FALSE
  // for a row that does not exist or a model that is no longer open.
  BOOL ToggleRow(int row);
  // The row under a client point (-1 for none) and the first row shown.
  int HitTest(CPoint pt) const;
  int GetTopRow() const { return m_top; }
  void SetTopRow(int row);
  void DrawCtrl(CDC* pDC);

 protected:
  afx_msg void OnPaint();
  afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);

 private:
  BYTE* Flag(int row) const;
  int VisibleRows() const;

  int m_index = INDEX_LAYER;
  DEM* m_pDem = nullptr;
  std::vector<int> m_rows;  // record numbers
  int m_top = 0;
  int m_cur = -1;

  DECLARE_MESSAGE_MAP()
};
