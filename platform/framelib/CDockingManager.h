// The class library's docking manager of a frame: the rows of docked panes on each side
// (numbered from the frame's edge inwards), the tab groups, the auto-hide bars and the
// mini frames of floating panes. It lays them out over the frame's client area and gives
// the rest to the frame's client window. Panes are registered by the frame; one whose
// window goes leaves the layout by itself.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "framelib/CBasePane.h"
#include "framelib/PaneState.h"

class CDockingPanesRow;
class CMFCAutoHideBar;
class CPaneFrameWnd;
class CTabbedPane;

class CDockingManager {
 public:
  explicit CDockingManager(CWnd* pDockSite);
  ~CDockingManager();
  CDockingManager(const CDockingManager&) = delete;
  CDockingManager& operator=(const CDockingManager&) = delete;

  CWnd* GetDockSite() const { return m_pSite; }
  void AddPane(CBasePane* pPane);
  // The pane's window goes: it leaves its row, group, bar or mini frame.
  void RemovePane(CBasePane* pPane);
  // Called when a registered pane's window goes (the frame forgets it too).
  void SetOnPaneRemoved(std::function<void(CBasePane*)> fn) { m_onRemoved = std::move(fn); }
  // Before the frame's windows go: the panes are told to forget the manager.
  void Shutdown();

  // ---- placing panes (each lays the frame out again unless delayed)
  // In a new row on a side, next to the frame's client window.
  BOOL DockPane(CBasePane* pPane, DWORD dwAlignment);
  // In the row of another pane (of its tab group), after it.
  BOOL DockPaneAfter(CBasePane* pAnchor, CBasePane* pPane);
  // In the row of a side at an index (a new row there with bNewRow or when there is none),
  // at a place in it.
  BOOL DockInRow(CBasePane* pPane, DWORD dwAlignment, int nRow, int nPos, BOOL bNewRow);
  // Tabs a pane with another (into its group, or a new group in its place).
  CTabbedPane* AttachToTabs(CBasePane* pAnchor, CBasePane* pPane, BOOL bActivate);
  BOOL FloatPane(CBasePane* pPane, const RECT& rectScreen, BOOL bShow);
  // Back into the group, row or side it last left.
  BOOL DockToRecentPos(CBasePane* pPane);
  BOOL SetAutoHide(CBasePane* pPane, BOOL bAutoHide);
  void Slide(CBasePane* pPane, BOOL bSlideOut);
  void ShowPane(CBasePane* pPane, BOOL bShow, BOOL bDelay, BOOL bActivate);
  void OnGroupChanged(CTabbedPane* pGroup);

  // ---- layout
  // Lays out the bars, rows and slid-out panes inside a client rectangle of the frame;
  // the rectangle becomes what is left for the client window.
  void AdjustDockingLayout(RECT& rcClient);
  // Lays the frame out again (through its size handler) unless a change is under way.
  void RecalcLayout();
  const std::vector<CDockingPanesRow*>& GetRows(DWORD dwAlignment) const;
  // The row's number on its side (0 at the frame's edge), -1 for none.
  int GetRowIndex(const CDockingPanesRow* pRow) const;
  CMFCAutoHideBar* GetAutoHideBar(DWORD dwAlignment) const;
  const std::vector<CTabbedPane*>& GetTabbedPanes() const { return m_groups; }
  const std::vector<CBasePane*>& GetPanes() const { return m_panes; }
  BOOL IsGroup(const CBasePane* p) const;

  // ---- saved layout
  // The state of a pane as it stands (group numbers from 1 in the order of GetTabbedPanes).
  PaneState GetPaneState(const CBasePane* pPane) const;
  // Rebuilds the layout of the panes the states name; panes without a state keep their
  // place. States naming no pane or with values out of range lose those values first.
  void ApplyStates(const std::vector<std::pair<CBasePane*, PaneState>>& states);

 private:
  static int SideIndex(DWORD dwAlignment);
  // Takes the pane out of wherever it is; with bRemember, keeps where it was.
  // bGoing: the pane's window is being destroyed (no new parent, no showing).
  void Detach(CBasePane* pPane, BOOL bRemember, BOOL bGoing = FALSE);
  void PruneRows();
  BOOL IsLiveRow(const CDockingPanesRow* pRow) const;
  // The docked size a pane takes on a side when it was never given one.
  void TakeDockSize(CBasePane* pPane, DWORD dwAlignment);

  CWnd* m_pSite;
  std::function<void(CBasePane*)> m_onRemoved;
  std::vector<CBasePane*> m_panes;
  std::vector<CDockingPanesRow*> m_rows[4];  // top, bottom, left, right
  std::vector<CTabbedPane*> m_groups;
  CMFCAutoHideBar* m_autoHide[4] = {};
  RECT m_rectInner = {0, 0, 0, 0};  // inside the auto-hide bars: where panes slide out
  int m_nBatch = 0;
  BOOL m_bPending = FALSE;
  BOOL m_bShutdown = FALSE;
  BOOL m_bInLayout = FALSE;

  // Holds the layout while several changes are made; lays out once at the end.
  struct Batch {
    explicit Batch(CDockingManager* m) : m(m) { ++m->m_nBatch; }
    ~Batch() {
      if (--m->m_nBatch == 0 && m->m_bPending) m->RecalcLayout();
    }
    CDockingManager* m;
  };
};
