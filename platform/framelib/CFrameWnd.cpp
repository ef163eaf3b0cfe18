/*
 * Runs a window that hosts one or more views and ties its lifetime to their document. Creation
 * flows from LoadFrame through Create into OnCreate, where OnCreateClient builds the view from the
 * creation context and RecalcLayout stretches it. InitialUpdateFrame comes after that, once the
 * views exist. Commands and menu states go to the active view before the frame, so m_pViewActive
 * steers routing, title and closing alike. Several steps are virtual, which lets an MDI frame put
 * its client window and active child in place of the single view.
 */
#include "framelib/CFrameWnd.h"

#include "framelib/CBasePane.h"
#include "framelib/CDockingManager.h"
#include "framelib/CDocument.h"
#include "framelib/CView.h"
#include "mfc/CCmdUI.h"
#include "mfc/CMenu.h"

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
ON_WM_CREATE()
ON_WM_CLOSE()
ON_WM_SIZE()
ON_WM_INITMENUPOPUP()
END_MESSAGE_MAP()

CFrameWnd::CFrameWnd() = default;

CFrameWnd::~CFrameWnd() = default;

BOOL CFrameWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                       UINT nID, void* pContext) {
  // The class library's own title flag is masked out, so the window system does not receive it as
  // a style bit. The rectangle gives edges while CreateEx takes sizes, hence the subtractions. The
  // id travels in the menu parameter, which is where a child window carries its id.
  return CWnd::CreateEx(0, lpszClassName, lpszWindowName, dwStyle & ~FWS_ADDTOTITLE, rect.left, rect.top,
                        rect.right - rect.left, rect.bottom - rect.top,
                        pParentWnd ? pParentWnd->GetSafeHwnd() : nullptr, (HMENU)(UINT_PTR)nID, pContext);
}

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext) {
  m_nIDHelp = nIDResource;
  RECT r = {0, 0, 1024, 768};
  // OnCreate runs inside this call, so the view already exists when it returns TRUE. The title
  // starts empty and is filled by OnUpdateFrameTitle once a document is active.
  return Create(nullptr, "", dwDefaultStyle, r, pParentWnd, 0, pContext);
}

int CFrameWnd::OnCreate(LPCREATESTRUCT lpcs) {
  // Returning -1 from here makes the window system abandon the creation, which is how a view that
  // cannot be made turns into a failed LoadFrame.
  if (CWnd::OnCreate(lpcs) == -1) return -1;
  auto* ctx = lpcs ? static_cast<CCreateContext*>(lpcs->lpCreateParams) : nullptr;
  if (!OnCreateClient(lpcs, ctx)) return -1;
  RecalcLayout();
  return 0;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext) {
  // A context without a view class is not an error: the frame is then created with no view.
  if (pContext && pContext->m_pNewViewClass) return CreateView(pContext) != nullptr;
  return TRUE;
}

CWnd* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID) {
  if (!pContext || !pContext->m_pNewViewClass) return nullptr;
  // The class is known only at run time, so the object comes back as a plain CObject and the cast
  // checks that it is a window. An object of another kind has no window to clean it up and is
  // deleted here.
  CObject* obj = pContext->m_pNewViewClass->CreateObject();
  CWnd* view = dynamic_cast<CWnd*>(obj);
  if (!view) {
    delete obj;
    return nullptr;
  }
  RECT r;
  GetClientRect(&r);
  // The id matters: RecalcLayout finds the view by AFX_IDW_PANE_FIRST, so a view made with a
  // different id is not resized with the frame. The view is neither activated nor given its first
  // update here; InitialUpdateFrame does both.
  if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, r, this, nID, pContext)) {
    return nullptr;  // a window that failed to be made has deleted its object
  }
  return view;
}

void CFrameWnd::SetActiveView(CView* pViewNew, BOOL bNotify) {
  CView* old = m_pViewActive;
  if (old == pViewNew) return;
  // The member changes before the calls below, so a handler that asks for the active view already
  // gets the new one. The old view is told first, and either side may be null.
  m_pViewActive = pViewNew;
  if (!bNotify) return;
  if (old) old->OnActivateView(FALSE, pViewNew, old);
  if (pViewNew) pViewNew->OnActivateView(TRUE, pViewNew, old);
}

CDocument* CFrameWnd::GetActiveDocument() {
  // Going through GetActiveFrame lets the same code serve an MDI frame, whose answer is the
  // document of its active child.
  CFrameWnd* f = GetActiveFrame();
  CView* v = f ? f->GetActiveView() : nullptr;
  return v ? v->GetDocument() : nullptr;
}

