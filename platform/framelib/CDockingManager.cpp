/*
 * Keeps where each registered pane is: in a row on one of four sides, in a tab group, in a mini
 * frame, or hidden behind an auto-hide bar. A move generally detaches the pane from its old place,
 * puts it in the new one and sets m_bPending to ask for a layout. RecalcLayout sends the site a
 * size message, and AdjustDockingLayout cuts bars and rows off the client rectangle. Rows are
 * deleted once empty, so remembered row pointers must be checked with IsLiveRow before use. After
 * Shutdown the docking operations refuse to run.
 */
#include "framelib/CDockingManager.h"

#include <algorithm>
#include <map>

#include "framelib/CDockingPanesRow.h"
#include "framelib/CMFCAutoHideBar.h"
#include "framelib/CPaneFrameWnd.h"
#include "framelib/CTabbedPane.h"

namespace {
// The order matters twice: it indexes m_rows and m_autoHide, and it is the order in which space is
// cut. Top and bottom go first, so they span the full width and the side rows fit between them.
const DWORD kSides[4] = {CBRS_ALIGN_TOP, CBRS_ALIGN_BOTTOM, CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT};

// Reads the window's own style bit, so a pane counts as shown even while its parent is hidden.
BOOL Shown(const CWnd* w) { return w && w->GetSafeHwnd() && (w->GetStyle() & WS_VISIBLE); }

void SetShown(CWnd* w, BOOL show) {
  if (!w || !w->GetSafeHwnd()) return;
  // Acts only on a change, and shows without activating so that a layout does not take the focus.
  if (Shown(w) != (show ? TRUE : FALSE)) w->ShowWindow(show ? SW_SHOWNOACTIVATE : SW_HIDE);
}

// Takes a strip of a thickness off one side of a rectangle; gives the strip.
CRect TakeStrip(RECT& r, DWORD side, int n) {
  CRect s(r);
  int room = (side & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)) ? r.bottom - r.top : r.right - r.left;
  // The strip never exceeds what is left: asking for 50 from a rectangle 30 high gives 30 and
  // leaves it empty, while a negative thickness gives 0.
  n = std::max(0, std::min(n, room));
  switch (side) {
    case CBRS_ALIGN_TOP:
      s.bottom = r.top + n;
      r.top += n;
      break;
    case CBRS_ALIGN_BOTTOM:
      s.top = r.bottom - n;
      r.bottom -= n;
      break;
    case CBRS_ALIGN_LEFT:
      s.right = r.left + n;
      r.left += n;
      break;
    default:
      s.left = r.right - n;
      r.right -= n;
      break;
  }
  return s;
}
}  // namespace

CDockingManager::CDockingManager(CWnd* pDockSite) : m_pSite(pDockSite) {}

CDockingManager::~CDockingManager() { Shutdown(); }

// Needs exactly one side. Zero, which marks a pane that is not docked, or a combination of sides
// gives -1.
int CDockingManager::SideIndex(DWORD dwAlignment) {
  for (int i = 0; i < 4; ++i)
    if (dwAlignment == kSides[i]) return i;
  return -1;
}

void CDockingManager::AddPane(CBasePane* pPane) {
  if (!pPane || m_bShutdown || std::find(m_panes.begin(), m_panes.end(), pPane) != m_panes.end()) return;
  m_panes.push_back(pPane);
  pPane->m_pDockManager = this;
}

BOOL CDockingManager::IsGroup(const CBasePane* p) const {
  return std::find(m_groups.begin(), m_groups.end(), p) != m_groups.end();
}

BOOL CDockingManager::IsLiveRow(const CDockingPanesRow* pRow) const { return GetRowIndex(pRow) >= 0; }

