/*
 * Binds window handles to CWnd objects and carries window messages to their handlers. AfxWndProc
 * finds the object in the thread's permanent map, AfxCallWndProc records the message, and
 * WindowProc tries OnWndMsg before the procedure the window had earlier. Control notifications are
 * offered to the child control first and then routed through OnCmdMsg. Creation arms a hook that
 * attaches the object to the new window; OnNcDestroy undoes the tie and ends with PostNcDestroy,
 * after which the object may be gone. The rest wraps window calls, lays out bars and runs modal
 * loops.
 */
#include "mfc/CWnd.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "mfc/CCmdUI.h"
#include "mfc/CMenu.h"
#include "mfc/CWinApp.h"
#include "mfc/CWinThread.h"
#include "win32/CommCtrl.h"
#include "win32/Dialogs.h"
#include "win32/Responder.h"
#include "win32/WindowObject.h"

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

namespace {

// The objects of this thread's windows: the attached ones, and the temporary wrappers
// FromHandle made for windows nobody attached.
struct HandleMaps {
  std::unordered_map<HWND, CWnd*> permanent;
  std::unordered_map<HWND, CWnd*> temporary;
  std::vector<CWnd*> deadTemporary;  // wrappers of windows that are gone, freed when idle
  MSG lastSent{};                    // the message being handled, for Default()
  HWND lockoutNotify = nullptr;      // notifications to this window are ignored (data exchange)
  CWnd* hookPending = nullptr;       // attached to the next window created
  ~HandleMaps() {
    for (auto& [h, w] : temporary) {
      w->m_hWnd = nullptr;
      delete w;
    }
    for (CWnd* w : deadTemporary) delete w;
  }
};
// Each thread has its own maps: a window attached on one thread is not found by
// FromHandlePermanent on another.
HandleMaps& Maps() {
  thread_local HandleMaps m;
  return m;
}

// Clears both maps when a window disappears, so a handle value used again later cannot lead to an
// old object. The wrapper is parked, not deleted, because a caller further up the stack may still
// hold the pointer from FromHandle.
void WindowGone(HWND h) {
  HandleMaps& m = Maps();
  auto t = m.temporary.find(h);
  if (t != m.temporary.end()) {
    t->second->m_hWnd = nullptr;
    m.deadTemporary.push_back(t->second);
    m.temporary.erase(t);
  }
  auto p = m.permanent.find(h);
  if (p != m.permanent.end()) {
    // a window destroyed without its WM_NCDESTROY reaching the object
    p->second->m_hWnd = nullptr;
    m.permanent.erase(p);
  }
}
const bool g_goneListener = [] {
  svy::AddWindowGoneListener(&WindowGone);
  return true;
}();

const char kAfxWndClass[] = "AfxWnd";
// The class starts with DefWindowProc as its procedure; AttachCreated later puts AfxWndProc in
// front and keeps the old one in m_pfnSuper. The static initialiser registers the class once for
// the whole process.
void RegisterAfxClasses() {
  static const bool once = [] {
    WNDCLASS wc{};
    wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = ::DefWindowProc;
    wc.lpszClassName = kAfxWndClass;
    ::RegisterClass(&wc);
    return true;
  }();
  (void)once;
}

// Attach comes first because AfxWndProc looks the object up by handle: with the procedure swapped
// earlier, a message would find no object. AfxWndProc itself is not stored as the old procedure,
// since DefWindowProc would then call back into it without end.
void AttachCreated(CWnd* w, HWND h) {
  w->Attach(h);
  w->PreSubclassWindow();
  WNDPROC old = (WNDPROC)::SetWindowLongPtr(h, GWLP_WNDPROC, (LONG_PTR)&AfxWndProc);
  if (old != &AfxWndProc) w->m_pfnSuper = old;
}

}  // namespace

// These objects hold special insert-after values, not real windows, for the first argument of
// SetWindowPos. They are not entered in the maps, so their destruction touches no window.
const CWnd CWnd::wndTop(HWND_TOP);
const CWnd CWnd::wndBottom(HWND_BOTTOM);
const CWnd CWnd::wndTopMost(HWND_TOPMOST);
const CWnd CWnd::wndNoTopMost(HWND_NOTOPMOST);

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
ON_WM_NCDESTROY()
ON_WM_DRAWITEM()
ON_WM_MEASUREITEM()
ON_WM_CTLCOLOR()
ON_WM_HSCROLL()
ON_WM_VSCROLL()
END_MESSAGE_MAP()

CWnd::CWnd() { (void)g_goneListener; }
CWnd::CWnd(HWND hWnd) : m_hWnd(hWnd) {}

// By now the derived parts are destroyed, so messages sent during the DestroyWindow below reach
// CWnd's own virtual methods, not an override in a derived class. A class that needs its handlers
// at that time must destroy the window before its own destructor ends.
CWnd::~CWnd() {
  if (!m_bInMaps) return;  // never attached: nothing refers to this object
  HandleMaps& m = Maps();
  if (m_hWnd) {
    auto it = m.permanent.find(m_hWnd);
    if (it != m.permanent.end() && it->second == this) {
      // an object that goes while its window lives takes the window with it
      ::DestroyWindow(m_hWnd);
      // OnNcDestroy normally has detached the object already; a handle still set here means it did
      // not run.
      if (m_hWnd) Detach();
    }
  }
  // Otherwise the next window created on the thread would be attached to a deleted object.
  if (m.hookPending == this) m.hookPending = nullptr;
}

CWnd* CWnd::FromHandlePermanent(HWND h) {
  if (!h) return nullptr;
  HandleMaps& m = Maps();
  auto it = m.permanent.find(h);
  return it == m.permanent.end() ? nullptr : it->second;
}

// Prefers the attached object, then an existing wrapper, and makes a new wrapper only for a live
// window. A wrapper lasts until DeleteTempMap runs at idle time, so a caller that can't be sure
// the window has an attached object must not store the result.
CWnd* CWnd::FromHandle(HWND h) {
  if (!h) return nullptr;
  if (CWnd* p = FromHandlePermanent(h)) return p;
  HandleMaps& m = Maps();
  auto it = m.temporary.find(h);
  if (it != m.temporary.end()) return it->second;
  if (!::IsWindow(h)) return nullptr;
  CWnd* w = new CWnd(h);
  m.temporary[h] = w;
  return w;
}

