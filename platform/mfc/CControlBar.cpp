/*
 * Gives bars along a window's sides their layout, command updates and message forwarding.
 * OnSizeParent cuts the bar's strip off the rectangle still free, so bars handled earlier lie
 * further out. Mouse moves seen in PreTranslateMessage go through SetStatusText, which tells the
 * owner and starts a timer; OnTimer then notices when the mouse has gone. WindowProc offers
 * commands and notifications to the bar first, then to its owner.
 */
#include "mfc/CControlBar.h"

#include <algorithm>
#include <cstring>

#include "mfc/CCmdUI.h"
#include "win32/CommCtrl.h"

IMPLEMENT_DYNAMIC(CControlBar, CWnd)

BEGIN_MESSAGE_MAP(CControlBar, CWnd)
ON_MESSAGE(WM_IDLEUPDATECMDUI, &CControlBar::OnIdleUpdateCmdUI)
ON_MESSAGE(WM_SIZEPARENT, &CControlBar::OnSizeParent)
ON_WM_TIMER()
END_MESSAGE_MAP()

namespace {
constexpr UINT_PTR kFlyByTimer = 0xE000;
constexpr UINT kFlyByCheck = 200;  // how often the bar looks whether the mouse has left it
}  // namespace

BOOL CControlBar::CreateBar(LPCTSTR lpszClass, DWORD dwCtrlStyle, DWORD dwStyle, CWnd* pParentWnd, UINT nID) {
  m_dwStyle = dwStyle & CBRS_ALL;
  if (m_dwStyle & CBRS_TOOLTIPS) EnableToolTips(TRUE);
  // The bar's bits are removed before dwCtrlStyle is added, because control styles may use the
  // same low bits and must survive.
  DWORD windowStyle = (dwStyle & ~CBRS_ALL) | dwCtrlStyle;
  // The empty rectangle is enough here, as OnSizeParent sets the real place.
  return CWnd::Create(lpszClass, nullptr, windowStyle, CRect(0, 0, 0, 0), pParentWnd, nID);
}

void CControlBar::SetBarStyle(DWORD dwStyle) {
  m_dwStyle = dwStyle & CBRS_ALL;
  EnableToolTips((m_dwStyle & CBRS_TOOLTIPS) != 0);
}

int CControlBar::GetCount() const { return 0; }

CSize CControlBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
  CSize size(0, 0);
  if (bStretch) {
    // Only a length is given, (32767, 0) for a horizontal bar. With no thickness the bar takes no
    // space, so a derived bar overrides this to get a strip.
    if (bHorz) size.cx = 32767;
    else size.cy = 32767;
  }
  return size;
}

CSize CControlBar::CalcDynamicLayout(int, DWORD nMode) {
  // The length is ignored; only the stretch and orientation bits of the mode count.
  return CalcFixedLayout((nMode & LM_STRETCH) != 0, (nMode & LM_HORZ) != 0);
}

CCmdTarget* CControlBar::UpdateTarget() const { return GetOwner(); }

LRESULT CControlBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM) {
  // hidden bars are not updated
  if (!(GetStyle() & WS_VISIBLE)) return 0;
  if (CCmdTarget* target = UpdateTarget()) OnUpdateCmdUI(reinterpret_cast<CFrameWnd*>(target), (BOOL)wParam);
  return 0;
}

LRESULT CControlBar::OnSizeParent(WPARAM, LPARAM lParam) {
  auto* layout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
  // A hidden bar leaves the free rectangle untouched, so its space goes to the others.
  if (!layout || !(GetStyle() & WS_VISIBLE)) return 0;
  RECT& r = layout->rect;
  bool horz = (m_dwStyle & CBRS_ORIENT_HORZ) != 0;
  CSize size = CalcFixedLayout(layout->bStretch, horz);
  RECT strip = r;
  if (m_dwStyle & CBRS_ALIGN_TOP) {
    // With r.top 0 and size.cy 28 the strip is 0 to 28 and the free area starts at 28. If only 20
    // are left the strip is cut to 20, so the free rectangle never turns inside out.
    strip.bottom = std::min<LONG>(r.top + size.cy, r.bottom);
    r.top = strip.bottom;
    layout->sizeTotal.cy += strip.bottom - strip.top;
  } else if (m_dwStyle & CBRS_ALIGN_BOTTOM) {
    strip.top = std::max<LONG>(r.bottom - size.cy, r.top);
    r.bottom = strip.top;
    layout->sizeTotal.cy += strip.bottom - strip.top;
  } else if (m_dwStyle & CBRS_ALIGN_LEFT) {
    strip.right = std::min<LONG>(r.left + size.cx, r.right);
    r.left = strip.right;
    layout->sizeTotal.cx += strip.right - strip.left;
  } else if (m_dwStyle & CBRS_ALIGN_RIGHT) {
    strip.left = std::max<LONG>(r.right - size.cx, r.left);
    r.right = strip.left;
    layout->sizeTotal.cx += strip.right - strip.left;
  } else {
    // A bar without an alignment takes no part in the layout.
    return 0;
  }
  // Shortens only the window: the full strip has already been taken off the free rectangle.
  if (!layout->bStretch) {
    // a bar that does not stretch keeps its own length
    if (horz) strip.right = std::min<LONG>(strip.left + size.cx, strip.right);
    else strip.bottom = std::min<LONG>(strip.top + size.cy, strip.bottom);
  }
  // A query has updated the rectangle and totals by now, just as a real layout would.
  if (layout->hDWP) MoveWindow(strip.left, strip.top, strip.right - strip.left, strip.bottom - strip.top, FALSE);
  return 0;
}

