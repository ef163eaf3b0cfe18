/*
 * Keeps a document's frame registered with the main MDI frame from creation to destruction.
 * LoadFrame makes the window inside the MDI client and then adds it to the main frame's list.
 * Activation goes up through MDIActivate and comes back down as OnMDIActivate, which passes it to
 * the view. OnDestroy takes the child off the list.
 */
#include "framelib/CMDIChildWnd.h"

#include "framelib/CMDIFrameWnd.h"
#include "mfc/CWinApp.h"

IMPLEMENT_DYNCREATE(CMDIChildWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CMDIChildWnd, CFrameWnd)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CMDIChildWnd::CMDIChildWnd() = default;

CMDIChildWnd::~CMDIChildWnd() = default;

BOOL CMDIChildWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext) {
  CMDIFrameWnd* frame = dynamic_cast<CMDIFrameWnd*>(pParentWnd ? pParentWnd : AfxGetMainWnd());
  if (!frame || !frame->m_hWndMDIClient) {
    PostNcDestroy();  // as a window that could not be made: the frame goes
    return FALSE;
  }
  m_pMDIFrame = frame;
  m_nIDHelp = nIDResource;
  RECT r;
  ::GetClientRect(frame->m_hWndMDIClient, &r);
  // The visible style is removed, so the child stays hidden until ActivateFrame shows it after the
  // views are filled.
  if (!CWnd::CreateEx(0, nullptr, "", (dwDefaultStyle | WS_CHILD) & ~(WS_VISIBLE | FWS_ADDTOTITLE), r.left, r.top,
                      r.right - r.left, r.bottom - r.top, frame->m_hWndMDIClient, nullptr, pContext)) {
    m_pMDIFrame = nullptr;
    return FALSE;
  }
  frame->_AddChild(this);
  return TRUE;
}

void CMDIChildWnd::MDIActivate() {
  if (m_pMDIFrame) m_pMDIFrame->MDIActivate(this);
}

void CMDIChildWnd::ActivateFrame(int nCmdShow) {
  CFrameWnd::ActivateFrame(nCmdShow);
  MDIActivate();
}

void CMDIChildWnd::OnMDIActivate(BOOL bActivate, CWnd*, CWnd*) {
  m_bActive = bActivate;
  if (CView* v = GetActiveView()) v->OnActivateView(bActivate, v, v);
}

void CMDIChildWnd::OnDestroy() {
  // This may call back into OnMDIActivate with FALSE, so it has to run before the pointer is
  // cleared and the base class finishes.
  if (m_pMDIFrame) m_pMDIFrame->_RemoveChild(this);
  m_pMDIFrame = nullptr;
  CFrameWnd::OnDestroy();
}