// The maps are moved out before anything is deleted, so a destructor that reaches Maps finds them
// empty and the container being looped over stays unchanged.
void CWnd::DeleteTempMap() {
  HandleMaps& m = Maps();
  auto temp = std::move(m.temporary);
  m.temporary.clear();
  for (auto& [h, w] : temp) {
    w->m_hWnd = nullptr;
    delete w;
  }
  auto dead = std::move(m.deadTemporary);
  m.deadTemporary.clear();
  for (CWnd* w : dead) delete w;
}

// Keeps the tie one to one: it fails for a null handle, for an object that already has a window
// and for a handle that already has an object on this thread.
BOOL CWnd::Attach(HWND h) {
  if (!h || m_hWnd) return FALSE;
  HandleMaps& m = Maps();
  if (m.permanent.count(h)) return FALSE;
  auto t = m.temporary.find(h);
  if (t != m.temporary.end()) {
    // a temporary wrapper gives way to the object that now owns the handle
    t->second->m_hWnd = nullptr;
    m.deadTemporary.push_back(t->second);
    m.temporary.erase(t);
  }
  m.permanent[h] = this;
  m_hWnd = h;
  m_bInMaps = true;
  return TRUE;
}

// Leaves the window alive and its procedure as it was; UnsubclassWindow is the call that also puts
// the former procedure back.
HWND CWnd::Detach() {
  HWND h = m_hWnd;
  if (h) {
    HandleMaps& m = Maps();
    auto it = m.permanent.find(h);
    if (it != m.permanent.end() && it->second == this) m.permanent.erase(it);
  }
  m_hWnd = nullptr;
  return h;
}

// Takes over a window that already exists, such as a dialog's control. The former procedure goes
// into m_pfnSuper, where unhandled messages are sent, so the control keeps its built-in behaviour.
BOOL CWnd::SubclassWindow(HWND h) {
  if (!::IsWindow(h) || !Attach(h)) return FALSE;
  PreSubclassWindow();
  WNDPROC old = (WNDPROC)::SetWindowLongPtr(h, GWLP_WNDPROC, (LONG_PTR)&AfxWndProc);
  if (old == &AfxWndProc) {
    // another object of the class library already has the window
    Detach();
    return FALSE;
  }
  m_pfnSuper = old;
  return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent) {
  if (!pParent) return FALSE;
  HWND h = ::GetDlgItem(pParent->m_hWnd, (int)nID);
  return h ? SubclassWindow(h) : FALSE;
}

HWND CWnd::UnsubclassWindow() {
  if (!m_hWnd) return nullptr;
  // Must come before Detach, which clears m_hWnd.
  if (m_pfnSuper) ::SetWindowLongPtr(m_hWnd, GWLP_WNDPROC, (LONG_PTR)m_pfnSuper);
  m_pfnSuper = nullptr;
  return Detach();
}

// Arms a one-shot hook for the next window created. The callback empties hookPending before
// attaching, so child windows created while the first is still being set up are not attached to
// the same object. Setting m_bInMaps makes the destructor check hookPending if the object dies
// early.
void AfxHookWindowCreate(CWnd* pWnd) {
  HandleMaps& m = Maps();
  m.hookPending = pWnd;
  pWnd->m_bInMaps = true;
  svy::SetCreateHook([](HWND h) {
    HandleMaps& mm = Maps();
    CWnd* w = mm.hookPending;
    mm.hookPending = nullptr;
    if (w) AttachCreated(w, h);
  });
}

// TRUE means the hook has fired and found its object. FALSE means no window came, and the hook is
// taken back so that it does not catch an unrelated one.
BOOL AfxUnhookWindowCreate() {
  HandleMaps& m = Maps();
  if (!m.hookPending) return TRUE;
  m.hookPending = nullptr;
  svy::SetCreateHook(nullptr);
  return FALSE;
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs) {
  if (!cs.lpszClass) {
    RegisterAfxClasses();
    cs.lpszClass = kAfxWndClass;
  }
  return TRUE;
}

// The control id travels in the menu slot, which a child window uses for its id. The rectangle is
// turned into position and size: left 10 and right 110 give x 10 and cx 100.
BOOL CWnd::Create(LPCTSTR cls, LPCTSTR name, DWORD style, const RECT& rc, CWnd* parent, UINT nID, void* ctx) {
  return CreateEx(0, cls, name, style | WS_CHILD, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top,
                  parent ? parent->m_hWnd : nullptr, (HMENU)(UINT_PTR)nID, ctx);
}

BOOL CWnd::CreateEx(DWORD ex, LPCTSTR cls, LPCTSTR name, DWORD style, const RECT& rc, CWnd* parent, UINT nID,
                    LPVOID param) {
  return CreateEx(ex, cls, name, style, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top,
                  parent ? parent->m_hWnd : nullptr, (HMENU)(UINT_PTR)nID, param);
}

// When creation fails, PostNcDestroy still runs, so an object that deletes itself there is freed
// on this path too, and the caller must not use it after FALSE. The exception is the first check,
// where the object already has a window and is left as it is.
BOOL CWnd::CreateEx(DWORD ex, LPCTSTR cls, LPCTSTR name, DWORD style, int x, int y, int cx, int cy, HWND parent,
                    HMENU idOrMenu, LPVOID param) {
  if (m_hWnd) return FALSE;
  // The initialiser follows the field order of CREATESTRUCT, which puts cy before cx and y before
  // x. PreCreateWindow may change these fields, so the creation call reads them from cs and not
  // from the parameters.
  CREATESTRUCT cs{param, nullptr, idOrMenu, parent, cy, cx, y, x, (LONG)style, name, cls, ex};
  if (!PreCreateWindow(cs)) {
    PostNcDestroy();
    return FALSE;
  }
  AfxHookWindowCreate(this);
  HWND h = ::CreateWindowEx(cs.dwExStyle, cs.lpszClass, cs.lpszName, (DWORD)cs.style, cs.x, cs.y, cs.cx, cs.cy,
                            cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
  if (!AfxUnhookWindowCreate()) {
    // the window never came: nothing reached OnNcDestroy, so clean up here
    PostNcDestroy();
    return FALSE;
  }
  // The hook has fired, so a null handle here means the window was made and destroyed again during
  // creation, as when OnCreate answers -1. Cleaning up is then OnNcDestroy's work, and the object
  // may be gone, so no member is read.
  return h != nullptr;
}

BOOL CWnd::DestroyWindow() {
  if (!m_hWnd) return FALSE;
  HWND h = m_hWnd;
  // the object may be deleted by its own PostNcDestroy meanwhile: touch nothing of it after
  return ::DestroyWindow(h);
}

// Returns the former window so that a caller can put it back afterwards and exchanges can nest.
HWND svy::SetNotifyLockout(HWND h) {
  HWND old = Maps().lockoutNotify;
  Maps().lockoutNotify = h;
  return old;
}

// ---- the window procedure

LRESULT AfxWndProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  CWnd* w = CWnd::FromHandlePermanent(h);
  if (!w) return ::DefWindowProc(h, msg, wp, lp);
  return AfxCallWndProc(w, h, msg, wp, lp);
}