// For a pane whose window is going away. The mini frame is unlinked here, so Detach skips its own
// mini frame branch, which would reparent the pane and destroy the frame at once.
void CDockingManager::RemovePane(CBasePane* pPane) {
  if (m_bShutdown || std::find(m_panes.begin(), m_panes.end(), pPane) == m_panes.end()) return;
  Batch b(this);
  if (CPaneFrameWnd* mini = pPane->m_pMiniFrame) {
    // the window is going: no new parent; the empty mini frame closes later
    mini->RemovePane();
    pPane->m_pMiniFrame = nullptr;
    if (mini->GetSafeHwnd()) mini->PostMessage(WM_CLOSE);
  }
  if (pPane->m_pTabbedPane || pPane->m_pDockRow || pPane->m_bAutoHide) Detach(pPane, FALSE, TRUE);
  m_panes.erase(std::find(m_panes.begin(), m_panes.end(), pPane));
  m_groups.erase(std::remove(m_groups.begin(), m_groups.end(), pPane), m_groups.end());
  // Other panes may remember this one as the group to return to; the pointer must not outlive it.
  for (CBasePane* p : m_panes)
    if (p->m_recent.pTabbed == pPane) p->m_recent.pTabbed = nullptr;
  pPane->m_pDockManager = nullptr;
  m_bPending = TRUE;
  // Called last, when the pane is already out of both lists and has no manager.
  if (m_onRemoved) m_onRemoved(pPane);
}

void CDockingManager::Shutdown() {
  if (m_bShutdown) return;
  // Set first, so that a RemovePane arriving while the frame's windows are torn down returns at
  // once. It also makes the second call, from the destructor, harmless.
  m_bShutdown = TRUE;
  for (CBasePane* p : m_panes) {
    p->m_pDockManager = nullptr;
    p->m_pDockRow = nullptr;
  }
  for (auto& rows : m_rows) {
    for (CDockingPanesRow* r : rows) delete r;
    rows.clear();
  }
  m_panes.clear();
  m_groups.clear();
  for (auto*& bar : m_autoHide) bar = nullptr;  // they go with the frame's windows
}

void CDockingManager::PruneRows() {
  for (auto& rows : m_rows) {
    for (auto it = rows.begin(); it != rows.end();) {
      if ((*it)->GetPaneCount() == 0) {
        delete *it;
        it = rows.erase(it);
      } else {
        ++it;
      }
    }
  }
}

// Takes a pane out of its present place. bRemember stores a tab or row place in m_recent; leaving
// a mini frame does not touch m_recent, so a pane floated twice still knows where it was docked.
// bGoing means its window is being destroyed: it is neither reparented nor shown, and an emptied
// group is closed by a posted message instead of directly.
void CDockingManager::Detach(CBasePane* p, BOOL bRemember, BOOL bGoing) {
  if (CPaneFrameWnd* mini = p->m_pMiniFrame) {
    CRect r;
    mini->GetWindowRect(&r);
    p->m_rectFloat = r;
    BOOL vis = Shown(mini) && Shown(p);
    mini->RemovePane();
    p->m_pMiniFrame = nullptr;
    p->SetParent(m_pSite);
    SetShown(p, vis);
    mini->DestroyWindow();
  }
  if (CTabbedPane* g = p->m_pTabbedPane) {
    CMFCBaseTabCtrl* strip = g->GetUnderlyingWindow();
    int i = strip->GetTabFromHwnd(p->GetSafeHwnd());
    // Read before RemoveTab, since the tab's flag is what tells whether the pane should show once
    // it is outside the group.
    BOOL vis = strip->IsTabVisible(i);
    if (bRemember) {
      p->m_recent = CBasePane::Recent{};
      p->m_recent.pTabbed = g;
      p->m_recent.dwAlignment = g->m_dwAlignment;
      p->m_recent.pRow = g->m_pDockRow;
      p->m_recent.nRow = GetRowIndex(g->m_pDockRow);
      p->m_recent.nPos = g->m_pDockRow ? g->m_pDockRow->IndexOf(g) : -1;
    }
    p->m_pTabbedPane = nullptr;
    strip->RemoveTab(i);
    if (!bGoing) {
      p->SetParent(m_pSite);
      SetShown(p, vis);
    }
    // the empty group leaves by itself (later, while the pane's window inside it goes)
    if (strip->GetTabsNum() == 0) {
      if (bGoing) g->PostMessage(WM_CLOSE);
      else g->DestroyWindow();
    }
  }
  if (p->m_bAutoHide) {
    if (CMFCAutoHideBar* bar = GetAutoHideBar(p->m_dwAlignment)) bar->RemovePane(p);
    // While auto-hidden the window itself is mostly hidden, so the wanted visibility comes from
    // m_bAutoHideShown.
    BOOL vis = p->m_bAutoHideShown;
    p->m_bAutoHide = FALSE;
    p->m_bAutoHideShown = FALSE;
    if (!bGoing) SetShown(p, vis);
  }
  if (CDockingPanesRow* row = p->m_pDockRow) {
    if (bRemember) {
      p->m_recent = CBasePane::Recent{};
      p->m_recent.dwAlignment = row->GetAlignment();
      p->m_recent.pRow = row;
      // Index and place are taken before the pane leaves. PruneRows may then delete the row,
      // leaving pRow dangling; nRow is what lets DockToRecentPos make a new row at the same index.
      p->m_recent.nRow = GetRowIndex(row);
      p->m_recent.nPos = row->IndexOf(p);
    }
    row->RemovePane(p);
    PruneRows();
  }
  m_bPending = TRUE;
}

