// The class library's pane that floats and docks: tool bars and dockable panes. It floats
// in a mini frame of its own and docks back into the row it came from.
#pragma once
#include "framelib/CBasePane.h"

class CPane : public CBasePane {
  DECLARE_DYNAMIC(CPane)

 public:
  CPane();
  ~CPane() override;

  // In a tab group (its window is then a child of the group's tab strip).
  virtual BOOL IsTabbed() const { return m_pTabbedPane != nullptr; }
  virtual BOOL CanFloat() const { return (m_dwControlBarStyle & AFX_CBRS_FLOAT) != 0; }
  // Floats the pane in a mini frame at a screen rectangle (OnBeforeFloat may move it);
  // bShow FALSE leaves the mini frame hidden. FALSE without a frame's docking manager or
  // when the pane refuses.
  virtual BOOL FloatPane(CRect rectFloat, AFX_DOCK_METHOD dockMethod = DM_UNKNOWN, bool bShow = true);
  // Docks the pane: with a pane given, after it in its row (tabs: after its group);
  // without, back where it was before it floated or went to the auto-hide bar.
  virtual BOOL DockPane(CBasePane* pDockBar = nullptr, LPCRECT lpRect = nullptr,
                        AFX_DOCK_METHOD dockMethod = DM_UNKNOWN);
  BOOL DockToRecentPos() { return DockPane(); }
  // Asked before the pane floats, with the mini frame's rectangle; FALSE refuses.
  virtual BOOL OnBeforeFloat(CRect& rectFloat, AFX_DOCK_METHOD dockMethod);
};