// Handlers can send further messages, which overwrite lastSent; saving it here gives the outer
// handler its own message back when it calls Default. After WindowProc the object may have deleted
// itself in PostNcDestroy, so w is not used again.
LRESULT AfxCallWndProc(CWnd* w, HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  HandleMaps& m = Maps();
  MSG saved = m.lastSent;
  m.lastSent = MSG{h, msg, wp, lp, 0, {}};
  LRESULT r = w->WindowProc(msg, wp, lp);
  Maps().lastSent = saved;
  return r;
}

const MSG* CWnd::GetCurrentMessage() { return &Maps().lastSent; }

// Replays the message as it arrived: values a handler changed in its own decoded arguments have no
// effect. It makes sense only while a message is being handled.
LRESULT CWnd::Default() {
  const MSG& m = Maps().lastSent;
  return DefWindowProc(m.message, m.wParam, m.lParam);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (!OnWndMsg(message, wParam, lParam, &result)) result = DefWindowProc(message, wParam, lParam);
  return result;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (m_pfnSuper) return ::CallWindowProc(m_pfnSuper, m_hWnd, message, wParam, lParam);
  return ::DefWindowProc(m_hWnd, message, wParam, lParam);
}

// TRUE means the message was handled and *pResult holds the answer; FALSE sends WindowProc on to
// the default. WM_COMMAND and WM_NOTIFY take the command route by control id, the others go
// straight to the message map.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  LRESULT result = 0;
  if (message == WM_COMMAND) {
    if (!OnCommand(wParam, lParam)) return FALSE;
    if (pResult) *pResult = 1;
    return TRUE;
  }
  if (message == WM_NOTIFY) {
    auto* nm = (NMHDR*)lParam;
    if (!nm || !nm->hwndFrom || !OnNotify(wParam, lParam, &result)) return FALSE;
    if (pResult) *pResult = result;
    return TRUE;
  }
  UINT lookFor = message;
  // The separate colour messages share one map entry. The call keeps the original number, so the
  // type of control can still be told from it.
  if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) lookFor = WM_CTLCOLOR;
  const AFX_MSGMAP_ENTRY* e = FindMessageEntry(lookFor);
  if (!e) return FALSE;
  AFX_MSGCALL call;
  call.message = message;
  call.wParam = wParam;
  call.lParam = lParam;
  result = e->pfn(this, call);
  if (pResult) *pResult = result;
  return TRUE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  UINT nID = LOWORD(wParam);
  HWND hCtl = (HWND)lParam;
  int nCode = HIWORD(wParam);
  if (!hCtl) {
    if (nID == 0) return FALSE;
    // a menu command or accelerator runs only while its command is enabled
    CTestCmdUI state;
    state.m_nID = nID;
    // Asks the update handlers first. A disabled command returns TRUE, so it counts as handled and
    // goes no further, even when it came from an accelerator key.
    OnCmdMsg(nID, (int)CN_UPDATE_COMMAND_UI, &state, nullptr);
    if (!state.m_bEnabled) return TRUE;
    // An accelerator has 1 in the high word and a menu item 0; both are looked up as CN_COMMAND.
    nCode = CN_COMMAND;
  } else {
    if (Maps().lockoutNotify == m_hWnd) return TRUE;  // the data exchange is filling the controls
    if (ReflectLastMsg(hCtl)) return TRUE;
    if (nID == 0) return FALSE;
  }
  return OnCmdMsg(nID, nCode, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult) {
  auto* nm = (NMHDR*)lParam;
  HWND hCtl = nm->hwndFrom;
  // The tool tip codes tested next are negative numbers held as unsigned, so TTN_FIRST is the
  // upper bound and TTN_LAST the lower.
  UINT nID = (UINT)nm->idFrom;
  // a tool tip's id is its tool's (a window handle for a window tool): the handlers
  // take the tip's own control id, 0
  if (nm->code <= TTN_FIRST && nm->code >= TTN_LAST) nID = (UINT)::GetDlgCtrlID(hCtl);
  if (Maps().lockoutNotify == m_hWnd) return TRUE;
  if (ReflectLastMsg(hCtl, pResult)) return TRUE;
  AFX_NOTIFY notify{pResult, nm};
  // The code and the message share one int: NM_CLICK, which is -2, gives 0xFFFE in the low half
  // and WM_NOTIFY, 0x4E, goes in the high half, so 0x004EFFFE. A WM_COMMAND code with the same low
  // half stays distinct.
  return OnCmdMsg(nID, (int)MAKELONG(nm->code, WM_NOTIFY), &notify, nullptr);
}

// Works from lastSent, not from arguments, so call it only while the parent is handling the
// message to reflect. A child without an attached object answers FALSE, and the parent carries on
// itself.
BOOL CWnd::ReflectLastMsg(HWND hWndChild, LRESULT* pResult) {
  CWnd* w = FromHandlePermanent(hWndChild);
  return w ? w->SendChildNotifyLastMsg(pResult) : FALSE;
}

BOOL CWnd::SendChildNotifyLastMsg(LRESULT* pResult) {
  const MSG& m = Maps().lastSent;
  return OnChildNotify(m.message, m.wParam, m.lParam, pResult);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  return ReflectChildNotify(message, wParam, lParam, pResult);
}