void CDockingManager::TakeDockSize(CBasePane* p, DWORD dwAlignment) {
  if (!p->GetSafeHwnd()) return;
  CRect r;
  p->GetWindowRect(&r);
  // Dock size is the thickness across the side and row length runs along it: a 200 by 40 pane
  // docked at the top gets 40 and 200. The thickness is measured once, so later docking keeps a
  // size set since.
  BOOL horz = (dwAlignment & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)) != 0;
  if (!p->m_bDockSizeSet) {
    int n = horz ? r.Height() : r.Width();
    if (n > 0) p->m_nDockSize = n;
    p->m_bDockSizeSet = TRUE;
  }
  if (p->m_nRowLength <= 0) p->m_nRowLength = std::max<int>(horz ? r.Width() : r.Height(), 1);
}

BOOL CDockingManager::DockInRow(CBasePane* pPane, DWORD dwAlignment, int nRow, int nPos, BOOL bNewRow) {
  int si = SideIndex(dwAlignment);
  if (!pPane || si < 0 || m_bShutdown) return FALSE;
  Batch b(this);
  // This comes before nRow is tested, and it can delete the pane's old row. For a pane that is
  // already docked, nRow therefore counts the rows that remain.
  if (pPane->m_pDockRow || pPane->m_pTabbedPane || pPane->m_pMiniFrame || pPane->m_bAutoHide) Detach(pPane, FALSE);
  auto& rows = m_rows[si];
  CDockingPanesRow* row = nullptr;
  if (bNewRow || nRow < 0 || nRow >= (int)rows.size()) {
    row = new CDockingPanesRow(this, dwAlignment);
    // With two rows, a new row at 1 goes between them, while -1 or 5 puts it at the end.
    int at = nRow < 0 || nRow > (int)rows.size() ? (int)rows.size() : nRow;
    rows.insert(rows.begin() + at, row);
  } else {
    row = rows[nRow];
  }
  if (pPane->GetParent() != m_pSite) pPane->SetParent(m_pSite);
  TakeDockSize(pPane, dwAlignment);
  row->AddPane(pPane, nPos);
  m_bPending = TRUE;
  return TRUE;
}

BOOL CDockingManager::DockPane(CBasePane* pPane, DWORD dwAlignment) {
  return DockInRow(pPane, dwAlignment, -1, -1, TRUE);
}

