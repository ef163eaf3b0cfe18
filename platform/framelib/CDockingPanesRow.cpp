/*
 * Keeps an ordered list of pane pointers, which it does not own, and turns the row's rectangle
 * into a window position for each shown pane. Adding and removing keep the pane's back pointer in
 * step with the list. Arranging reads the stored rectangle, so that has to be set first. A
 * separate map remembers pane rectangles so that panes can be moved back to them later.
 */
#include "framelib/CDockingPanesRow.h"

#include <algorithm>

#include "framelib/CBasePane.h"

CDockingPanesRow::CDockingPanesRow(CDockingManager* pManager, DWORD dwAlignment)
    : m_pManager(pManager), m_dwAlignment(dwAlignment) {}

CDockingPanesRow::~CDockingPanesRow() {
  // A pane that already points to another row keeps that pointer.
  for (CBasePane* p : m_panes)
    if (p->m_pDockRow == this) p->m_pDockRow = nullptr;
}

BOOL CDockingPanesRow::IsHorizontal() const { return (m_dwAlignment & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)) != 0; }

int CDockingPanesRow::IndexOf(const CBasePane* pPane) const {
  auto it = std::find(m_panes.begin(), m_panes.end(), pPane);
  return it == m_panes.end() ? -1 : (int)(it - m_panes.begin());
}

void CDockingPanesRow::AddPane(CBasePane* pPane, int nPos) {
  // A pane already in the row stays where it is, whatever nPos says; to move it, remove it first.
  if (!pPane || IndexOf(pPane) >= 0) return;
  if (nPos < 0 || nPos > GetPaneCount()) nPos = GetPaneCount();
  m_panes.insert(m_panes.begin() + nPos, pPane);
  pPane->m_pDockRow = this;
  pPane->m_dwAlignment = m_dwAlignment;
}

void CDockingPanesRow::RemovePane(CBasePane* pPane) {
  int i = IndexOf(pPane);
  if (i < 0) return;
  m_panes.erase(m_panes.begin() + i);
  // The remembered rectangle goes with the pane, so adding it again starts without an old place.
  m_virtual.erase(pPane);
  if (pPane->m_pDockRow == this) pPane->m_pDockRow = nullptr;
}

void CDockingPanesRow::ReplacePane(CBasePane* pOld, CBasePane* pNew) {
  // The index is taken before the removal, so the new pane lands exactly in the old one's place.
  int i = IndexOf(pOld);
  if (i < 0 || !pNew) return;
  RemovePane(pOld);
  AddPane(pNew, i);
}

namespace {
// Tests the pane's own style bit, so panes count as shown even while their frame is still hidden.
BOOL Shown(const CBasePane* p) { return p->GetSafeHwnd() && (p->GetStyle() & WS_VISIBLE); }
}  // namespace

BOOL CDockingPanesRow::IsVisible() const { return std::any_of(m_panes.begin(), m_panes.end(), Shown); }

int CDockingPanesRow::GetRowHeight() const {
  int h = 0;
  for (CBasePane* p : m_panes)
    if (Shown(p)) h = std::max(h, p->GetDockSize());
  return h;
}

void CDockingPanesRow::ArrangePanes(int nMargin, int nSpacing) {
  BOOL horz = IsHorizontal();
  int length = horz ? m_rect.Width() : m_rect.Height();
  int fixed = 0, stretched = 0, shown = 0;
  for (CBasePane* p : m_panes) {
    if (!Shown(p)) continue;
    ++shown;
    if (p->IsStretchedInRow()) ++stretched;
    else fixed += std::max(p->GetRowLength(), 1);
  }
  if (!shown) return;
  // A length of 501 with margin 2, spacing 4 and three panes, one fixed at 100, leaves 501 - 4 - 8
  // - 100 = 389; the two stretched panes get 194 and 195.
  int free = std::max(0, length - 2 * nMargin - nSpacing * (shown - 1) - fixed);
  int at = nMargin, k = 0;
  for (CBasePane* p : m_panes) {
    if (!Shown(p)) continue;
    int len = std::max(p->GetRowLength(), 1);
    if (p->IsStretchedInRow()) {
      // the last stretched pane takes what rounding left over
      len = ++k == stretched ? free - (free / stretched) * (stretched - 1) : free / stretched;
    }
    CRect r = horz ? CRect(m_rect.left + at, m_rect.top, m_rect.left + at + len, m_rect.bottom)
                   : CRect(m_rect.left, m_rect.top + at, m_rect.right, m_rect.top + at + len);
    p->MoveWindow(r.left, r.top, r.Width(), r.Height(), FALSE);
    at += len + nSpacing;
  }
  (void)m_pManager;
}

void CDockingPanesRow::FixupVirtualRects(bool bMoveBackToVirtualRect, CBasePane* pBarToExclude) {
  for (CBasePane* p : m_panes) {
    if (p == pBarToExclude || !p->GetSafeHwnd()) continue;
    CWnd* parent = p->GetParent();
    CRect r;
    p->GetWindowRect(&r);
    // MoveWindow takes a child's position in its parent's client coordinates, so the screen
    // rectangle is converted before it is kept.
    if (parent) parent->ScreenToClient(&r);
    auto it = m_virtual.find(p);
    if (bMoveBackToVirtualRect && it != m_virtual.end()) {
      p->MoveWindow(it->second.left, it->second.top, it->second.Width(), it->second.Height(), FALSE);
      continue;
    }
    // Also reached when moving back, for a pane with no remembered place: where it lies now
    // becomes that place.
    m_virtual[p] = r;
  }
}

BOOL CDockingPanesRow::GetVirtualRect(const CBasePane* pPane, CRect& rect) const {
  auto it = m_virtual.find(pPane);
  if (it == m_virtual.end()) return FALSE;
  rect = it->second;
  return TRUE;
}