// Turns a message sent to the parent into one the control's own map can answer, by adding
// WM_REFLECT_BASE. The calls name their class, so overrides of OnWndMsg and OnCmdMsg in derived
// classes are bypassed.
BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  switch (message) {
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_PARENTNOTIFY:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_DELETEITEM: return CWnd::OnWndMsg(WM_REFLECT_BASE + message, wParam, lParam, pResult);
    case WM_COMMAND: {
      int code = HIWORD(wParam);
      if (CCmdTarget::OnCmdMsg(0, (int)MAKELONG(code, WM_REFLECT_BASE + WM_COMMAND), nullptr, nullptr)) {
        if (pResult) *pResult = 1;
        return TRUE;
      }
      return FALSE;
    }
    case WM_NOTIFY: {
      auto* nm = (NMHDR*)lParam;
      AFX_NOTIFY notify{pResult, nm};
      return CCmdTarget::OnCmdMsg(0, (int)MAKELONG(nm->code, WM_REFLECT_BASE + WM_NOTIFY), &notify, nullptr);
    }
  }
  if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
    // the control's own colour; a handler that answers no brush leaves it to the parent
    AFX_CTLCOLOR cc{(HWND)lParam, (HDC)wParam, message - WM_CTLCOLORMSGBOX};
    LRESULT brush = 0;
    // The device context, control and type travel in one structure through lParam. The type is an
    // offset from WM_CTLCOLORMSGBOX: for WM_CTLCOLORSTATIC, 0x138 less 0x132 gives 6.
    if (!CWnd::OnWndMsg(WM_REFLECT_BASE + WM_CTLCOLOR, 0, (LPARAM)&cc, &brush) || !brush) return FALSE;
    if (pResult) *pResult = brush;
    return TRUE;
  }
  return FALSE;
}

BOOL CWnd::PreTranslateMessage(MSG* pMsg) {
  // the mouse moves that show or hide the tool tips of the window that enabled them
  FilterToolTipMessage(pMsg);
  return FALSE;
}

// TRUE means the dialog code has already processed the key or mouse message, so it must not be
// dispatched again.
BOOL CWnd::PreTranslateInput(LPMSG m) {
  if ((m->message < WM_KEYFIRST || m->message > WM_KEYLAST) &&
      (m->message < WM_MOUSEFIRST || m->message > WM_MOUSELAST))
    return FALSE;
  return IsDialogMessage(m);
}

BOOL CWnd::IsDialogMessage(LPMSG m) { return ::IsDialogMessage(m_hWnd, m); }

// Asks the innermost window first, then its parents. The stop window is asked too, since the test
// comes after the call; with a null stop the walk goes to the top. GetParent gives the owner for
// an owned popup, so the walk can pass from a dialog to its owner.
BOOL CWnd::WalkPreTranslateTree(HWND hWndStop, MSG* pMsg) {
  for (HWND h = pMsg->hwnd; h; h = ::GetParent(h)) {
    if (CWnd* w = FromHandlePermanent(h))
      if (w->PreTranslateMessage(pMsg)) return TRUE;
    if (h == hWndStop) break;
  }
  return FALSE;
}

// ---- default handlers

int CWnd::OnCreate(LPCREATESTRUCT) { return (int)Default(); }
// Handlers here that only call Default ignore their decoded arguments: the stored message goes to
// the former procedure unchanged. An override that calls its base class therefore gets the default
// behaviour for the original values.
void CWnd::OnDestroy() { Default(); }
void CWnd::OnClose() { Default(); }
void CWnd::OnPaint() { Default(); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnMove(int, int) { Default(); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnMButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnMButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) { return (BOOL)Default(); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }
BOOL CWnd::OnEraseBkgnd(CDC*) { return (BOOL)Default(); }
HBRUSH CWnd::OnCtlColor(CDC*, CWnd* pWnd, UINT) {
  // a control that answers its own colour (ON_WM_CTLCOLOR_REFLECT) goes first
  LRESULT r = 0;
  if (pWnd && pWnd->SendChildNotifyLastMsg(&r)) return (HBRUSH)r;
  return (HBRUSH)Default();
}
void CWnd::OnContextMenu(CWnd*, CPoint) { Default(); }
CMenu* CWnd::GetMenu() const { return CMenu::FromHandle(::GetMenu(m_hWnd)); }
BOOL CWnd::SetMenu(CMenu* pMenu) { return ::SetMenu(m_hWnd, pMenu ? pMenu->GetSafeHmenu() : nullptr); }
void CWnd::DrawMenuBar() { ::DrawMenuBar(m_hWnd); }
void CWnd::OnInitMenuPopup(CMenu*, UINT, BOOL) { Default(); }
void CWnd::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS*) { Default(); }
void CWnd::OnHScroll(UINT, UINT, CScrollBar* pScrollBar) {
  if (pScrollBar && ReflectLastMsg(((CWnd*)pScrollBar)->m_hWnd)) return;
  Default();
}
void CWnd::OnVScroll(UINT, UINT, CScrollBar* pScrollBar) {
  if (pScrollBar && ReflectLastMsg(((CWnd*)pScrollBar)->m_hWnd)) return;
  Default();
}
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) { return (BOOL)Default(); }
void CWnd::OnGetMinMaxInfo(MINMAXINFO*) { Default(); }
void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT dis) {
  // For a menu item hwndItem holds a menu handle, not a window, so it must not be looked up as a
  // control.
  if (dis && dis->CtlType != ODT_MENU && ReflectLastMsg(dis->hwndItem)) return;
  Default();
}
void CWnd::OnMeasureItem(int nID, LPMEASUREITEMSTRUCT mis) {
  if (mis && mis->CtlType != ODT_MENU) {
    // The measure structure carries no window handle, so the control is found by its id.
    HWND c = ::GetDlgItem(m_hWnd, nID);
    if (c && ReflectLastMsg(c)) return;
  }
  Default();
}
void CWnd::OnSysCommand(UINT, LPARAM) { Default(); }
void CWnd::OnActivate(UINT, CWnd*, BOOL) { Default(); }
void CWnd::OnEnable(BOOL) { Default(); }
void CWnd::OnWindowPosChanging(WINDOWPOS*) { Default(); }
void CWnd::OnWindowPosChanged(WINDOWPOS*) { Default(); }
LRESULT CWnd::OnNcHitTest(CPoint) { return Default(); }
void CWnd::OnNcLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnNcLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnCaptureChanged(CWnd*) { Default(); }
void CWnd::OnEnterSizeMove() { Default(); }
void CWnd::OnExitSizeMove() { Default(); }
void CWnd::OnSysColorChange() { Default(); }
BOOL CWnd::OnHelpInfo(HELPINFO*) { return (BOOL)Default(); }
void CWnd::OnSettingChange(UINT, LPCTSTR) { Default(); }

