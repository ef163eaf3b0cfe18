// The survey frame's launcher panes.
#include "frame/CVSvyFrameWnd.h"
#include "frame/CVSvyDrawSwBar.h"
#include "launcher/CVSvyWinsCadBar.h"
#include "win32/Mbcs.h"

int CVSvyFrameWnd::CreateWinsCadPane() {
  auto* pane = new CVSvyWinsCadBar;
  if (!pane->CreateSvyWinsCadBar(this)) {
    // A pane that could not be created is still owned here and must be freed; m_pWinsCadBar is set
    // only after success, so failure leaves it unchanged.
    delete pane;
    return 0;
  }
  pane->SetWindowText(SJIS("ZARPH CADメニュー"));
  pane->ShowWindow(SW_SHOW);
  AppendPane(pane);
  m_pWinsCadBar = pane;
  return 1;
}

CVBasePane* CVSvyFrameWnd::PSvyDrawSwBar() const { return m_pDrawSwBar; }
