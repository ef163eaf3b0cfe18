#include "framelib/CVFrameWnd.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CVFrameWnd, CMDIFrameWnd)

BEGIN_MESSAGE_MAP(CVFrameWnd, CMDIFrameWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {
const char kFrameClass[] = "SvyMainFrame";

void RegisterFrameClass() {
  static bool done = false;
  if (done) return;
  WNDCLASS wc{};
  wc.lpfnWndProc = DefWindowProc;
  wc.lpszClassName = kFrameClass;
  RegisterClass(&wc);
  done = true;
}

DWORD SideOf(UINT nDockBarID) {
  switch (nDockBarID) {
    case AFX_IDW_DOCKBAR_TOP: return CBRS_ALIGN_TOP;
    case AFX_IDW_DOCKBAR_LEFT: return CBRS_ALIGN_LEFT;
    case AFX_IDW_DOCKBAR_RIGHT: return CBRS_ALIGN_RIGHT;
    case AFX_IDW_DOCKBAR_BOTTOM: return CBRS_ALIGN_BOTTOM;
    default: return 0;
  }
}
}  // namespace

CVFrameWnd::CVFrameWnd() = default;

CVFrameWnd::~CVFrameWnd() = default;

BOOL CVFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext) {
  RegisterFrameClass();
  m_nIDHelp = nIDResource;
  RECT r = {0, 0, 1280, 960};
  if (!Create(kFrameClass, "", dwDefaultStyle, r, pParentWnd, 0, pContext)) return FALSE;
  PreLoadState(m_strProfile);
  for (CBasePane* p : m_toolBars) p->LoadState(m_strProfile);
  for (CBasePane* p : m_panes) p->LoadState(m_strProfile);
  PostLoadState(m_strProfile);
  RecalcLayout();
  return TRUE;
}

int CVFrameWnd::OnCreate(LPCREATESTRUCT lpcs) {
  if (CMDIFrameWnd::OnCreate(lpcs) == -1) return -1;
  if (!CreateToolBars() || !CreatePanes()) return -1;
  DockToolBars();
  DockPanes();
  return 0;
}

void CVFrameWnd::OnDestroy() {
  PreSaveState(m_strProfile);
  for (CBasePane* p : m_toolBars) p->SaveState(m_strProfile);
  for (CBasePane* p : m_panes) p->SaveState(m_strProfile);
  PostSaveState(m_strProfile);
  // the bars go with their windows; nothing may reach them afterwards
  m_toolBars.clear();
  m_panes.clear();
  CMDIFrameWnd::OnDestroy();
}

BOOL CVFrameWnd::AppendToolBar(CBasePane* pBar) {
  if (!pBar || std::find(m_toolBars.begin(), m_toolBars.end(), pBar) != m_toolBars.end()) return FALSE;
  pBar->m_bAutoDestroy = TRUE;
  m_toolBars.push_back(pBar);
  return TRUE;
}

BOOL CVFrameWnd::AppendPane(CBasePane* pPane) {
  if (!pPane || std::find(m_panes.begin(), m_panes.end(), pPane) != m_panes.end()) return FALSE;
  pPane->m_bAutoDestroy = TRUE;
  m_panes.push_back(pPane);
  return TRUE;
}

BOOL CVFrameWnd::DockingPane(UINT nDockBarID, CBasePane* pPane) {
  DWORD side = SideOf(nDockBarID);
  if (!pPane || !side) return FALSE;
  pPane->SetCurrentAlignment(side);
  RecalcLayout();
  return TRUE;
}

CBasePane* CVFrameWnd::DockingToolBar(UINT nDockBarID, CBasePane* pBar, CBasePane*) {
  if (!pBar) return nullptr;
  pBar->SetDockSize(28);
  DockingPane(nDockBarID, pBar);
  return pBar;
}