void CWnd::OnNcDestroy() {
  // the main window of a thread that goes ends the thread's message loop
  if (CWinThread* t = AfxGetThread()) {
    if (t->m_pMainWnd == this) {
      // WM_QUIT is posted only when this thread's object is the application; for another thread
      // the pointer is cleared and no quit message is posted here.
      if (CWinApp* app = AfxGetApp(); app && app == t) ::PostQuitMessage(0);
      t->m_pMainWnd = nullptr;
    }
    if (t->m_pActiveWnd == this) t->m_pActiveWnd = nullptr;
  }
  // Read before Default so that the later test can tell whether the procedure was changed
  // meanwhile; if it was, the newer one is left in place.
  WNDPROC mine = (WNDPROC)::GetWindowLongPtr(m_hWnd, GWLP_WNDPROC);
  Default();
  if (m_hWnd && (WNDPROC)::GetWindowLongPtr(m_hWnd, GWLP_WNDPROC) == mine && m_pfnSuper)
    ::SetWindowLongPtr(m_hWnd, GWLP_WNDPROC, (LONG_PTR)m_pfnSuper);
  Detach();
  // Must stay last: an override may delete the object here.
  PostNcDestroy();
}

// ---- plain wrappers

DWORD CWnd::GetStyle() const { return (DWORD)::GetWindowLong(m_hWnd, GWL_STYLE); }
DWORD CWnd::GetExStyle() const { return (DWORD)::GetWindowLong(m_hWnd, GWL_EXSTYLE); }
// Bits are removed first and added after, so a bit in both masks ends up set: style 2 with remove
// 3 and add 1 becomes 1. Non-zero flags, such as SWP_FRAMECHANGED, go to a SetWindowPos that
// neither moves nor sizes the window. FALSE means the style would not change.
BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT flags) {
  DWORD s = GetStyle(), n = (s & ~remove) | add;
  if (s == n) return FALSE;
  ::SetWindowLong(m_hWnd, GWL_STYLE, (LONG)n);
  if (flags)
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | flags);
  return TRUE;
}
BOOL CWnd::ModifyStyleEx(DWORD remove, DWORD add, UINT flags) {
  DWORD s = GetExStyle(), n = (s & ~remove) | add;
  if (s == n) return FALSE;
  ::SetWindowLong(m_hWnd, GWL_EXSTYLE, (LONG)n);
  if (flags)
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | flags);
  return TRUE;
}
BOOL CWnd::ShowWindow(int cmd) { return ::ShowWindow(m_hWnd, cmd); }
BOOL CWnd::IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
BOOL CWnd::EnableWindow(BOOL b) { return ::EnableWindow(m_hWnd, b); }
BOOL CWnd::IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
BOOL CWnd::IsIconic() const { return ::IsIconic(m_hWnd); }
BOOL CWnd::IsZoomed() const { return ::IsZoomed(m_hWnd); }
BOOL CWnd::IsChild(const CWnd* w) const { return w && ::IsChild(m_hWnd, w->m_hWnd); }
void CWnd::SetWindowText(LPCTSTR s) { ::SetWindowText(m_hWnd, s); }
int CWnd::GetWindowText(LPTSTR buf, int n) const { return ::GetWindowText(m_hWnd, buf, n); }
void CWnd::GetWindowText(CString& s) const {
  int n = ::GetWindowTextLength(m_hWnd);
  // One extra byte for the terminator. The vector starts as zeros, so an empty text yields an
  // empty string.
  std::vector<char> buf(n + 1);
  ::GetWindowText(m_hWnd, buf.data(), n + 1);
  s = buf.data();
}
int CWnd::GetWindowTextLength() const { return ::GetWindowTextLength(m_hWnd); }
int CWnd::GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
int CWnd::SetDlgCtrlID(int nID) { return (int)::SetWindowLongPtr(m_hWnd, GWLP_ID, nID); }

void CWnd::MoveWindow(int x, int y, int cx, int cy, BOOL repaint) { ::MoveWindow(m_hWnd, x, y, cx, cy, repaint); }
void CWnd::MoveWindow(LPCRECT r, BOOL repaint) {
  ::MoveWindow(m_hWnd, r->left, r->top, r->right - r->left, r->bottom - r->top, repaint);
}
// A null window to follow equals HWND_TOP, so the window is raised unless flags contain
// SWP_NOZORDER.
BOOL CWnd::SetWindowPos(const CWnd* after, int x, int y, int cx, int cy, UINT flags) {
  return ::SetWindowPos(m_hWnd, after ? after->m_hWnd : nullptr, x, y, cx, cy, flags);
}
void CWnd::GetWindowRect(LPRECT r) const { ::GetWindowRect(m_hWnd, r); }
void CWnd::GetClientRect(LPRECT r) const { ::GetClientRect(m_hWnd, r); }
void CWnd::ClientToScreen(LPPOINT p) const { ::ClientToScreen(m_hWnd, p); }
void CWnd::ClientToScreen(LPRECT r) const {
  ::ClientToScreen(m_hWnd, (LPPOINT)r);
  ::ClientToScreen(m_hWnd, ((LPPOINT)r) + 1);
}
void CWnd::ScreenToClient(LPPOINT p) const { ::ScreenToClient(m_hWnd, p); }
void CWnd::ScreenToClient(LPRECT r) const {
  ::ScreenToClient(m_hWnd, (LPPOINT)r);
  ::ScreenToClient(m_hWnd, ((LPPOINT)r) + 1);
}
void CWnd::MapWindowPoints(CWnd* to, LPPOINT p, UINT n) const {
  ::MapWindowPoints(m_hWnd, to ? to->m_hWnd : nullptr, p, n);
}
void CWnd::MapWindowPoints(CWnd* to, LPRECT r) const {
  ::MapWindowPoints(m_hWnd, to ? to->m_hWnd : nullptr, (LPPOINT)r, 2);
}

