/*
 * Does the geometry for a pane with a dialog inside it: the pane size for a given dialog, the
 * dialog's place in a given pane, and a popup point held on the screen.
 */
#include "frame/SvyPaneDialog.h"

#include <algorithm>

#include "gdi/WinGdi.h"

CSize SvyPaneSizeAround(CWnd* pPane, CWnd* pDlg, int margin) {
  CRect dlg, wnd, client;
  pDlg->GetWindowRect(&dlg);
  pPane->GetWindowRect(&wnd);
  pPane->GetClientRect(&client);
  // Window less client width is the pane's frame. A dialog 200 wide, a frame of 16 and a margin of
  // 4 give 200 + 16 + 8 = 224.
  return CSize(dlg.Width() + (wnd.Width() - client.Width()) + 2 * margin,
               dlg.Height() + (wnd.Height() - client.Height()) + 2 * margin);
}

void SvyPlacePaneDialog(CWnd* pPane, CWnd* pDlg, int margin) {
  if (!pDlg || !pDlg->GetSafeHwnd()) return;
  CRect client;
  pPane->GetClientRect(&client);
  pDlg->SetWindowPos(nullptr, margin, margin, client.Width() - 2 * margin, client.Height() - 2 * margin,
                     SWP_NOZORDER | SWP_NOACTIVATE);
}

CPoint SvyClampToScreen(CPoint pt) {
  const int x0 = ::GetSystemMetrics(SM_XVIRTUALSCREEN), y0 = ::GetSystemMetrics(SM_YVIRTUALSCREEN);
  const int cx = ::GetSystemMetrics(SM_CXVIRTUALSCREEN), cy = ::GetSystemMetrics(SM_CYVIRTUALSCREEN);
  if (cx > 0 && cy > 0) {
    // The far edge is exclusive, hence the - 1: an origin of -1920 and a width of 3840 allow -1920
    // to 1919.
    pt.x = std::clamp<LONG>(pt.x, x0, x0 + cx - 1);
    pt.y = std::clamp<LONG>(pt.y, y0, y0 + cy - 1);
  } else {
    // Without usable screen metrics only negative coordinates are corrected.
    pt.x = std::max<LONG>(pt.x, 0);
    pt.y = std::max<LONG>(pt.y, 0);
  }
  return pt;
}
