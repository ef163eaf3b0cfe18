/*
 * Manages a set of child frames inside one client window and passes commands to the active one.
 * Children join through _AddChild and leave through _RemoveChild, while MDIActivate reorders the
 * list and sends the notifications. The list order and m_pActive must agree: once a child has been
 * activated, it stands first. Closing asks the children's documents before any of them is closed.
 */
#include "framelib/CMDIFrameWnd.h"

#include <algorithm>

#include "framelib/CDocument.h"
#include "framelib/CMDIChildWnd.h"

IMPLEMENT_DYNAMIC(CMDIFrameWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CMDIFrameWnd, CFrameWnd)
ON_WM_CLOSE()
END_MESSAGE_MAP()

namespace {
// The MDI client: a plain child window that holds the child frames.
const char kMDIClientClass[] = "SvyMDIClient";

void RegisterClientClass() {
  // The class needs registering only once per process, however many frames are made.
  static bool done = false;
  if (done) return;
  WNDCLASS wc{};
  wc.lpfnWndProc = DefWindowProc;
  wc.lpszClassName = kMDIClientClass;
  RegisterClass(&wc);
  done = true;
}
}  // namespace

CMDIFrameWnd::CMDIFrameWnd() = default;

CMDIFrameWnd::~CMDIFrameWnd() = default;

// Called from CFrameWnd::OnCreate in place of the base version, so the creation context is ignored
// and the main frame gets no view of its own. A null client window makes the frame's creation
// fail.
BOOL CMDIFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext*) {
  RegisterClientClass();
  RECT r;
  GetMDIClientRect(r);
  m_hWndMDIClient =
      ::CreateWindowEx(0, kMDIClientClass, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, r.left, r.top, r.right - r.left,
                       r.bottom - r.top, GetSafeHwnd(), (HMENU)(UINT_PTR)0xE900, nullptr, nullptr);
  return m_hWndMDIClient != nullptr;
}

void CMDIFrameWnd::GetMDIClientRect(RECT& r) { GetClientRect(&r); }

void CMDIFrameWnd::RecalcLayout(BOOL) {
  if (!GetSafeHwnd() || !m_hWndMDIClient) return;
  RECT r;
  GetMDIClientRect(r);
  ::MoveWindow(m_hWndMDIClient, r.left, r.top, r.right - r.left, r.bottom - r.top, FALSE);
}

CMDIChildWnd* CMDIFrameWnd::MDIGetActive(BOOL* pbMaximized) const {
  // The flag is written even when there is no active child, so the caller need not initialise it.
  if (pbMaximized) *pbMaximized = m_pActive ? m_pActive->IsZoomed() : FALSE;
  return m_pActive;
}

void CMDIFrameWnd::MDIActivate(CWnd* pWndActivate) {
  auto* child = dynamic_cast<CMDIChildWnd*>(pWndActivate);
  if (!child || child == m_pActive) return;
  auto it = std::find(m_children.begin(), m_children.end(), child);
  // A child that was not added, or was already removed, cannot become active.
  if (it == m_children.end()) return;
  m_children.erase(it);
  // Activating C in the order A, B, C gives C, A, B.
  m_children.insert(m_children.begin(), child);
  CMDIChildWnd* old = m_pActive;
  // Set before the notifications, so handlers that call MDIGetActive see the new child; a nested
  // request for the same child ends at the check above.
  m_pActive = child;
  if (old) old->OnMDIActivate(FALSE, child, old);
  child->OnMDIActivate(TRUE, child, old);
}

void CMDIFrameWnd::MDINext() {
  if (m_children.size() > 1) MDIActivate(m_children[1]);
}

void CMDIFrameWnd::MDIPrev() {
  // The last entry is the child unused for longest. From A, B, C, repeated calls activate C, then
  // B, then A, visiting each child in turn.
  if (m_children.size() > 1) MDIActivate(m_children.back());
}

CFrameWnd* CMDIFrameWnd::GetActiveFrame() {
  if (m_pActive) return m_pActive;
  return this;
}

BOOL CMDIFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  // The active child first: its view and its document get the command before the frame.
  if (m_pActive && m_pActive->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  // The CWnd version is called directly, bypassing the CFrameWnd step that would offer the command
  // to a view of this frame.
  return CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CMDIFrameWnd::_AddChild(CMDIChildWnd* pChild) {
  if (std::find(m_children.begin(), m_children.end(), pChild) == m_children.end()) m_children.push_back(pChild);
}

void CMDIFrameWnd::_RemoveChild(CMDIChildWnd* pChild) {
  auto it = std::find(m_children.begin(), m_children.end(), pChild);
  if (it == m_children.end()) return;
  m_children.erase(it);
  if (m_pActive == pChild) {
    // Cleared before MDIActivate picks a successor, so the leaving child is told once, here, and
    // not again as the previous child. The new front is the most recently active of those left.
    m_pActive = nullptr;
    pChild->OnMDIActivate(FALSE, nullptr, pChild);
    if (!m_children.empty()) MDIActivate(m_children.front());
  }
}

void CMDIFrameWnd::OnClose() {
  // Every child's document is asked first; one that refuses keeps the frame.
  std::vector<CMDIChildWnd*> kids = m_children;
  // Asking and closing are separate passes, so a refusal from the last document still leaves every
  // child open.
  for (CMDIChildWnd* c : kids) {
    CDocument* d = c->GetActiveDocument();
    if (d && !d->SaveModified()) return;
  }
  for (CMDIChildWnd* c : std::vector<CMDIChildWnd*>(m_children)) {
    // The loop runs over a copy because closing changes m_children. One document may close several
    // frames, so a pointer from the copy is looked up in the live list before it is used.
    if (std::find(m_children.begin(), m_children.end(), c) == m_children.end()) continue;
    CDocument* d = c->GetActiveDocument();
    if (d) d->OnCloseDocument();
    else c->DestroyWindow();
  }
  DestroyWindow();
}
