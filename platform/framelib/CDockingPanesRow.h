// The class library's row of docked panes: panes and bars side by side along one side of
// the frame, in order. The row is as thick as its thickest shown pane; tool bars keep
// their own length, panes share what is left.
#pragma once
#include <map>
#include <vector>

#include "mfc/AtlTypes.h"
#include "win32/WinTypes.h"

class CBasePane;
class CDockingManager;

class CDockingPanesRow {
 public:
  CDockingPanesRow(CDockingManager* pManager, DWORD dwAlignment);
  ~CDockingPanesRow();
  CDockingPanesRow(const CDockingPanesRow&) = delete;
  CDockingPanesRow& operator=(const CDockingPanesRow&) = delete;

  DWORD GetAlignment() const { return m_dwAlignment; }
  // Along the top or bottom: panes side by side from left to right.
  BOOL IsHorizontal() const;
  const std::vector<CBasePane*>& GetPanes() const { return m_panes; }
  int GetPaneCount() const { return (int)m_panes.size(); }
  int IndexOf(const CBasePane* pPane) const;
  // At a place in the row (-1 or beyond the end: last).
  void AddPane(CBasePane* pPane, int nPos = -1);
  void RemovePane(CBasePane* pPane);
  void ReplacePane(CBasePane* pOld, CBasePane* pNew);
  // Any pane of it shows.
  BOOL IsVisible() const;
  int GetRowHeight() const;
  const CRect& GetRowRect() const { return m_rect; }
  void SetRowRect(const CRect& rect) { m_rect = rect; }
  // Lays the shown panes along the row from its start, a margin before the first and a
  // spacing between them.
  void ArrangePanes(int nMargin, int nSpacing);
  // Keeps where each pane now lies as its place in the row; with bMoveBackToVirtualRect,
  // moves the panes back there instead (the excluded pane stays).
  void FixupVirtualRects(bool bMoveBackToVirtualRect, CBasePane* pBarToExclude = nullptr);
  BOOL GetVirtualRect(const CBasePane* pPane, CRect& rect) const;

 private:
  CDockingManager* m_pManager;
  DWORD m_dwAlignment;
  std::vector<CBasePane*> m_panes;
  std::map<const CBasePane*, CRect> m_virtual;
  CRect m_rect;
};
