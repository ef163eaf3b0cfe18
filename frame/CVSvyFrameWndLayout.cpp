// The survey frame's layout hooks and the panes it shows on demand: which of its panes a
// loaded layout must show or hide whatever was stored, the swap of the two launcher panes,
// the DM filter pane, and the panes hidden for a while and brought back.
#include <optional>

#include "documents/CVSvyCadDocument.h"
#include "frame/CVDmFilterBar.h"
#include "frame/CVSvy3DViewBar.h"
#include "frame/CVSvyFrameWnd.h"
#include "framelib/CVAttrToolBar.h"
#include "framelib/CVDocument.h"
#include "framelib/CVMiniCmdPane.h"
#include "framelib/CVPartPane.h"
#include "framelib/CVSvyFlowBar.h"
#include "framelib/CVSvyRoadBar.h"
#include "framelib/Tlk.h"
#include "framelib/VCmdInf.h"
#include "launcher/CVSvyWinsBar.h"
#include "launcher/CVSvyWinsCadBar.h"
#include "win32/WinUser.h"

namespace {

// What a pane was hidden under by HideAutoPartPane (0: not hidden by it).
int g_nPartPaneHideMark = 0;
int g_nWinsBarHideMark = 0;
int g_nFlowBarHideMark = 0;

// Dispatches the thread's pending messages; a quit met ends the pumping and is kept for
// the caller to post again, so that the host's own loop still ends.
void PumpPendingMessages(std::optional<int>& quit) {
  if (quit) return;
  MSG msg;
  while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      quit = (int)msg.wParam;
      return;
    }
    ::TranslateMessage(&msg);
    ::DispatchMessage(&msg);
  }
}

// A pane the frame may hide by itself: not in a tab group, and floating or docked in a row
// (an auto-hidden pane stays the user's).
BOOL CanHideAutomatically(const CBasePane* pane) {
  if (pane->GetParentTabbedPane()) return FALSE;
  return !pane->IsDocked() || !pane->IsAutoHideMode();
}

void HidePaneEx(CVBasePane* pane) {
  if (pane) pane->ShowPaneEx(FALSE, FALSE, FALSE, TRUE);
}

}  // namespace

void CVSvyFrameWnd::ResetHideMarks() {
  g_nPartPaneHideMark = 0;
  g_nWinsBarHideMark = 0;
  g_nFlowBarHideMark = 0;
}

void CVSvyFrameWnd::PreLoadState(LPCTSTR lpszProfileName) { CVFrameWnd::PreLoadState(lpszProfileName); }
void CVSvyFrameWnd::PreSaveState(LPCTSTR lpszProfileName) { CVFrameWnd::PreSaveState(lpszProfileName); }

void CVSvyFrameWnd::PostLoadState(LPCTSTR lpszProfileName) {
  CVFrameWnd::PostLoadState(lpszProfileName);
  if (m_pDmFilterBar)
    m_pDmFilterBar->ShowPaneEx(IsAvailableDmFilterBar() && GetShowDmFilterMode() ? TRUE : FALSE, FALSE, FALSE, TRUE);
  // the first start shows the stored layout without the launcher panes
  BOOL bFirst = FALSE;
  if (m_pSettings) {
    bFirst = m_pSettings->bShowWinsInit;
    m_pSettings->bShowWinsInit = 0;
  }
  if (bFirst) {
    HidePaneEx(m_pWinsBar);
    HidePaneEx(m_pWinsCadBar);
  }
  if (m_pMiniCmdPane && ReadDetachMiniCmdPaneGroup(0).IsEmpty()) HidePaneEx(m_pMiniCmdPane);
  if (m_pSvyFlowBar) {
    int nVisible = 0, nFloating = 0;
    m_pSvyFlowBar->LoadVisibleBinder(nVisible, nFloating);
    m_pSvyFlowBar->ShowPaneEx(nVisible ? TRUE : FALSE, FALSE, FALSE, TRUE);
  }
}

void CVSvyFrameWnd::PostSaveState(LPCTSTR lpszProfileName) {
  CVFrameWnd::PostSaveState(lpszProfileName);
  if (m_pSvyFlowBar) m_pSvyFlowBar->SaveVisibleBinder(m_pSvyFlowBar->IsVisible(), !m_pSvyFlowBar->IsDocked());
}

BOOL CVSvyFrameWnd::IsDetachMiniCmdPaneGroup(VCmdInf* pInf) {
  if (!pInf) return FALSE;
  return pInf->GetGroupName() == ReadDetachMiniCmdPaneGroup(0) ? TRUE : FALSE;
}

BOOL CVSvyFrameWnd::RestoreLayoutInfoEx(LPCTSTR lpszName) {
  BOOL bResult = RestoreLayoutInfo(lpszName);
  if (CVDocument* doc = TlkGetActiveDocument()) {
    // a stored layout may show the launcher of the other kind of document
    if (doc->GetSysNo() == 3 && m_pWinsCadBar && m_pWinsCadBar->IsVisibleEx(TRUE)) ShowSvyWinsBar(TRUE, FALSE);
    else if (doc->GetSysNo() == 4 && m_pWinsBar && m_pWinsBar->IsVisibleEx(TRUE)) ShowSvyWinsBar(FALSE, FALSE);
  }
  return bResult;
}

