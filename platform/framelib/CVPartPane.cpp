/*
 * Hosts the part manager bar as a child window and fits it to the pane on each resize. Hidden
 * program numbers are kept in a set, so a number not in it counts as shown.
 */
#include "framelib/CVPartPane.h"

#include "win32/Mbcs.h"

IMPLEMENT_DYNAMIC(CVPartPane, CVBasePane)

BEGIN_MESSAGE_MAP(CVPartPane, CVBasePane)
ON_WM_SIZE()
END_MESSAGE_MAP()

BOOL CVPartPane::Create(CWnd* pFrame) {
  if (GetSafeHwnd()) return TRUE;
  if (!CDockablePane::Create(SJIS("パート一覧"), pFrame, CSize(220, 300), TRUE, kID,
                             WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | CBRS_ALIGN_LEFT))
    return FALSE;
  return m_bar.Create(this, 1);
}

void CVPartPane::SetPartVisible(UINT nPrgNo, BOOL bShow) {
  if (bShow) m_hidden.erase(nPrgNo);
  else m_hidden.insert(nPrgNo);
}

void CVPartPane::OnSize(UINT nType, int cx, int cy) {
  CVBasePane::OnSize(nType, cx, cy);
  // A docked pane that stands alone leaves room for its caption above the bar; in a tab group or a
  // floating frame the bar starts at 0.
  int top = GetParentTabbedPane() || GetParentMiniFrame() ? 0 : AFX_PANE_CAPTION_HEIGHT;
  if (m_bar.GetSafeHwnd()) m_bar.MoveWindow(0, top, cx, cy > top ? cy - top : 0, FALSE);
}
