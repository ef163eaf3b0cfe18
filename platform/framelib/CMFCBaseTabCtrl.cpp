/*
 * Holds a group of windows as tabs and shows one at a time above a strip at the bottom. Changes to
 * the tabs or to the active index are followed by NotifyOwner, which tells the enclosing tab
 * group, and mostly by RecalcLayout, which makes the windows match. The active index is either -1
 * or the position of a visible tab, and it has to be corrected whenever tabs are hidden or
 * removed. Painting and clicks share GetTabRects, which covers visible tabs only.
 */
#include "framelib/CMFCBaseTabCtrl.h"

#include <algorithm>

#include "framelib/CBasePane.h"
#include "framelib/CTabbedPane.h"
#include "gdi/CDC.h"

IMPLEMENT_DYNAMIC(CMFCBaseTabCtrl, CWnd)

BEGIN_MESSAGE_MAP(CMFCBaseTabCtrl, CWnd)
ON_WM_SIZE()
ON_WM_PAINT()
ON_MESSAGE(WM_PRINTCLIENT, &CMFCBaseTabCtrl::OnPrintClient)
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

namespace {
const char kTabClass[] = "SvyTabStrip";

void RegisterTabClass() {
  static bool done = false;
  if (done) return;
  WNDCLASS wc{};
  wc.lpfnWndProc = DefWindowProc;
  wc.lpszClassName = kTabClass;
  RegisterClass(&wc);
  done = true;
}
}  // namespace

CMFCBaseTabCtrl::CMFCBaseTabCtrl() = default;

CMFCBaseTabCtrl::~CMFCBaseTabCtrl() = default;

BOOL CMFCBaseTabCtrl::Create(CWnd* pParentWnd, const RECT& rect, UINT nID) {
  RegisterTabClass();
  return CWnd::CreateEx(0, kTabClass, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, rect.left,
                        rect.top, rect.right - rect.left, rect.bottom - rect.top,
                        pParentWnd ? pParentWnd->GetSafeHwnd() : nullptr, (HMENU)(UINT_PTR)nID, nullptr);
}

void CMFCBaseTabCtrl::AddTab(CWnd* pTabWnd, LPCTSTR, BOOL bVisible, BOOL bSetActive) {
  // A window is added once, recognised by its handle. The label argument is unused, because the
  // text is read from the window itself whenever it is needed.
  if (!pTabWnd || GetTabFromHwnd(pTabWnd->GetSafeHwnd()) >= 0) return;
  pTabWnd->SetParent(this);
  m_tabs.push_back(Tab{pTabWnd, bVisible});
  // A hidden tab never becomes active on being added, even when that was asked for.
  if (bVisible && (bSetActive || m_iActiveTab < 0)) m_iActiveTab = (int)m_tabs.size() - 1;
  RecalcLayout();
  NotifyOwner();
}

BOOL CMFCBaseTabCtrl::RemoveTab(int iTab) {
  if (iTab < 0 || iTab >= GetTabsNum()) return FALSE;
  BOOL wasActive = iTab == m_iActiveTab;
  // Hiding the tab first lets ShowTab choose the successor while the old positions still hold.
  // Layout is put off until the entry is gone, but the owner is notified at this point as well as
  // at the end.
  if (wasActive) ShowTab(iTab, FALSE, FALSE, FALSE);
  m_tabs.erase(m_tabs.begin() + iTab);
  // Positions after the removed tab move down by one. Removing active tab 1 of three visible tabs
  // first makes 2 active, and this turns it into 1, the same window.
  if (m_iActiveTab > iTab) --m_iActiveTab;
  RecalcLayout();
  NotifyOwner();
  return TRUE;
}

int CMFCBaseTabCtrl::GetVisibleTabsNum() const {
  return (int)std::count_if(m_tabs.begin(), m_tabs.end(), [](const Tab& t) { return t.bVisible; });
}

CWnd* CMFCBaseTabCtrl::GetActiveWnd() const { return GetTabWnd(m_iActiveTab); }

BOOL CMFCBaseTabCtrl::SetActiveTab(int iTab) {
  // The check also covers the range, so a bad index ends here.
  if (!IsTabVisible(iTab)) return FALSE;
  m_iActiveTab = iTab;
  RecalcLayout();
  NotifyOwner();
  return TRUE;
}

CWnd* CMFCBaseTabCtrl::GetTabWnd(int iTab) const {
  // Index -1 gives null, which is what lets GetActiveWnd work without an active tab.
  return iTab >= 0 && iTab < GetTabsNum() ? m_tabs[iTab].pWnd : nullptr;
}

int CMFCBaseTabCtrl::GetTabFromHwnd(HWND hWnd) const {
  for (size_t i = 0; i < m_tabs.size(); ++i)
    if (m_tabs[i].pWnd->GetSafeHwnd() == hWnd) return (int)i;
  return -1;
}

BOOL CMFCBaseTabCtrl::GetTabLabel(int iTab, CString& strLabel) const {
  CWnd* w = GetTabWnd(iTab);
  if (!w) return FALSE;
  w->GetWindowText(strLabel);
  return TRUE;
}

BOOL CMFCBaseTabCtrl::IsTabVisible(int iTab) const { return iTab >= 0 && iTab < GetTabsNum() && m_tabs[iTab].bVisible; }