// Lets the child bars take their space and gives the remaining rectangle to one child. With
// reposQuery nothing is moved here: the bars receive a null hDWP, and the result goes to
// lpRectParam.
void CWnd::RepositionBars(UINT nIDFirst, UINT nIDLast, UINT nIDLeftOver, UINT nFlag, LPRECT lpRectParam,
                          LPCRECT lpRectClient, BOOL bStretch) {
  if (!m_hWnd) return;
  AFX_SIZEPARENTPARAMS layout{};
  layout.bStretch = bStretch;
  layout.hDWP = (nFlag & reposQuery) ? nullptr : this;
  if (lpRectClient) layout.rect = *lpRectClient;
  else ::GetClientRect(m_hWnd, &layout.rect);
  // lpRectParam holds margins in this mode: a client area of 0,0,200,100 with margins of 2 on each
  // side becomes 2,2,198,98.
  if ((nFlag & ~reposNoPosLeftOver) == reposExtra && lpRectParam) {
    layout.rect.left += lpRectParam->left;
    layout.rect.top += lpRectParam->top;
    layout.rect.right -= lpRectParam->right;
    layout.rect.bottom -= lpRectParam->bottom;
  }
  HWND leftOver = nullptr;
  // The bars work on the same layout in child order, so what one takes off the rectangle is
  // already gone for the next. Changing the z-order of the children can therefore change the
  // layout.
  for (HWND h = ::GetWindow(m_hWnd, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT)) {
    UINT id = (UINT)::GetDlgCtrlID(h);
    // 0 names no window to fill the rest, as the class library has it
    if (nIDLeftOver != 0 && id == nIDLeftOver) leftOver = h;
    else if (id >= nIDFirst && id <= nIDLast) ::SendMessage(h, WM_SIZEPARENT, 0, (LPARAM)&layout);
  }
  if ((nFlag & ~reposNoPosLeftOver) == reposQuery) {
    if (lpRectParam) {
      if (bStretch) *lpRectParam = layout.rect;
      else *lpRectParam = RECT{0, 0, layout.sizeTotal.cx, layout.sizeTotal.cy};
    }
    return;
  }
  if (leftOver && !(nFlag & reposNoPosLeftOver)) {
    // If the bars took more than the client area has, width and height are held at 0 instead of
    // going negative.
    RECT& r = layout.rect;
    ::MoveWindow(leftOver, r.left, r.top, std::max<LONG>(0, r.right - r.left), std::max<LONG>(0, r.bottom - r.top),
                 FALSE);
  }
}

