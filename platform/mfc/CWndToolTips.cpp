// The tool tips of windows that enable them: one tip per thread, whose single tool
// follows the mouse from control to control, as the class library does.
#include "mfc/CToolTipCtrl.h"
#include "mfc/CWnd.h"

namespace {

// The thread's tip deletes itself with its window (which goes with its owner).
class CThreadToolTip : public CToolTipCtrl {
 public:
  void PostNcDestroy() override;
};

struct ToolTipThreadState {
  CThreadToolTip* tip = nullptr;
  HWND lastHit = nullptr;  // the window whose tool the tip holds
  INT_PTR lastId = -1;
  TOOLINFO lastInfo{};
};
ToolTipThreadState& TS() {
  thread_local ToolTipThreadState s;
  return s;
}

void CThreadToolTip::PostNcDestroy() {
  if (TS().tip == this) {
    TS().tip = nullptr;
    TS().lastHit = nullptr;
    TS().lastId = -1;
  }
  delete this;
}

bool HasToolTips(HWND h) {
  CWnd* w = CWnd::FromHandlePermanent(h);
  return w && (w->m_nFlags & WF_TOOLTIPS);
}

bool NoButtonDown() {
  return GetKeyState(VK_LBUTTON) >= 0 && GetKeyState(VK_RBUTTON) >= 0 && GetKeyState(VK_MBUTTON) >= 0;
}

}  // namespace

BOOL CWnd::EnableToolTips(BOOL bEnable) {
  BOOL old = (m_nFlags & WF_TOOLTIPS) != 0;
  if (bEnable) {
    m_nFlags |= WF_TOOLTIPS;
    return old;
  }
  m_nFlags &= ~WF_TOOLTIPS;
  ToolTipThreadState& s = TS();
  if (s.tip && s.tip->m_hWnd && s.lastHit == m_hWnd) {
    s.tip->SendMessage(TTM_ACTIVATE, FALSE);
    s.tip->SendMessage(TTM_DELTOOLA, 0, (LPARAM)&s.lastInfo);
    s.lastHit = nullptr;
    s.lastId = -1;
  }
  return old;
}

INT_PTR CWnd::OnToolHitTest(CPoint point, TOOLINFO* pTI) const {
  // the visible child under the point, enabled or not
  POINT s = point;
  ::ClientToScreen(m_hWnd, &s);
  for (HWND c = ::GetWindow(m_hWnd, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) {
    RECT r;
    if ((WORD)::GetDlgCtrlID(c) == 0xFFFF || !::IsWindowVisible(c) || !::GetWindowRect(c, &r)) continue;
    if (s.x < r.left || s.x >= r.right || s.y < r.top || s.y >= r.bottom) continue;
    if (pTI && pTI->cbSize >= TTTOOLINFOA_V1_SIZE) {
      pTI->hwnd = m_hWnd;
      pTI->uId = (UINT_PTR)c;
      pTI->uFlags |= TTF_IDISHWND;
      pTI->lpszText = LPSTR_TEXTCALLBACK;
      if (!(::SendMessage(c, WM_GETDLGCODE, 0, 0) & DLGC_BUTTON)) pTI->uFlags |= TTF_NOTBUTTON | TTF_CENTERTIP;
    }
    return ::GetDlgCtrlID(c);
  }
  return -1;
}

void CWnd::CancelToolTips(BOOL) {
  ToolTipThreadState& s = TS();
  if (s.tip && s.tip->m_hWnd) s.tip->SendMessage(TTM_ACTIVATE, FALSE);
}

void CWnd::FilterToolTipMessage(MSG* pMsg) {
  UINT message = pMsg->message;
  if (!m_hWnd || !pMsg->hwnd) return;
  // only the nearest window with tool tips at or above the message's window handles it
  HWND owner = pMsg->hwnd;
  while (owner && !HasToolTips(owner)) owner = ::GetParent(owner);
  if (owner != m_hWnd) return;
  ToolTipThreadState& s = TS();
  bool move = message == WM_MOUSEMOVE || message == WM_NCMOUSEMOVE || message == WM_LBUTTONUP ||
              message == WM_RBUTTONUP || message == WM_MBUTTONUP;
  if (!move || !NoButtonDown()) {
    bool keys = message >= WM_KEYFIRST && message <= WM_KEYLAST;
    if (keys || message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK || message == WM_RBUTTONDOWN ||
        message == WM_RBUTTONDBLCLK || message == WM_MBUTTONDOWN || message == WM_MBUTTONDBLCLK)
      CancelToolTips(keys);
    return;
  }
  if (!s.tip) {
    auto* tip = new CThreadToolTip;
    // owned by the top-level window, so that it goes with it
    CWnd* top = GetTopLevelParent();
    if (!tip->Create(top ? top : this, TTS_ALWAYSTIP)) {
      delete tip;
      return;
    }
    s.tip = tip;
  }
  POINT pt = pMsg->pt;
  ::ScreenToClient(m_hWnd, &pt);
  TOOLINFO hit{};
  hit.cbSize = sizeof(TOOLINFO);
  INT_PTR id = OnToolHitTest(CPoint(pt), &hit);
  if (s.lastHit != m_hWnd || id != s.lastId) {
    TOOLINFO old = s.lastInfo;
    bool hadOld = s.lastHit != nullptr;
    if (id != -1) {
      TOOLINFO ti = hit;
      ti.uFlags &= ~(TTF_NOTBUTTON | TTF_ALWAYSTIP);
      s.tip->SendMessage(TTM_ADDTOOLA, 0, (LPARAM)&ti);
      HWND active = ::GetActiveWindow();
      if ((hit.uFlags & TTF_ALWAYSTIP) || !active || ::GetAncestor(m_hWnd, GA_ROOT) == ::GetAncestor(active, GA_ROOT))
        s.tip->SendMessage(TTM_ACTIVATE, TRUE);
    } else {
      s.tip->SendMessage(TTM_ACTIVATE, FALSE);
    }
    // the message goes to the tip before the old tool is taken away
    s.tip->SendMessage(TTM_RELAYEVENT, 0, (LPARAM)pMsg);
    if (hadOld && s.tip && s.tip->m_hWnd) s.tip->SendMessage(TTM_DELTOOLA, 0, (LPARAM)&old);
    s.lastHit = id != -1 ? m_hWnd : nullptr;
    s.lastId = id;
    s.lastInfo = hit;
  } else if (id != -1) {
    s.tip->SendMessage(TTM_RELAYEVENT, 0, (LPARAM)pMsg);
  }
}