CBasePane* CVFrameWnd::AttachToPane(CBasePane* pAnchor, CBasePane* pPane, int, int) {
  if (!pAnchor || !pPane) return pAnchor;
  pPane->SetCurrentAlignment(pAnchor->GetCurrentAlignment());
  pPane->SetDockSize(pAnchor->GetDockSize());
  RecalcLayout();
  return pPane;
}

BOOL CVFrameWnd::DockingToPane(CBasePane* pAnchor, CBasePane* pPane, DWORD) {
  if (!pAnchor || !pPane) return FALSE;
  pPane->SetCurrentAlignment(pAnchor->GetCurrentAlignment());
  RecalcLayout();
  return TRUE;
}

void CVFrameWnd::ShowPane(CBasePane* pBar, BOOL bShow, BOOL bDelay, BOOL bActivate) {
  if (!pBar) return;
  pBar->ShowPane(bShow, TRUE, bActivate);
  if (!bDelay) RecalcLayout();
}

// Docked visible bars take strips along the sides, tool bars outside the panes; the MDI
// client takes what remains.
void CVFrameWnd::GetMDIClientRect(RECT& r) {
  GetClientRect(&r);
  auto take = [&](CBasePane* p) {
    if (!p->GetSafeHwnd() || !p->IsWindowVisible()) return;
    int n = p->GetDockSize();
    RECT b = r;
    switch (p->GetCurrentAlignment()) {
      case CBRS_ALIGN_TOP: b.bottom = std::min<LONG>(r.top + n, r.bottom); r.top = b.bottom; break;
      case CBRS_ALIGN_BOTTOM: b.top = std::max<LONG>(r.bottom - n, r.top); r.bottom = b.top; break;
      case CBRS_ALIGN_LEFT: b.right = std::min<LONG>(r.left + n, r.right); r.left = b.right; break;
      case CBRS_ALIGN_RIGHT: b.left = std::max<LONG>(r.right - n, r.left); r.right = b.left; break;
      default: return;
    }
    p->MoveWindow(b.left, b.top, b.right - b.left, b.bottom - b.top, FALSE);
  };
  for (CBasePane* p : m_toolBars) take(p);
  for (CBasePane* p : m_panes) take(p);
}

void CVFrameWnd::RecalcLayout(BOOL bNotify) { CMDIFrameWnd::RecalcLayout(bNotify); }

void CVFrameWnd::SetButtonImageWithAnotherCommandId(UINT nID, UINT nOtherID) {
  if (nOtherID == 0 || nOtherID == nID) m_buttonImages.erase(nID);
  else m_buttonImages[nID] = nOtherID;
  for (CBasePane* p : m_toolBars)
    if (p->GetSafeHwnd()) p->Invalidate(FALSE);
}

UINT CVFrameWnd::GetButtonImageCommandId(UINT nID) const {
  auto it = m_buttonImages.find(nID);
  return it == m_buttonImages.end() ? nID : it->second;
}

void CVFrameWnd::SetToolBarVisibleSw(UINT nSysNo, UINT nBarID, BOOL bShow) {
  m_barVisible[{nSysNo, nBarID}] = bShow ? TRUE : FALSE;
}

BOOL CVFrameWnd::GetToolBarVisibleSw(UINT nSysNo, UINT nBarID, BOOL bDefault) const {
  auto it = m_barVisible.find({nSysNo, nBarID});
  return it == m_barVisible.end() ? bDefault : it->second;
}

void CVFrameWnd::OnChangeSystem(UINT nSysNo) { m_nCurSysNo = nSysNo; }

void CVFrameWnd::OnCreatePartSysData(TrelkSysData*) {}

void CVFrameWnd::OnDestroyPartSysData(TrelkSysData*) {}

void CVFrameWnd::OnChangeCurrentXY(int, const PT& pt) { m_ptCurrent = pt; }

void CVFrameWnd::OnChangeCurrentDivision(CVDocument*, DEMDIVISION*) {}

void CVFrameWnd::OnChangeCurrentDocument(CVDocument* pDoc) { m_pCurDoc = pDoc; }