void CWnd::CenterWindow(CWnd* alternate) {
  CRect rc;
  GetWindowRect(&rc);
  CRect area;
  HWND owner = alternate ? alternate->m_hWnd : ::GetWindow(m_hWnd, GW_OWNER);
  if (GetStyle() & WS_CHILD) {
    ::GetClientRect(::GetParent(m_hWnd), &area);
  } else {
    MONITORINFO mi{sizeof mi, {}, {}, 0};
    ::GetMonitorInfo(::MonitorFromWindow(owner ? owner : m_hWnd, MONITOR_DEFAULTTONEAREST), &mi);
    area = mi.rcWork;
    // over a visible owner that is not minimised; on the work area otherwise
    if (owner && ::IsWindowVisible(owner) && !::IsIconic(owner)) ::GetWindowRect(owner, &area);
  }
  int x = area.left + (area.Width() - rc.Width()) / 2;
  int y = area.top + (area.Height() - rc.Height()) / 2;
  if (!(GetStyle() & WS_CHILD)) {
    MONITORINFO mi{sizeof mi, {}, {}, 0};
    ::GetMonitorInfo(::MonitorFromWindow(owner ? owner : m_hWnd, MONITOR_DEFAULTTONEAREST), &mi);
    CRect work(mi.rcWork);
    // Right and bottom are corrected first, left and top last, so a window larger than the work
    // area keeps its top left corner visible. Centred on a work area from 0 to 800 with width
    // 1000, x goes from -100 to -200 and then to 0.
    if (x + rc.Width() > work.right) x = work.right - rc.Width();
    if (y + rc.Height() > work.bottom) y = work.bottom - rc.Height();
    if (x < work.left) x = work.left;
    if (y < work.top) y = work.top;
  }
  ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

CWnd* CWnd::ChildWindowFromPoint(POINT p) const { return FromHandle(::ChildWindowFromPoint(m_hWnd, p)); }
CWnd* CWnd::WindowFromPoint(POINT p) { return FromHandle(::WindowFromPoint(p)); }

void CWnd::Invalidate(BOOL erase) { ::InvalidateRect(m_hWnd, nullptr, erase); }
void CWnd::InvalidateRect(LPCRECT r, BOOL erase) { ::InvalidateRect(m_hWnd, r, erase); }
void CWnd::ValidateRect(LPCRECT r) { ::ValidateRect(m_hWnd, r); }
void CWnd::UpdateWindow() { ::UpdateWindow(m_hWnd); }
BOOL CWnd::RedrawWindow(LPCRECT r, void*, UINT flags) { return ::RedrawWindow(m_hWnd, r, nullptr, flags); }
void CWnd::SetRedraw(BOOL b) { ::SendMessage(m_hWnd, WM_SETREDRAW, b, 0); }
BOOL CWnd::GetUpdateRect(LPRECT r, BOOL erase) { return ::GetUpdateRect(m_hWnd, r, erase); }

CWnd* CWnd::GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
CWnd* CWnd::SetParent(CWnd* p) { return FromHandle(::SetParent(m_hWnd, p ? p->m_hWnd : nullptr)); }
CWnd* CWnd::GetOwner() const {
  HWND o = ::GetWindow(m_hWnd, GW_OWNER);
  return o ? FromHandle(o) : GetParent();
}
void CWnd::SetOwner(CWnd* o) { ::SetWindowLongPtr(m_hWnd, GWLP_HWNDPARENT, (LONG_PTR)(o ? o->m_hWnd : nullptr)); }
// GetParent also returns the owner of an owned popup, so this climbs past dialogs to the outermost
// window, while GetParentOwner stops at the first window that is not a child.
CWnd* CWnd::GetTopLevelParent() const {
  HWND h = m_hWnd;
  for (HWND p; (p = ::GetParent(h)) != nullptr;) h = p;
  return FromHandle(h);
}
CWnd* CWnd::GetParentOwner() const {
  HWND h = m_hWnd;
  while (h && (::GetWindowLong(h, GWL_STYLE) & WS_CHILD)) h = ::GetParent(h);
  return FromHandle(h);
}
CWnd* CWnd::GetWindow(UINT cmd) const { return FromHandle(::GetWindow(m_hWnd, cmd)); }
CWnd* CWnd::GetNextWindow(UINT flag) const { return FromHandle(::GetWindow(m_hWnd, flag)); }
CWnd* CWnd::GetTopWindow() const { return FromHandle(::GetTopWindow(m_hWnd)); }
CWnd* CWnd::GetDlgItem(int nID) const { return FromHandle(::GetDlgItem(m_hWnd, nID)); }
void CWnd::GetDlgItem(int nID, HWND* ph) const {
  if (ph) *ph = ::GetDlgItem(m_hWnd, nID);
}
CWnd* CWnd::GetNextDlgTabItem(CWnd* c, BOOL prev) const {
  return FromHandle(::GetNextDlgTabItem(m_hWnd, c ? c->m_hWnd : nullptr, prev));
}
CWnd* CWnd::GetNextDlgGroupItem(CWnd* c, BOOL prev) const {
  return FromHandle(::GetNextDlgGroupItem(m_hWnd, c ? c->m_hWnd : nullptr, prev));
}
CWnd* CWnd::GetDesktopWindow() { return FromHandle(::GetDesktopWindow()); }
CWnd* CWnd::FindWindow(LPCTSTR cls, LPCTSTR name) { return FromHandle(::FindWindow(cls, name)); }

// Finds a window that can own a dialog: from h, or the main window if h is null, it climbs out of
// child windows, since a child cannot be an owner. *top gets the end of the whole parent and owner
// chain. Both are null when there is nothing to start from.
HWND CWnd::GetSafeOwner_(HWND h, HWND* top) {
  HWND parent = h;
  if (!parent) {
    CWnd* main = AfxGetMainWnd();
    parent = main ? main->m_hWnd : nullptr;
  }
  while (parent && (::GetWindowLong(parent, GWL_STYLE) & WS_CHILD)) parent = ::GetParent(parent);
  HWND t = parent;
  while (t && ::GetParent(t)) t = ::GetParent(t);
  if (top) *top = t;
  return parent;
}
CWnd* CWnd::GetSafeOwner(CWnd* parent, HWND* top) {
  return FromHandle(GetSafeOwner_(parent ? parent->m_hWnd : nullptr, top));
}

void CWnd::SetDlgItemText(int nID, LPCTSTR s) { ::SetDlgItemText(m_hWnd, nID, s); }
int CWnd::GetDlgItemText(int nID, LPTSTR s, int n) const { return (int)::GetDlgItemText(m_hWnd, nID, s, n); }
int CWnd::GetDlgItemText(int nID, CString& s) const {
  // Emptied first, so a missing control leaves no old text behind and the result is 0.
  s.Empty();
  HWND c = ::GetDlgItem(m_hWnd, nID);
  if (!c) return 0;
  CWnd::FromHandle(c)->GetWindowText(s);
  return s.GetLength();
}
void CWnd::SetDlgItemInt(int nID, UINT v, BOOL sgn) { ::SetDlgItemInt(m_hWnd, nID, v, sgn); }
UINT CWnd::GetDlgItemInt(int nID, BOOL* ok, BOOL sgn) const { return ::GetDlgItemInt(m_hWnd, nID, ok, sgn); }
void CWnd::CheckDlgButton(int nID, UINT check) { ::CheckDlgButton(m_hWnd, nID, check); }
UINT CWnd::IsDlgButtonChecked(int nID) const { return ::IsDlgButtonChecked(m_hWnd, nID); }
void CWnd::CheckRadioButton(int first, int last, int check) { ::CheckRadioButton(m_hWnd, first, last, check); }
int CWnd::GetCheckedRadioButton(int first, int last) {
  for (int id = first; id <= last; ++id)
    if (::IsDlgButtonChecked(m_hWnd, id) == BST_CHECKED) return id;
  return 0;
}
LRESULT CWnd::SendDlgItemMessage(int nID, UINT msg, WPARAM wp, LPARAM lp) {
  return ::SendDlgItemMessage(m_hWnd, nID, msg, wp, lp);
}

CWnd* CWnd::SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
CWnd* CWnd::GetFocus() { return FromHandle(::GetFocus()); }
CWnd* CWnd::SetCapture() { return FromHandle(::SetCapture(m_hWnd)); }
CWnd* CWnd::GetCapture() { return FromHandle(::GetCapture()); }
CWnd* CWnd::SetActiveWindow() { return FromHandle(::SetActiveWindow(m_hWnd)); }
CWnd* CWnd::GetActiveWindow() { return FromHandle(::GetActiveWindow()); }
CWnd* CWnd::GetForegroundWindow() { return FromHandle(::GetForegroundWindow()); }
BOOL CWnd::SetForegroundWindow() { return ::SetForegroundWindow(m_hWnd); }
void CWnd::BringWindowToTop() { ::BringWindowToTop(m_hWnd); }

LRESULT CWnd::SendMessage(UINT msg, WPARAM wp, LPARAM lp) const { return ::SendMessage(m_hWnd, msg, wp, lp); }
BOOL CWnd::PostMessage(UINT msg, WPARAM wp, LPARAM lp) const { return ::PostMessage(m_hWnd, msg, wp, lp); }
BOOL CWnd::SendNotifyMessage(UINT msg, WPARAM wp, LPARAM lp) const { return ::SendNotifyMessage(m_hWnd, msg, wp, lp); }

namespace {
// A handler may destroy windows in the list, hence the checks before the call and again before
// going deeper. With onlyPerm the object is called directly, past any procedure installed over
// AfxWndProc; a window without an object is skipped, but its own children are still visited when
// deep is set.
void SendToDescendants(HWND h, UINT msg, WPARAM wp, LPARAM lp, BOOL deep, BOOL onlyPerm) {
  for (HWND c : svy::ChildrenOf(h)) {
    if (!::IsWindow(c)) continue;
    if (onlyPerm) {
      if (CWnd* w = CWnd::FromHandlePermanent(c)) AfxCallWndProc(w, c, msg, wp, lp);
    } else {
      ::SendMessage(c, msg, wp, lp);
    }
    if (deep && ::IsWindow(c)) SendToDescendants(c, msg, wp, lp, deep, onlyPerm);
  }
}
}  // namespace

void CWnd::SendMessageToDescendants(UINT msg, WPARAM wp, LPARAM lp, BOOL deep, BOOL onlyPerm) {
  SendToDescendants(m_hWnd, msg, wp, lp, deep, onlyPerm);
}

// With a null fn the ticks arrive as WM_TIMER messages instead of calls.
UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapse, void (*fn)(HWND, UINT, UINT_PTR, DWORD)) {
  return ::SetTimer(m_hWnd, id, elapse, fn);
}
BOOL CWnd::KillTimer(UINT_PTR id) { return ::KillTimer(m_hWnd, id); }