BOOL CDockingManager::DockPaneAfter(CBasePane* pAnchor, CBasePane* pPane) {
  if (!pAnchor || !pPane || m_bShutdown) return FALSE;
  // A tabbed anchor has no row, so its group stands in for it.
  CBasePane* a = pAnchor->m_pTabbedPane ? pAnchor->m_pTabbedPane : pAnchor;
  if (a == pPane) return FALSE;
  Batch b(this);
  // An anchor without a row may still have a side, as when auto-hidden; the pane then gets a new
  // row there. A floating anchor has alignment 0 and the call fails.
  if (!a->m_pDockRow) return a->m_dwAlignment ? DockPane(pPane, a->m_dwAlignment) : FALSE;
  if (pPane->m_pDockRow || pPane->m_pTabbedPane || pPane->m_pMiniFrame || pPane->m_bAutoHide) Detach(pPane, FALSE);
  CDockingPanesRow* row = a->m_pDockRow;
  if (pPane->GetParent() != m_pSite) pPane->SetParent(m_pSite);
  TakeDockSize(pPane, row->GetAlignment());
  // The index is read after the Detach above. In a row A, B, C, moving A after C finds C at 1 and
  // inserts at 2.
  row->AddPane(pPane, row->IndexOf(a) + 1);
  m_bPending = TRUE;
  return TRUE;
}

// Uses the anchor's group, or the anchor itself when it is a group, or else builds a group in the
// anchor's place. Groups cannot be nested, and a floating pane cannot start one.
CTabbedPane* CDockingManager::AttachToTabs(CBasePane* pAnchor, CBasePane* pPane, BOOL bActivate) {
  if (!pAnchor || !pPane || pAnchor == pPane || m_bShutdown) return nullptr;
  CTabbedPane* g = pAnchor->m_pTabbedPane;
  if (!g && IsGroup(pAnchor)) g = static_cast<CTabbedPane*>(pAnchor);
  if (g == pPane || IsGroup(pPane) || (!g && pAnchor->m_pMiniFrame)) return nullptr;
  Batch b(this);
  if (!g) {
    auto* group = new CTabbedPane;
    CRect r;
    pAnchor->GetWindowRect(&r);
    m_pSite->ScreenToClient(&r);
    if (!group->CreateGroup(m_pSite, r)) {
      // Deleted here only when no window was made.
      if (!group->GetSafeHwnd()) delete group;
      return nullptr;
    }
    g = group;
    g->m_bAutoDestroy = TRUE;
    AddPane(g);
    m_groups.push_back(g);
    g->m_nDockSize = pAnchor->m_nDockSize;
    g->m_bDockSizeSet = TRUE;
    g->m_nRowLength = pAnchor->m_nRowLength;
    g->m_dwEnabledAlignment = pAnchor->m_dwEnabledAlignment;
    // Visibility and side are read now because the steps below move the anchor out of its place.
    BOOL vis = pAnchor->IsVisible();
    DWORD side = pAnchor->m_dwAlignment;
    // Swapping the group in keeps the neighbours' order in the row. An auto-hidden anchor has no
    // row to swap in, so the group is docked in a new row on its side.
    if (pAnchor->m_pDockRow) pAnchor->m_pDockRow->ReplacePane(pAnchor, g);
    else if (pAnchor->m_bAutoHide) Detach(pAnchor, FALSE);
    if (!g->m_pDockRow && side) DockPane(g, side);
    g->m_dwAlignment = side;
    pAnchor->m_pTabbedPane = g;
    SetShown(pAnchor, vis);
    g->GetUnderlyingWindow()->AddTab(pAnchor, nullptr, vis, TRUE);
  }
  BOOL vis = pPane->IsVisible();
  if (pPane->m_pDockRow || pPane->m_pMiniFrame || pPane->m_bAutoHide) Detach(pPane, FALSE);
  pPane->m_pTabbedPane = g;
  pPane->m_dwAlignment = g->m_dwAlignment;
  g->GetUnderlyingWindow()->AddTab(pPane, nullptr, vis, bActivate);
  m_bPending = TRUE;
  return g;
}

BOOL CDockingManager::FloatPane(CBasePane* pPane, const RECT& rectScreen, BOOL bShow) {
  if (!pPane || !pPane->GetSafeHwnd() || IsGroup(pPane) || m_bShutdown) return FALSE;
  Batch b(this);
  // Remembers the docked place, which DockToRecentPos uses to bring the pane back.
  Detach(pPane, TRUE);
  auto* mini = new CPaneFrameWnd;
  if (!mini->CreateFor(pPane, m_pSite, rectScreen)) {
    if (!mini->GetSafeHwnd()) delete mini;
    return FALSE;
  }
  // Zero marks the pane as not docked; DockPaneAfter relies on it to refuse a floating anchor.
  pPane->m_dwAlignment = 0;
  pPane->m_pMiniFrame = mini;
  pPane->m_rectFloat = rectScreen;
  SetShown(pPane, bShow);
  SetShown(mini, bShow);
  m_bPending = TRUE;
  return TRUE;
}

