// The survey frame's small operations: its look, the pane minimum size, the mini command
// pane hooks and the module-wide switches kept beside the frame.
#include "framelib/CMFCToolBar.h"
#include "framelib/CVBaseToolBar.h"
#include "framelib/CVCmdPane.h"
#include "frame/CVDmFilterBar.h"
#include "framelib/CVDocument.h"
#include "framelib/CVMiniCmdPane.h"
#include "framelib/CVSvyRoadBar.h"
#include "framelib/CVVisualManager.h"
#include "framelib/Tlk.h"
#include "suite/VTriVeiw64Mng.h"
#include "framelib/VCmdInf.h"
#include "frame/CVSvyCmdPain.h"
#include "frame/CVSvyFrameWnd.h"
#include "launcher/CVSvyWinsBar.h"
#include "launcher/CVSvyWinsCadBar.h"
#include "mfc/CWinApp.h"

namespace {
// The deferred batch of detachments: its manager and its one group.
VCmdManager* g_pDeferManager = nullptr;
VCmdInf* g_pDeferGroup = nullptr;
}  // namespace

BOOL CVSvyFrameWnd::AttachMiniCmdPane(CBasePane* pPane) {
  if (!pPane || pPane != static_cast<CBasePane*>(m_pMiniCmdPane)) return FALSE;
  WriteDetachMiniCmdPaneGroup("", 0);
  if (CVCmdPane* cmd = PCmdPane()) cmd->OnAttachedMiniCmdPaneGroup();
  return TRUE;
}

BOOL CVSvyFrameWnd::DetachMiniCmdPane(VCmdManager* pManager, VCmdInf* pGroup) {
  if (!m_pMiniCmdPane || !pGroup) return FALSE;
  WriteDetachMiniCmdPaneGroup(pGroup->GetGroupName(), 0);
  if (CVCmdPane* cmd = PCmdPane()) cmd->OnDetachedMiniCmdPaneGroup(pManager, pGroup);
  return TRUE;
}

void CVSvyFrameWnd::BeginDeferDetachMiniCmdPanes() {
  g_pDeferManager = nullptr;
  g_pDeferGroup = nullptr;
}

BOOL CVSvyFrameWnd::DeferDetachMiniCmdPane(VCmdManager* pManager, VCmdInf* pGroup) {
  if (!m_pMiniCmdPane) return FALSE;
  if (!g_pDeferManager) g_pDeferManager = pManager;
  else if (g_pDeferManager != pManager) return FALSE;
  if (g_pDeferGroup) return FALSE;
  g_pDeferGroup = pGroup;
  return TRUE;
}

void CVSvyFrameWnd::EndDeferDetachMiniCmdPanes() {
  if (m_pRoadBar && m_pRoadBar->IsActive()) return;
  if (!m_pMiniCmdPane) return;
  VCmdManager* manager = g_pDeferManager;
  VCmdInf* group = g_pDeferGroup;
  // the batch is over: a later end must not set up a group that may be gone
  g_pDeferManager = nullptr;
  g_pDeferGroup = nullptr;
  if (manager && group && m_pMiniCmdPane->Setup(manager, group)) {
    m_pMiniCmdPane->SetWindowText(group->GetGroupName());
    if (!m_pMiniCmdPane->IsWindowVisible()) m_pMiniCmdPane->ShowPaneEx(TRUE, FALSE, TRUE, TRUE);
  } else {
    m_pMiniCmdPane->ShowPaneEx(FALSE, FALSE, FALSE, TRUE);
  }
}

void CVSvyFrameWnd::WriteDetachMiniCmdPaneGroup(LPCSTR lpszName, UINT nSysNo) {
  if (nSysNo == 0) {
    CVDocument* doc = TlkGetActiveDocument();
    nSysNo = doc ? doc->GetSysNo() : 3;
  }
  CWinApp* app = AfxGetApp();
  if (!app) return;
  CString key;
  key.Format("%s_%05d", "_DetachCmdGroup", nSysNo);
  app->WriteProfileString("vframe\\SvyFrameWnd", key, lpszName ? lpszName : "");
}

void CVSvyFrameWnd::ChangeFrameLook(int nLook) {
  if (nLook >= LOOK_ORIGINAL && nLook <= LOOK_WINEX) CVVisualManager::SetTo(nLook);
  if (ClearGreenOfSharedImages()) InvalidateNolockedToolBars();
  if (m_pWinsBar) m_pWinsBar->ChangeFrameLook();
}

BOOL CVSvyFrameWnd::ClearGreenOfSharedImages() {
  // the bars' pictures are drawn on pure green, which must not show
  if (CMFCToolBar::m_Images.GetCount() <= 0) return FALSE;
  CMFCToolBar::m_Images.SetTransparentColor(RGB(0, 0xFF, 0));
  CMFCToolBar::m_Images.ConvertTo32Bits();
  return TRUE;
}

namespace {
BOOL g_bPaneMinSize = FALSE;
BOOL g_bGsiMapTemhide = FALSE;
int g_flgPutZavle = 0;
VTriVeiw64Mng* g_p3DViewMng = nullptr;
}  // namespace

VTriVeiw64Mng* CVSvyFrameWnd::PVTriVeiw64Mng() { return g_p3DViewMng; }

void CVSvyFrameWnd::Make3DViewMng(CVSvyFrameWnd* pFrame) {
  delete g_p3DViewMng;
  g_p3DViewMng = pFrame ? new VTriVeiw64Mng(pFrame) : nullptr;
}

void CVSvyFrameWnd::EnablePaneMinSize(BOOL bEnable) {
  g_bPaneMinSize = bEnable;
  if (!bEnable) return;
  if (m_pDmFilterBar) m_pDmFilterBar->ExpandByMinSize();
  // the command launcher pane is not made by this frame yet
  if (m_pWinsCadBar) m_pWinsCadBar->ExpandByMinSize();
}

BOOL CVSvyFrameWnd::IsEnablePaneMinSize() { return g_bPaneMinSize; }
void CVSvyFrameWnd::CmdPainSetChild(CVfxDialog* pDlg) {
  // the frame never makes the survey command pane, so this does nothing unless one is set
  if (!m_pSvyCmdPain) return;
  m_pSvyCmdPain->SetChild(pDlg, FALSE, CRect());
  m_pSvyCmdPain->LayoutChildren();
}
BOOL CVSvyFrameWnd::GetGsiMapTemhideSw() { return g_bGsiMapTemhide; }
void CVSvyFrameWnd::SetGsiMapTemhideSw(BOOL bSw) { g_bGsiMapTemhide = bSw; }
int CVSvyFrameWnd::GetflgPutZavle() { return g_flgPutZavle; }
void CVSvyFrameWnd::SetflgPutZavle(int n) { g_flgPutZavle = n; }

void CVSvyFrameWnd::ResetModuleSwitches() {
  g_bPaneMinSize = FALSE;
  g_bGsiMapTemhide = FALSE;
  g_flgPutZavle = 0;
  g_pDeferManager = nullptr;
  g_pDeferGroup = nullptr;
  ResetHideMarks();
}
