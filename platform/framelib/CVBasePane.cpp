/*
 * Adds to the dockable pane a visibility test that knows tab groups, a show call that can save the
 * pane's state, and a way to grow to the minimum size. ShowPaneEx changes the pane through
 * ShowPane and then saves under the profile of the frame that docks it, except while that frame
 * has not loaded its layout.
 */
#include "framelib/CVBasePane.h"

#include <algorithm>

#include "framelib/CDockingManager.h"
#include "framelib/CTabbedPane.h"
#include "framelib/CVFrameWnd.h"
#include "framelib/FrameLog.h"

IMPLEMENT_DYNAMIC(CVBasePane, CDockablePane)

CVBasePane::CVBasePane() = default;

CVBasePane::~CVBasePane() = default;

BOOL CVBasePane::IsVisibleEx(BOOL bTabGroup) const {
  if (!IsVisible()) return FALSE;
  if (!bTabGroup || !m_pTabbedPane) return TRUE;
  const CMFCBaseTabCtrl* strip = m_pTabbedPane->GetUnderlyingWindow();
  return strip->GetActiveWnd() == this;
}

void CVBasePane::ShowPaneEx(BOOL bShow, BOOL bDelay, BOOL bActivate, BOOL bSave) {
  CVFrameWnd* logging = LoggingFrameOf(this);
  LogShow(logging, "show-ex", this, {bShow, bDelay, bActivate, bSave});
  {
    // The inner block ends the pause once ShowPane returns, before any saving.
    FrameLogPause pause(logging);
    ShowPane(bShow, bDelay, bActivate);
  }
  if (!bSave) return;
  // kept under the layout of the frame the pane lives in
  CVFrameWnd* frame = m_pDockManager ? dynamic_cast<CVFrameWnd*>(m_pDockManager->GetDockSite()) : nullptr;
  // while the frame is still being made its saved layout has yet to be read
  if (frame && !frame->IsLayoutLoaded()) return;
  SaveState(frame ? frame->GetProfileName() : nullptr, 0, (UINT)GetDlgCtrlID());
}

void CVBasePane::ExpandByMinSize() {
  if (!GetSafeHwnd()) return;
  CSize min;
  GetMinSize(min);
  RECT r;
  GetWindowRect(&r);
  int w = r.right - r.left, h = r.bottom - r.top;
  if (w >= min.cx && h >= min.cy) return;
  // Each side can only grow: a 100 by 400 pane with a minimum of 150 by 200 becomes 150 by 400.
  SetWindowPos(nullptr, 0, 0, std::max<int>(w, min.cx), std::max<int>(h, min.cy),
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  // The dock size is compared with the width at the left or right edge and with the height at the
  // top or bottom.
  if (m_nDockSize < min.cx && (m_dwAlignment & (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT))) m_nDockSize = min.cx;
  if (m_nDockSize < min.cy && (m_dwAlignment & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM))) m_nDockSize = min.cy;
}
