/*
 * Draws a strip of buttons for hidden panes and turns a click into sliding a pane in or out.
 * GetButtons works out the layout afresh on each call, and both painting and hit testing use it,
 * so the two cannot disagree. Two kinds of visibility meet here: the pane's IsVisible decides
 * whether it has a button, and the window's WS_VISIBLE style tells whether it is slid out. The bar
 * keeps plain pointers and does not delete the panes.
 */
#include "framelib/CMFCAutoHideBar.h"

#include <algorithm>

#include "framelib/CBasePane.h"
#include "framelib/CDockablePane.h"
#include "gdi/CDC.h"

IMPLEMENT_DYNAMIC(CMFCAutoHideBar, CWnd)

BEGIN_MESSAGE_MAP(CMFCAutoHideBar, CWnd)
ON_WM_PAINT()
ON_MESSAGE(WM_PRINTCLIENT, &CMFCAutoHideBar::OnPrintClient)
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

namespace {
const char kAutoHideClass[] = "SvyAutoHideBar";
const int kButtonLength = 90;

void RegisterAutoHideClass() {
  static bool done = false;
  if (done) return;
  WNDCLASS wc{};
  wc.lpfnWndProc = DefWindowProc;
  wc.lpszClassName = kAutoHideClass;
  RegisterClass(&wc);
  done = true;
}
}  // namespace

CMFCAutoHideBar::CMFCAutoHideBar() = default;

CMFCAutoHideBar::~CMFCAutoHideBar() = default;

BOOL CMFCAutoHideBar::Create(CWnd* pFrame, DWORD dwAlignment) {
  RegisterAutoHideClass();
  m_dwAlignment = dwAlignment;
  // The bar starts hidden and with no size; whoever creates it has to place and show it.
  return CWnd::CreateEx(0, kAutoHideClass, "", WS_CHILD | WS_CLIPSIBLINGS, 0, 0, 0, 0,
                        pFrame ? pFrame->GetSafeHwnd() : nullptr, nullptr, nullptr);
}

void CMFCAutoHideBar::AddPane(CBasePane* pPane) {
  // A pane is listed once, so adding it again only repaints. It must be removed before it is
  // deleted, since painting and clicks follow the stored pointer.
  if (pPane && std::find(m_panes.begin(), m_panes.end(), pPane) == m_panes.end()) m_panes.push_back(pPane);
  Invalidate(FALSE);
}

void CMFCAutoHideBar::RemovePane(CBasePane* pPane) {
  m_panes.erase(std::remove(m_panes.begin(), m_panes.end(), pPane), m_panes.end());
  Invalidate(FALSE);
}

BOOL CMFCAutoHideBar::HasVisibleButtons() const {
  return std::any_of(m_panes.begin(), m_panes.end(), [](CBasePane* p) { return p->IsVisible(); });
}

// Panes without a button take up no space, so later ones move up. On a horizontal bar the first
// button spans 2 to 92 and the second 94 to 184; on a left or right bar the same numbers run
// downwards.
std::vector<std::pair<CBasePane*, CRect>> CMFCAutoHideBar::GetButtons() const {
  std::vector<std::pair<CBasePane*, CRect>> out;
  BOOL vertical = (m_dwAlignment & (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT)) != 0;
  int at = 2;
  for (CBasePane* p : m_panes) {
    if (!p->IsVisible()) continue;
    CRect r = vertical ? CRect(2, at, AFX_AUTOHIDE_BAR_SIZE - 2, at + kButtonLength)
                       : CRect(at, 2, at + kButtonLength, AFX_AUTOHIDE_BAR_SIZE - 2);
    out.emplace_back(p, r);
    at += kButtonLength + 2;
  }
  return out;
}

void CMFCAutoHideBar::DrawBar(CDC* pDC) {
  CRect rc;
  GetClientRect(&rc);
  pDC->FillSolidRect(&rc, GetSysColor(COLOR_BTNFACE));
  pDC->SetBkMode(TRANSPARENT);
  for (auto& [p, r] : GetButtons()) {
    // White marks a pane that is slid out, grey one that is tucked away.
    pDC->FillSolidRect(&r, (p->GetStyle() & WS_VISIBLE) ? RGB(255, 255, 255) : RGB(230, 230, 230));
    CString text;
    p->GetWindowText(text);
    CRect t = r;
    t.DeflateRect(2, 2);
    pDC->DrawText(text, &t, DT_SINGLELINE | DT_LEFT | DT_TOP);
  }
}

void CMFCAutoHideBar::OnPaint() {
  CPaintDC dc(this);
  DrawBar(&dc);
}

LRESULT CMFCAutoHideBar::OnPrintClient(WPARAM wParam, LPARAM) {
  // The message carries the device context to draw into in wParam, so the bar can be rendered
  // outside a normal paint.
  if (CDC* dc = CDC::FromHandle((HDC)wParam)) DrawBar(dc);
  return 0;
}

void CMFCAutoHideBar::OnLButtonDown(UINT, CPoint point) {
  for (auto& [p, r] : GetButtons()) {
    if (!r.PtInRect(point)) continue;
    // A hidden pane is slid out and a shown one is slid back. Panes of other types have a button
    // but do not react.
    if (auto* d = dynamic_cast<CDockablePane*>(p)) d->Slide(!(p->GetStyle() & WS_VISIBLE));
    return;
  }
}