BOOL CDockingManager::DockToRecentPos(CBasePane* pPane) {
  if (!pPane || m_bShutdown) return FALSE;
  Batch b(this);
  CBasePane::Recent rc = pPane->m_recent;
  // IsGroup only compares pointers, so a remembered group that has gone is not dereferenced.
  if (rc.pTabbed && IsGroup(rc.pTabbed)) return AttachToTabs(rc.pTabbed, pPane, TRUE) != nullptr;
  // The side falls back in steps: the remembered one, the pane's current one, the first enabled
  // one in kSides order, then top.
  DWORD side = rc.dwAlignment;
  if (!side) side = pPane->m_dwAlignment;
  for (DWORD s : kSides)
    if (!side && (pPane->m_dwEnabledAlignment & s)) side = s;
  if (!side) side = CBRS_ALIGN_TOP;
  BOOL vis = pPane->IsVisible();
  if (pPane->m_pMiniFrame || pPane->m_bAutoHide) Detach(pPane, FALSE);
  // IsLiveRow must come before GetAlignment, since the row may have been deleted. A pane that was
  // at place 1 of row 2 goes back there if the row lives; otherwise it gets a new row at index 2.
  BOOL ok = rc.pRow && IsLiveRow(rc.pRow) && rc.pRow->GetAlignment() == side
                ? DockInRow(pPane, side, GetRowIndex(rc.pRow), rc.nPos, FALSE)
                : DockInRow(pPane, side, rc.nRow, rc.nPos, TRUE);
  SetShown(pPane, vis);
  return ok;
}

BOOL CDockingManager::SetAutoHide(CBasePane* pPane, BOOL bAutoHide) {
  if (!pPane || m_bShutdown) return FALSE;
  if (!bAutoHide) {
    if (!pPane->m_bAutoHide) return TRUE;
    Batch b(this);
    // Read first, because Detach resets this flag.
    BOOL vis = pPane->m_bAutoHideShown;
    Detach(pPane, FALSE);
    BOOL ok = DockToRecentPos(pPane);
    SetShown(pPane, vis);
    return ok;
  }
  if (pPane->m_bAutoHide) return TRUE;
  CDockingPanesRow* row = pPane->m_pDockRow;
  // Only a docked pane can be auto-hidden: its row gives the side, and a floating or tabbed pane
  // has none.
  if (!row) return FALSE;
  Batch b(this);
  DWORD side = row->GetAlignment();
  BOOL vis = Shown(pPane);
  Detach(pPane, TRUE);
  pPane->m_dwAlignment = side;
  pPane->m_bAutoHide = TRUE;
  // From here this flag says whether the pane is meant to be available; the window stays hidden
  // until Slide brings it out.
  pPane->m_bAutoHideShown = vis;
  SetShown(pPane, FALSE);
  int si = SideIndex(side);
  // A side's bar is made on first use and kept for later panes.
  if (!m_autoHide[si]) {
    auto* bar = new CMFCAutoHideBar;
    if (!bar->Create(m_pSite, side)) {
      if (!bar->GetSafeHwnd()) delete bar;
    } else {
      m_autoHide[si] = bar;
    }
  }
  if (m_autoHide[si]) m_autoHide[si]->AddPane(pPane);
  m_bPending = TRUE;
  return TRUE;
}