void CVSvyFrameWnd::ShowSvyWinsBar(BOOL bSurvey, BOOL bActivate) {
  if (!m_pWinsBar || !m_pWinsCadBar) return;
  // A swap asked for while a swap pumps the messages waits until that one is done; the
  // last one asked for is the one that counts.
  static bool s_bSwapping = false;
  static std::optional<std::pair<BOOL, BOOL>> s_pending;
  if (s_bSwapping) {
    s_pending = std::make_pair(bSurvey, bActivate);
    return;
  }
  std::optional<int> quit;
  {
    struct Swapping {
      ~Swapping() { s_bSwapping = false; }
    } swapping;
    s_bSwapping = true;
    for (;;) {
      CVSvyWinsBar* survey = m_pWinsBar;
      CVSvyWinsCadBar* cad = m_pWinsCadBar;
      if (!survey || !cad) break;
      // input waits until both panes have done their showing and hiding; the windows are
      // enabled again however the swap ends
      struct Disabled {
        CWnd* frame;
        CWnd* survey;
        CWnd* cad;
        ~Disabled() {
          frame->EnableWindow(TRUE);
          survey->EnableWindow(TRUE);
          cad->EnableWindow(TRUE);
        }
      } disabled{this, survey, cad};
      EnableWindow(FALSE);
      cad->EnableWindow(FALSE);
      survey->EnableWindow(FALSE);
      PumpPendingMessages(quit);
      if (bSurvey) {
        cad->ShowPaneEx(FALSE, FALSE, bActivate, TRUE);
        survey->ShowPaneEx(TRUE, FALSE, bActivate, TRUE);
      } else {
        survey->ShowPaneEx(FALSE, FALSE, bActivate, TRUE);
        cad->ShowPaneEx(TRUE, FALSE, bActivate, TRUE);
        cad->AcitveToolWnd();
      }
      PumpPendingMessages(quit);
      if (!s_pending) {
        break;
      }
      bSurvey = s_pending->first;
      bActivate = s_pending->second;
      s_pending.reset();
    }
    s_pending.reset();
  }
  if (m_pWinsBar) m_pWinsBar->ExpandByMinSize();
  if (m_pWinsCadBar) m_pWinsCadBar->ExpandByMinSize();
  if (quit) ::PostQuitMessage(*quit);
}

void CVSvyFrameWnd::ShowDmFilterBar(BOOL bShow, BOOL bActivate) {
  if (m_pDmFilterBar) m_pDmFilterBar->ShowPaneEx(bShow, FALSE, bActivate, TRUE);
}

BOOL CVSvyFrameWnd::IsAvailableDmFilterBar() {
  if (!m_pDmFilterBar) return FALSE;
  CVDocument* doc = TlkGetActiveDocument();
  if (!doc || doc->GetSysNo() != 4 || !doc->IsKindOf(RUNTIME_CLASS(CVSvyCadDocument))) return FALSE;
  // the road bar of the survey frame that is the main window, when there is one
  CVSvyFrameWnd* main = SvyGetMainFrame();
  CVSvyRoadBar* road = main ? main->PRoadBar() : nullptr;
  return road && road->IsActive() ? FALSE : TRUE;
}

BOOL CVSvyFrameWnd::IsAvailableDmFilterBarForPaneMenu() { return IsAvailableDmFilterBar(); }

BOOL CVSvyFrameWnd::IsDmFilterBarVisible() { return m_pDmFilterBar ? m_pDmFilterBar->IsVisibleEx(TRUE) : FALSE; }

void CVSvyFrameWnd::HideAutoPartPane(int nMark) {
  const BOOL bPartMode = ReadAutoPartPaneMode();
  if (CVPartPane* part = PPartPane()) {
    if (part->IsActive() && bPartMode && CanHideAutomatically(part)) {
      ShowPane(part, FALSE, FALSE, FALSE);
      g_nPartPaneHideMark = nMark;
    }
  }
  if (m_pWinsBar && bPartMode) {
    if (m_pWinsBar->IsActive()) {
      ShowPane(m_pWinsBar, FALSE, FALSE, FALSE);
      g_nWinsBarHideMark = nMark;
    }
    if (m_pWinsBar->IsDocked() && m_pWinsBar->IsAutoHideMode() && m_pWinsBar->IsWindowVisible())
      m_pWinsBar->Slide(FALSE, FALSE);
  }
  if (m_pSvyFlowBar && m_pSvyFlowBar->IsActive() && ReadAutoSvyFlowBarMode()) {
    ShowPane(m_pSvyFlowBar, FALSE, FALSE, FALSE);
    g_nFlowBarHideMark = nMark;
  }
}

void CVSvyFrameWnd::ShowAutoPartPane(int nMark) {
  const BOOL bPartMode = ReadAutoPartPaneMode();
  if (CVPartPane* part = PPartPane()) {
    if (g_nPartPaneHideMark == nMark && bPartMode && CanHideAutomatically(part)) {
      ShowPane(part, TRUE, FALSE, FALSE);
      g_nPartPaneHideMark = 0;
    }
  }
  if (m_pWinsBar && g_nWinsBarHideMark == nMark && bPartMode) {
    ShowPane(m_pWinsBar, TRUE, FALSE, FALSE);
    g_nWinsBarHideMark = 0;
  }
  if (m_pSvyFlowBar && g_nFlowBarHideMark == nMark && ReadAutoSvyFlowBarMode()) {
    ShowPane(m_pSvyFlowBar, TRUE, FALSE, FALSE);
    g_nFlowBarHideMark = 0;
  }
}

void CVSvyFrameWnd::ResetLayerComboBoxDispNote() {
  CVFrameWnd::ResetLayerComboBoxDispNote();
  if (m_pAttrBar && m_pAttrBar->GetSafeHwnd()) m_pAttrBar->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
  UpdateSvyDrawSwBar();
}

CV3DViewFrame* CVSvyFrameWnd::P3DViewFrame() { return m_p3DViewBar ? m_p3DViewBar->GetViewFrame() : nullptr; }
