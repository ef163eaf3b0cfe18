#include "frame/SvyPaneDialog.h"

CSize SvyPaneSizeAround(CWnd* pPane, CWnd* pDlg, int margin) {
  CRect dlg, wnd, client;
  pDlg->GetWindowRect(&dlg);
  pPane->GetWindowRect(&wnd);
  pPane->GetClientRect(&client);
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