void CDockingManager::Slide(CBasePane* pPane, BOOL bSlideOut) {
  if (!pPane || !pPane->m_bAutoHide) return;
  if (!bSlideOut || !pPane->m_bAutoHideShown) {
    SetShown(pPane, FALSE);
    return;
  }
  // A copy, since TakeStrip shrinks what it is given. m_rectInner excludes the auto-hide bars but
  // not the rows, so the pane slides out over the docked panes.
  RECT inner = m_rectInner;
  CRect r = TakeStrip(inner, pPane->m_dwAlignment, pPane->m_nDockSize);
  pPane->MoveWindow(r.left, r.top, r.Width(), r.Height(), FALSE);
  SetShown(pPane, TRUE);
  pPane->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void CDockingManager::ShowPane(CBasePane* pPane, BOOL bShow, BOOL bDelay, BOOL bActivate) {
  if (!pPane || !pPane->GetSafeHwnd()) return;
  Batch b(this);
  if (CTabbedPane* g = pPane->m_pTabbedPane) {
    CMFCBaseTabCtrl* strip = g->GetUnderlyingWindow();
    strip->ShowTab(strip->GetTabFromHwnd(pPane->GetSafeHwnd()), bShow, TRUE, bActivate);
  } else if (pPane->m_bAutoHide) {
    // Showing an auto-hidden pane only records the wish and repaints the bar; hiding also takes
    // away a window that is slid out.
    pPane->m_bAutoHideShown = bShow ? TRUE : FALSE;
    if (!bShow) SetShown(pPane, FALSE);
    if (CMFCAutoHideBar* bar = GetAutoHideBar(pPane->m_dwAlignment)) bar->Invalidate(FALSE);
  } else if (CPaneFrameWnd* mini = pPane->m_pMiniFrame) {
    SetShown(pPane, bShow);
    SetShown(mini, bShow);
  } else if (bShow && bActivate) {
    pPane->ShowWindow(SW_SHOW);
  } else {
    SetShown(pPane, bShow);
  }
  if (!bDelay) m_bPending = TRUE;
}

void CDockingManager::OnGroupChanged(CTabbedPane*) {
  m_bPending = TRUE;
  if (!m_nBatch) RecalcLayout();
}

void CDockingManager::RecalcLayout() {
  if (m_nBatch || m_bInLayout) {
    // Inside a batch or a running layout the request is only noted, which prevents a layout from
    // starting another one.
    m_bPending = TRUE;
    return;
  }
  // Cleared before the message is sent, so a request made during the layout is kept.
  m_bPending = FALSE;
  if (!m_pSite || !m_pSite->GetSafeHwnd() || m_bShutdown) return;
  CRect rc;
  m_pSite->GetClientRect(&rc);
  m_pSite->SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(rc.Width(), rc.Height()));
}

// Shrinks rcClient to the space left for the frame's content. In an 800 by 600 client with no
// bars, a top row of 30 and a left row of 100 take 800 by 30 and 100 by 570, leaving 700 by 570.
void CDockingManager::AdjustDockingLayout(RECT& rcClient) {
  if (m_bShutdown) return;
  m_bInLayout = TRUE;
  for (int si = 0; si < 4; ++si) {
    CMFCAutoHideBar* bar = m_autoHide[si];
    if (!bar || !bar->GetSafeHwnd()) continue;
    if (!bar->HasVisibleButtons()) {
      SetShown(bar, FALSE);
      continue;
    }
    CRect s = TakeStrip(rcClient, kSides[si], AFX_AUTOHIDE_BAR_SIZE);
    bar->MoveWindow(s.left, s.top, s.Width(), s.Height(), FALSE);
    SetShown(bar, TRUE);
    bar->Invalidate(FALSE);
  }
  // Saved between the two passes: the bars are already out, the rows not yet, which is the area
  // slid-out panes use.
  m_rectInner = rcClient;
  for (int si = 0; si < 4; ++si) {
    for (CDockingPanesRow* row : m_rows[si]) {
      row->SetRowRect(TakeStrip(rcClient, kSides[si], row->GetRowHeight()));
      row->ArrangePanes(0, 0);
    }
  }
  // Panes slid out at this moment are fitted again to the new inner area.
  for (CBasePane* p : m_panes) {
    if (!p->m_bAutoHide || !Shown(p)) continue;
    RECT inner = m_rectInner;
    CRect r = TakeStrip(inner, p->m_dwAlignment, p->m_nDockSize);
    p->MoveWindow(r.left, r.top, r.Width(), r.Height(), FALSE);
  }
  m_bInLayout = FALSE;
}

