// The command tool window of a CAD palette group: the group's commands as a grid of icon
// cells, one a slot. As a drop-down beside its group button it holds the mouse capture
// and closes when a command is launched or it loses the focus; as a floating window (a
// small caption and a sizing frame) it stays, re-flows its columns when widened and
// keeps its place in the group.
#pragma once
#include <memory>
#include <vector>

#include "gdi/WinGdi.h"
#include "mfc/CDialog.h"
#include "win32/WinTypes.h"

class CDC;
class CToolTipCtrl;
class VCmdInf;
class XGrpButton;
class CWinsCadCmdGroup;

class WinsCmdToolWnd : public CDialog {
  DECLARE_DYNAMIC(WinsCmdToolWnd)

 public:
  // Icons lie this far in from their cell's corner; a cell is the image and twice that.
  static constexpr int kIconInset = 4;
  // The group button pressed again within this time (a double click) floats the drop-down.
  static constexpr DWORD kFloatClickMs = 300;
  // Corners nearer than this (in whole pixels) snap together.
  static constexpr int kSnapDistance = 40;

  explicit WinsCmdToolWnd(XGrpButton* pOwner);
  ~WinsCmdToolWnd() override;

  using CDialog::Create;
  BOOL Create(UINT nIDTemplate, CWnd* pParentWnd) override;

  // The group takes the window's screen place, form and columns.
  void StorePlacement();
  // The owner button is going away.
  void ForgetOwner() { m_pOwner = nullptr; }

  // The slot of a client point; -1 outside the window.
  int HitTest(CPoint pt) const;
  CSize GetCellSize() const { return CSize(m_szImage.cx + 2 * kIconInset, m_szImage.cy + 2 * kIconInset); }
  int GetRows() const { return m_nRows; }
  int GetSelectedSlot() const { return m_nSelSlot; }
  int GetColumns() const { return m_nCols; }
  CSize GetGridSize() const { return m_szGrid; }
  CPoint GetDropPos() const { return m_ptPos; }
  BOOL IsFloatingLayout() const { return m_bFloatLayout; }
  // One entry a slot, null for an empty slot or a command the host does not know.
  const std::vector<VCmdInf*>& GetCommands() const { return m_aCmd; }
  CToolTipCtrl* GetToolTip() const { return m_pToolTip.get(); }
  // The cells as the window paints them, at the device's (0, 0).
  void PaintCells(CDC* pDC) const;

  // Puts a command (0: an empty slot) at a slot of a floating group, or after it with Ctrl.
  void InsertAt(int nSlot, DWORD dwCmd);
  // A floating window after an edit: its commands, layout and tips anew.
  void Refresh();

 protected:
  CWinsCadCmdGroup* Group() const;
  void LoadCommands();
  void Layout();
  void LayoutFloating(int x, int y, int nColumns);
  void KeepInWorkArea(CPoint& pt) const;
  bool HasCaption() const { return (GetStyle() & WS_CAPTION) == WS_CAPTION; }
  CSize FrameSize() const;
  void FloatFromDropDown();
  // After a plain move of a floating window: to another tool window's corner, else to a
  // like corner of a tool window or a document view, when one lies near.
  void SnapAfterMove();
  bool MoveTo(CPoint topLeft);
  CRect CellRect(int nIndex) const;

  // One tip a command cell, with the command's program name.
  void MakeTips();
  void MoveTips();

  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  void OnCancel() override;
  void PostNcDestroy() override;

  afx_msg void OnExitSizeMove();
  afx_msg void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnPaint();
  afx_msg void OnMove(int x, int y);
  afx_msg void OnKillFocus(CWnd* pNewWnd);
  afx_msg void OnNcLButtonDblClk(UINT nHitTest, CPoint point);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnContextMenu(CWnd* pWnd, CPoint pos);
  afx_msg void OnAddByCategory(UINT nID);
  afx_msg void OnAddEmpty();
  afx_msg void OnDeleteSlot();
  afx_msg void OnGroupSettings();
  afx_msg LRESULT OnCmdSelected(WPARAM wParam, LPARAM lParam);

  DECLARE_MESSAGE_MAP()

  CPoint m_ptPos{0, 0};
  CSize m_szGrid{48, 48};
  DWORD m_dwOpenTime = 0;
  CSize m_szImage{48, 48};
  int m_nRows = 1;
  int m_nCols = 5;
  BOOL m_bFloatLayout = FALSE;
  BOOL m_bResized = FALSE;
  BOOL m_bInit = FALSE;
  std::unique_ptr<CToolTipCtrl> m_pToolTip;
  int m_nSelSlot = -1;
  BOOL m_bDlgOpen = FALSE;  // a dialog of the menu-box library runs
  DWORD m_dwPicked = 0;     // the command the selection dialog chose
  std::vector<VCmdInf*> m_aCmd;
  XGrpButton* m_pOwner = nullptr;  // not owned
};