BOOL CMFCBaseTabCtrl::ShowTab(int iTab, BOOL bShow, BOOL bRecalcLayout, BOOL bActivate) {
  if (iTab < 0 || iTab >= GetTabsNum()) return FALSE;
  m_tabs[iTab].bVisible = bShow ? TRUE : FALSE;
  if (bShow && (bActivate || m_iActiveTab < 0)) m_iActiveTab = iTab;
  if (!bShow && iTab == m_iActiveTab) {
    m_iActiveTab = -1;
    // Later tabs are tried first, then earlier ones from nearest to farthest. With tabs 0 to 3, of
    // which 3 is hidden, hiding active tab 2 finds nothing after it and settles on 1. If no tab is
    // visible the index stays -1.
    for (int i = iTab + 1; i < GetTabsNum() && m_iActiveTab < 0; ++i)
      if (m_tabs[i].bVisible) m_iActiveTab = i;
    for (int i = iTab - 1; i >= 0 && m_iActiveTab < 0; --i)
      if (m_tabs[i].bVisible) m_iActiveTab = i;
  }
  if (bRecalcLayout) RecalcLayout();
  NotifyOwner();
  return TRUE;
}

std::vector<CRect> CMFCBaseTabCtrl::GetTabRects() const {
  std::vector<CRect> out;
  if (!GetSafeHwnd()) return out;
  CRect rc;
  GetClientRect(&rc);
  int n = GetVisibleTabsNum();
  // Without visible tabs there is nothing to lay out, and the division below would be by zero.
  if (!n) return out;
  // Tabs share the width equally up to 120 each: three tabs in 300 get 100 apiece, while in 500
  // they stay at 120.
  int w = std::min(120, (int)rc.Width() / n);
  int x = 0;
  for (const Tab& t : m_tabs) {
    if (!t.bVisible) continue;
    out.emplace_back(x, rc.bottom - AFX_TAB_STRIP_HEIGHT, x + w, rc.bottom);
    x += w;
  }
  return out;
}

void CMFCBaseTabCtrl::RecalcLayout() {
  if (!GetSafeHwnd()) return;
  CRect rc;
  GetClientRect(&rc);
  // A control shorter than the strip would give a negative height, so it is held at 0.
  int h = std::max(0, (int)rc.Height() - AFX_TAB_STRIP_HEIGHT);
  for (size_t i = 0; i < m_tabs.size(); ++i) {
    CWnd* w = m_tabs[i].pWnd;
    if (!w->GetSafeHwnd()) continue;
    if ((int)i == m_iActiveTab) {
      w->MoveWindow(0, 0, rc.Width(), h, FALSE);
      // The window is sized before it is shown, so it does not appear at its old place, and
      // showing it this way does not activate it. The style bit is tested because it belongs to
      // the window alone and does not depend on whether its parents are visible.
      if (!(w->GetStyle() & WS_VISIBLE)) w->ShowWindow(SW_SHOWNOACTIVATE);
    } else if (w->GetStyle() & WS_VISIBLE) {
      w->ShowWindow(SW_HIDE);
    }
  }
  Invalidate(FALSE);
}

void CMFCBaseTabCtrl::NotifyOwner() {
  // The group may change tabs while it handles the notification. Such nested changes take effect
  // but are not reported again, which prevents endless recursion.
  if (m_bNotifying) return;
  m_bNotifying = TRUE;
  if (auto* group = dynamic_cast<CTabbedPane*>(GetParent())) group->OnTabsChanged();
  m_bNotifying = FALSE;
}

void CMFCBaseTabCtrl::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  RecalcLayout();
}

void CMFCBaseTabCtrl::DrawTabs(CDC* pDC) {
  CRect rc;
  GetClientRect(&rc);
  pDC->FillSolidRect(rc.left, rc.bottom - AFX_TAB_STRIP_HEIGHT, rc.Width(), AFX_TAB_STRIP_HEIGHT,
                     GetSysColor(COLOR_BTNFACE));
  std::vector<CRect> rects = GetTabRects();
  size_t k = 0;
  pDC->SetBkMode(TRANSPARENT);
  for (size_t i = 0; i < m_tabs.size(); ++i) {
    if (!m_tabs[i].bVisible) continue;
    // The rectangles have no entries for hidden tabs, so k counts visible tabs while i counts all
    // of them.
    CRect t = rects[k++];
    BOOL active = (int)i == m_iActiveTab;
    pDC->FillSolidRect(&t, active ? RGB(255, 255, 255) : RGB(212, 208, 200));
    CPen pen(PS_SOLID, 1, RGB(128, 128, 128));
    CPen* old = pDC->SelectObject(&pen);
    // Only the left, bottom and right edges are drawn, leaving the top open towards the window
    // above. LineTo leaves out its end point, so the last line aims one pixel past the top.
    pDC->MoveTo(t.left, t.top);
    pDC->LineTo(t.left, t.bottom - 1);
    pDC->LineTo(t.right - 1, t.bottom - 1);
    pDC->LineTo(t.right - 1, t.top - 1);
    // The pen is a local object and must be out of the device context before it is destroyed.
    pDC->SelectObject(old);
    CString label;
    m_tabs[i].pWnd->GetWindowText(label);
    CRect text = t;
    text.DeflateRect(4, 0);
    pDC->DrawText(label, &text, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_END_ELLIPSIS);
  }
}

void CMFCBaseTabCtrl::OnPaint() {
  CPaintDC dc(this);
  DrawTabs(&dc);
}

LRESULT CMFCBaseTabCtrl::OnPrintClient(WPARAM wParam, LPARAM) {
  CDC* dc = CDC::FromHandle((HDC)wParam);
  if (dc) DrawTabs(dc);
  return 0;
}

void CMFCBaseTabCtrl::OnLButtonDown(UINT, CPoint point) {
  std::vector<CRect> rects = GetTabRects();
  size_t k = 0;
  for (size_t i = 0; i < m_tabs.size(); ++i) {
    if (!m_tabs[i].bVisible) continue;
    // The counter advances for each visible tab whether or not it is hit, to stay in step with the
    // rectangles.
    if (rects[k++].PtInRect(point)) {
      SetActiveTab((int)i);
      return;
    }
  }
}