const std::vector<CDockingPanesRow*>& CDockingManager::GetRows(DWORD dwAlignment) const {
  // Gives the returned reference something lasting to refer to when the side is not valid.
  static const std::vector<CDockingPanesRow*> none;
  int si = SideIndex(dwAlignment);
  return si < 0 ? none : m_rows[si];
}

// Compares addresses without reading through pRow, so it can be asked about a row already deleted.
int CDockingManager::GetRowIndex(const CDockingPanesRow* pRow) const {
  if (!pRow) return -1;
  for (const auto& rows : m_rows)
    for (size_t i = 0; i < rows.size(); ++i)
      if (rows[i] == pRow) return (int)i;
  return -1;
}

CMFCAutoHideBar* CDockingManager::GetAutoHideBar(DWORD dwAlignment) const {
  int si = SideIndex(dwAlignment);
  return si < 0 ? nullptr : m_autoHide[si];
}

PaneState CDockingManager::GetPaneState(const CBasePane* p) const {
  PaneState s;
  s.nID = p->GetDlgCtrlID();
  // A tabbed pane reports the side, row and size of its group; its own tab place is added further
  // down.
  const CBasePane* placed = p->m_pTabbedPane ? p->m_pTabbedPane : p;
  s.dwAlignment = placed->m_pMiniFrame ? 0 : (int)placed->m_dwAlignment;
  if (placed->m_pDockRow) {
    s.nRow = GetRowIndex(placed->m_pDockRow);
    s.nRowPos = placed->m_pDockRow->IndexOf(placed);
  } else if (placed->m_bAutoHide) {
    // An auto-hidden pane is in no row, so the place remembered when it was hidden is given.
    s.nRow = placed->m_recent.nRow;
    s.nRowPos = placed->m_recent.nPos;
  }
  s.nDockSize = placed->m_nDockSize;
  if (p->m_pMiniFrame) {
    CRect r;
    p->m_pMiniFrame->GetWindowRect(&r);
    s.bFloating = 1;
    s.nFloatLeft = r.left;
    s.nFloatTop = r.top;
    s.nFloatRight = r.right;
    s.nFloatBottom = r.bottom;
  }
  s.bVisible = p->IsVisible() ? 1 : 0;
  if (CTabbedPane* g = p->m_pTabbedPane) {
    auto it = std::find(m_groups.begin(), m_groups.end(), g);
    // Group numbers start at 1, because 0 means that the pane is in no group.
    s.nTabGroup = it == m_groups.end() ? 0 : (int)(it - m_groups.begin()) + 1;
    const CMFCBaseTabCtrl* strip = g->GetUnderlyingWindow();
    s.nTabIndex = strip->GetTabFromHwnd(p->GetSafeHwnd());
    s.bTabActive = strip->GetActiveTab() == s.nTabIndex ? 1 : 0;
  }
  s.bAutoHide = placed->m_bAutoHide ? 1 : 0;
  return s;
}