void CFrameWnd::InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible) {
  CView* first = nullptr;
  for (HWND h = ::GetWindow(GetSafeHwnd(), GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT)) {
    // FromHandlePermanent finds only windows that already have an object, and anything that is not
    // a view casts to null and is skipped. Only direct children are visited, so a view nested
    // inside another child window is not reached.
    CView* v = dynamic_cast<CView*>(CWnd::FromHandlePermanent(h));
    if (!v) continue;
    v->OnInitialUpdate();
    if (!first) first = v;
  }
  // This waits until the loop has ended, so every view found has had its first update before one
  // is activated. A view made active earlier keeps its place.
  if (first && !m_pViewActive) SetActiveView(first);
  OnUpdateFrameTitle(TRUE);
  if (bMakeVisible) ActivateFrame();
  (void)pDoc;
}

void CFrameWnd::ActivateFrame(int nCmdShow) { ShowWindow(nCmdShow == -1 ? SW_SHOW : nCmdShow); }

void CFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle) {
  if (!bAddToTitle) return;
  CDocument* d = GetActiveDocument();
  if (d) SetWindowText(d->GetTitle());
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  if (CView* v = GetActiveView())
    if (v->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  return CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CFrameWnd::OnInitMenuPopup(CMenu* pMenu, UINT, BOOL bSysMenu) {
  if (bSysMenu || !pMenu) return;
  CCmdUI state;
  state.m_pMenu = pMenu;
  state.m_nIndexMax = pMenu->GetMenuItemCount();
  for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; state.m_nIndex++) {
    // The id is 0 for a separator and -1 for an item that opens a sub-menu.
    state.m_nID = pMenu->GetMenuItemID((int)state.m_nIndex);
    if (state.m_nID == 0 || state.m_nID == 0xFFFFFFFF) continue;  // a separator; a sub-menu gets its own turn
    state.m_pSubMenu = nullptr;
    // system commands are the window system's and are never greyed for want of a handler
    state.DoUpdate(this, m_bAutoMenuEnable && state.m_nID < 0xF000);
    // a handler may have removed items: carry on after the item just updated
    UINT count = pMenu->GetMenuItemCount();
    if (count < state.m_nIndexMax) {
      // With 6 items and index 3, a handler that removes its own item leaves 5, so the index drops
      // to 2 and the loop's increment returns it to 3, where the next item now sits. Items that
      // still carry the id just updated are stepped over.
      state.m_nIndex -= (state.m_nIndexMax - count);
      while (state.m_nIndex < count && pMenu->GetMenuItemID((int)state.m_nIndex) == state.m_nID) state.m_nIndex++;
    }
    state.m_nIndexMax = count;
  }
}

void CFrameWnd::OnClose() {
  CDocument* d = GetActiveDocument();
  // The document can veto the close before anything has been changed.
  if (d && !d->CanCloseFrame(this)) return;
  // The last frame of a document closes the document (and so the frame).
  if (d) {
    int frames = 0;
    POSITION pos = d->GetFirstViewPosition();
    while (pos) {
      CView* v = d->GetNextView(pos);
      // This counts views held by other frames, so one frame with two views adds 2; only zero or
      // not zero matters.
      if (v && v->GetParentFrame() != this) ++frames;
    }
    if (frames == 0) {
      d->OnCloseDocument();
      // Closing the document takes this frame with it, so the code returns at once and must not
      // touch members or call DestroyWindow again.
      return;
    }
  }
  DestroyWindow();
}

void CFrameWnd::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  RecalcLayout();
}

void CFrameWnd::RecalcLayout(BOOL) {
  if (!GetSafeHwnd()) return;
  RECT r;
  GetClientRect(&r);
  // A size message can arrive before the view exists, in which case the lookup gives null and
  // nothing moves.
  if (CWnd* v = GetDlgItem(AFX_IDW_PANE_FIRST)) v->MoveWindow(r.left, r.top, r.right - r.left, r.bottom - r.top, FALSE);
}

void CFrameWnd::DockControlBar(CBasePane* pBar, UINT nDockBarID, LPCRECT) {
  CDockingManager* m = GetDockingManager();
  if (!m || !pBar) return;
  DWORD side = 0;
  switch (nDockBarID) {
    case AFX_IDW_DOCKBAR_TOP: side = CBRS_ALIGN_TOP; break;
    case AFX_IDW_DOCKBAR_LEFT: side = CBRS_ALIGN_LEFT; break;
    case AFX_IDW_DOCKBAR_RIGHT: side = CBRS_ALIGN_RIGHT; break;
    case AFX_IDW_DOCKBAR_BOTTOM: side = CBRS_ALIGN_BOTTOM; break;
    default: break;
  }
  // An id that is not one of the four sides leaves side at 0 and is handled like id 0. The
  // rectangle argument is ignored.
  if (side) m->DockPane(pBar, side);
  else m->DockToRecentPos(pBar);
  m->RecalcLayout();
}

// The frame must therefore be allocated with new, and no member may be used after its window is
// destroyed.
void CFrameWnd::PostNcDestroy() { delete this; }