void CControlBar::SetStatusText(INT_PTR nHit) {
  // Mouse moves over the same tool end here, so the owner hears only of changes.
  if (nHit == m_nFlyByHit) return;
  m_nFlyByHit = nHit;
  CWnd* owner = GetOwner();
  if (!owner) return;
  if (nHit >= 0) {
    owner->SendMessage(WM_SETMESSAGESTRING, (WPARAM)nHit);
    // The timer is needed because the bar gets no mouse moves once the mouse is outside it.
    // Setting the same id again replaces the running timer.
    CWnd::SetTimer(kFlyByTimer, kFlyByCheck, nullptr);
  } else {
    owner->SendMessage(WM_POPMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
    CWnd::KillTimer(kFlyByTimer);
  }
}

void CControlBar::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent != kFlyByTimer) return CWnd::OnTimer(nIDEvent);
  // the mouse has left the bar: the owner's status line goes back to its idle text
  POINT at;
  ::GetCursorPos(&at);
  RECT r;
  ::GetWindowRect(m_hWnd, &r);
  // Right and bottom edges lie outside the rectangle. Passing -1 also stops the timer.
  if (at.x < r.left || at.x >= r.right || at.y < r.top || at.y >= r.bottom) SetStatusText(-1);
}

BOOL CControlBar::PreTranslateMessage(MSG* pMsg) {
  if (CWnd::PreTranslateMessage(pMsg)) return TRUE;
  if ((m_dwStyle & CBRS_FLYBY) && pMsg->message == WM_MOUSEMOVE && pMsg->hwnd == m_hWnd) {
    // MSG::pt is in screen coordinates, while the hit test works in the bar's own. The message is
    // only watched: FALSE below lets it go on to the window.
    POINT pt = pMsg->pt;
    ::ScreenToClient(m_hWnd, &pt);
    SetStatusText(OnToolHitTest(CPoint(pt), nullptr));
  }
  return FALSE;
}

LRESULT CControlBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NOTIFY:
    case WM_COMMAND:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_DELETEITEM: {
      LRESULT result = 0;
      // The bar's own message map comes first; a message handled there never reaches the owner.
      if (OnWndMsg(message, wParam, lParam, &result)) return result;
      // what the bar does not handle goes to its owner
      CWnd* owner = GetOwner();
      result = owner ? owner->SendMessage(message, wParam, lParam) : 0;
      auto* nm = (NMHDR*)lParam;
      if (message == WM_NOTIFY && nm && nm->code == TTN_NEEDTEXTA) {
        auto* di = (NMTTDISPINFO*)nm;
        // Runs after the owner has had its chance. A pointer to text outside szText counts as an
        // answer, even if that text is empty.
        bool empty = !di->lpszText || (di->lpszText == di->szText && !di->szText[0]);
        // With TTF_IDISHWND idFrom is a window handle, not a command id, so no string can be
        // looked up by it.
        if (empty && !(di->uFlags & TTF_IDISHWND) && nm->idFrom) {
          // nobody answered: the tip part of the command's string ("status\ntip")
          CString s;
          if (s.LoadString((UINT)nm->idFrom)) {
            // "Open a file\nOpen" gives the tip "Open"; a string without a newline is used whole.
            int nl = s.Find('\n');
            CString tip = nl >= 0 ? s.Mid(nl + 1) : s;
            // One byte is kept for the terminator, so a longer tip is cut to fit szText.
            size_t k = std::min<size_t>((size_t)tip.GetLength(), sizeof di->szText - 1);
            std::memcpy(di->szText, (LPCTSTR)tip, k);
            di->szText[k] = '\0';
            di->lpszText = di->szText;
          }
        }
      }
      return result;
    }
  }
  return CWnd::WindowProc(message, wParam, lParam);
}