// Rebuilds a saved arrangement in a fixed order: detach, dock, tab, float, show, activate,
// auto-hide. Auto-hide comes late because SetAutoHide needs the pane or group to be in a row.
void CDockingManager::ApplyStates(const std::vector<std::pair<CBasePane*, PaneState>>& states) {
  if (m_bShutdown) return;
  // what can be used: registered panes (no groups), sane values, tab places inside their group
  std::vector<std::pair<CBasePane*, PaneState>> list;
  std::map<int, int> groupSize;
  for (auto [p, s] : states) {
    if (!p || IsGroup(p) || std::find(m_panes.begin(), m_panes.end(), p) == m_panes.end()) continue;
    SanitizePaneState(s);
    if (s.nTabGroup) ++groupSize[s.nTabGroup];
    list.emplace_back(p, s);
  }
  for (auto& [p, s] : list) {
    // With two states in group 1 and tab indexes 0 and 2, the second is out of range and falls
    // back to defaults.
    if (s.nTabGroup && s.nTabIndex >= groupSize[s.nTabGroup]) s = PaneState{s.nID};  // keeps its default
  }
  Batch b(this);
  for (auto& [p, s] : list)
    if (s.bFloating || s.dwAlignment) Detach(p, FALSE);
  // the docked ones by side, row and place; a tab group goes where its first tab says
  std::map<int, std::vector<std::pair<CBasePane*, PaneState>>> groups;
  std::vector<std::pair<CBasePane*, PaneState>> docked;
  for (auto& [p, s] : list) {
    if (s.nTabGroup && !s.bFloating) groups[s.nTabGroup].emplace_back(p, s);
    else if (s.dwAlignment && !s.bFloating) docked.emplace_back(p, s);
  }
  for (auto& [n, members] : groups) {
    std::sort(members.begin(), members.end(), [](auto& a, auto& b) { return a.second.nTabIndex < b.second.nTabIndex; });
    // Only the first tab is docked; AttachToTabs later builds the group in its place and adds the
    // others.
    if (members.front().second.dwAlignment) docked.push_back(members.front());
  }
  // Panes are docked without an explicit place, so this order decides how they line up within a
  // row.
  std::stable_sort(docked.begin(), docked.end(), [](auto& a, auto& b) {
    int sa = SideIndex(a.second.dwAlignment), sb = SideIndex(b.second.dwAlignment);
    if (sa != sb) return sa < sb;
    if (a.second.nRow != b.second.nRow) return a.second.nRow < b.second.nRow;
    return a.second.nRowPos < b.second.nRowPos;
  });
  // Saved row numbers may have gaps. On an empty side, saved rows 0 and 3 become rows 0 and 1, and
  // this map leads later panes of saved row 3 to the right one.
  std::map<std::pair<int, int>, CDockingPanesRow*> rowOf;  // (side, saved row) -> row
  for (auto& [p, s] : docked) {
    if (s.nDockSize > 0) p->SetDockSize(s.nDockSize);
    auto key = std::make_pair(SideIndex(s.dwAlignment), s.nRow);
    auto it = rowOf.find(key);
    if (it != rowOf.end() && IsLiveRow(it->second)) {
      DockInRow(p, s.dwAlignment, GetRowIndex(it->second), -1, FALSE);
    } else if (s.nRow < 0 || s.nRow >= (int)m_rows[key.first].size()) {
      DockInRow(p, s.dwAlignment, -1, -1, TRUE);
    } else {
      // a row left to panes without a saved place: they share it
      DockInRow(p, s.dwAlignment, s.nRow, -1, FALSE);
    }
    rowOf[key] = p->m_pDockRow;
  }
  for (auto& [n, members] : groups) {
    CBasePane* lead = members.front().first;
    for (size_t i = 1; i < members.size(); ++i) AttachToTabs(lead, members[i].first, FALSE);
  }
  for (auto& [p, s] : list)
    if (s.bFloating) FloatPane(p, s.FloatRect(), s.bVisible);
  for (auto& [p, s] : list)
    if (s.bFloating || s.dwAlignment || s.nTabGroup) ShowPane(p, s.bVisible, TRUE, FALSE);
  // Done after the tabs have been added and shown, so that those steps do not override the saved
  // active tab.
  for (auto& [n, members] : groups) {
    for (auto& [p, s] : members) {
      if (!s.bTabActive || !p->m_pTabbedPane) continue;
      CMFCBaseTabCtrl* strip = p->m_pTabbedPane->GetUnderlyingWindow();
      strip->SetActiveTab(strip->GetTabFromHwnd(p->GetSafeHwnd()));
    }
  }
  // A group is hidden as a whole, going by its first member's flag, so its members are skipped in
  // the loop below.
  for (auto& [n, members] : groups)
    if (members.front().second.bAutoHide && members.front().first->m_pTabbedPane)
      SetAutoHide(members.front().first->m_pTabbedPane, TRUE);
  for (auto& [p, s] : list)
    if (s.bAutoHide && !s.nTabGroup) SetAutoHide(p, TRUE);
  m_bPending = TRUE;
}