int CWnd::MessageBox(LPCTSTR text, LPCTSTR caption, UINT type) {
  // a message box of a window has the application's name when it is given no caption
  return ::MessageBox(m_hWnd, text, caption ? caption : AfxGetAppName(), type);
}

// SetFont and GetFont take the drawing layer's font class: they are defined with it (gdi/GdiSeam.cpp).

namespace {
std::atomic<svy::DcWrapper> g_dcWrapper{nullptr};
}
void svy::SetDcWrapper(DcWrapper wrapper) { g_dcWrapper = wrapper; }
// Gives null for a null handle and also until SetDcWrapper has been called. The pointer is loaded
// once, so the test and the call use the same value.
CDC* svy::DcFromHandle(HDC h) {
  DcWrapper w = g_dcWrapper;
  return h && w ? w(h) : nullptr;
}

// ---- modal loop

BOOL CWnd::ContinueModal() { return (m_nFlags & WF_CONTINUEMODAL) != 0; }

// Does not end the loop itself, which stops at its next test of ContinueModal. On a repeated call
// the newer result is kept, but the wake-up is posted only while the flag is still set.
void CWnd::EndModalLoop(int nResult) {
  m_nModalResult = nResult;
  if (m_nFlags & WF_CONTINUEMODAL) {
    m_nFlags &= ~WF_CONTINUEMODAL;
    ::PostMessage(m_hWnd, WM_NULL, 0, 0);  // wakes the loop
  }
}

int CWnd::RunModalLoop(DWORD flags) {
  // Kept apart from m_hWnd, which Detach sets to null when the window is destroyed inside the
  // loop.
  HWND h = m_hWnd;
  bool showOnIdle = (flags & MLF_SHOWONIDLE) && !(GetStyle() & WS_VISIBLE);
  HWND parent = ::GetParent(h);
  m_nFlags |= WF_MODALLOOP | WF_CONTINUEMODAL;
  LONG idleCount = 0;
  // One pass: every waiting message through the thread's filters, then the idle work
  // the class library does while the queue is empty.
  auto pump = [&, this] {
    MSG m;
    while (::IsWindow(h) && ContinueModal() && ::PeekMessage(&m, nullptr, 0, 0, PM_NOREMOVE)) {
      // WM_QUIT is only looked at, not taken, so it stays queued and ends the outer loop as well.
      if (m.message == WM_QUIT) {
        m_nFlags &= ~(WF_MODALLOOP | WF_CONTINUEMODAL);
        return;
      }
      if (!AfxPumpMessage()) break;
      // Restarts the idle stretch. The parent gets WM_ENTERIDLE while the count is 0, and the
      // WM_KICKIDLE line then raises it, so that is once for each stretch. With MLF_NOKICKIDLE the
      // count stays 0 and the parent hears of every idle pass.
      idleCount = 0;
    }
    if (!::IsWindow(h) || !ContinueModal()) return;
    // The window is shown only after the waiting messages are done, so its first changes happen
    // before the user sees it.
    if (showOnIdle) {
      ShowWindow(SW_SHOWNORMAL);
      UpdateWindow();
      showOnIdle = false;
    }
    if (!(flags & MLF_NOIDLEMSG) && parent && idleCount == 0)
      ::SendMessage(parent, WM_ENTERIDLE, MSGF_DIALOGBOX, (LPARAM)h);
    if (!(flags & MLF_NOKICKIDLE) && ::IsWindow(h)) ::SendMessage(h, WM_KICKIDLE, MSGF_DIALOGBOX, idleCount++);
  };
  pump();
  svy::RunModalTurns(h, pump, [&, this] { return !::IsWindow(h) || !ContinueModal(); });
  // The flags are touched only if the window still exists and still belongs to this object.
  if (::IsWindow(h) && FromHandlePermanent(h) == this) {
    if (ContinueModal()) EndModalLoop(IDCANCEL);  // a dialog that would not end at all
    m_nFlags &= ~(WF_MODALLOOP | WF_CONTINUEMODAL);
  }
  return m_nModalResult;
}

// ---- message boxes and the main window

CWnd* AfxGetMainWnd() {
  CWinThread* t = AfxGetThread();
  return t ? t->GetMainWnd() : nullptr;
}

int AfxMessageBox(LPCTSTR text, UINT type, UINT) {
  // the box belongs to the window the user works in: the active one (a modal dialog),
  // else the main window
  HWND owner = ::GetActiveWindow();
  if (!owner) owner = CWnd::GetSafeOwner_(nullptr, nullptr);
  return ::MessageBox(owner, text, AfxGetAppName(), type);
}

int AfxMessageBox(UINT nIDPrompt, UINT type, UINT nIDHelp) {
  CString s;
  s.LoadString(nIDPrompt);
  // A help id of -1 means none was given, so the prompt's id takes its place.
  return AfxMessageBox(s, type, nIDHelp == (UINT)-1 ? nIDPrompt : nIDHelp);
}

void AfxSetWindowText(HWND h, LPCTSTR s) {
  // Null counts as an empty text. Up to 255 characters fit the buffer with the terminator; a
  // longer text is set without comparing. Testing the length first avoids copying a text that
  // cannot match.
  int n = (int)std::strlen(s ? s : "");
  char buf[256];
  if (n < (int)sizeof buf && ::GetWindowTextLength(h) == n) {
    ::GetWindowText(h, buf, sizeof buf);
    if (std::strcmp(buf, s ? s : "") == 0) return;  // the same text: no change, no notification
  }
  ::SetWindowText(h, s ? s : "");
}
