// The survey frame's launcher pane: its making, and the binder's and the cabinets' notices
// that go on to it.
#include "frame/CVSvyFrameWnd.h"
#include "launcher/CVSvyWinsBar.h"
#include "ole/COleVariant.h"
#include "suite/PelorinDocTable.h"
#include "win32/Mbcs.h"

int CVSvyFrameWnd::CreateWinsPane() {
  auto* pane = new CVSvyWinsBar;
  if (!pane->CreateSvyWinsBar(this)) {
    delete pane;
    return 0;
  }
  pane->SetWindowText(SJIS("ZARPHメニュー"));
  pane->ShowWindow(SW_SHOW);
  AppendPane(pane);
  m_pWinsBar = pane;
  return 1;
}

LRESULT CVSvyFrameWnd::OnVmsgDocTblEvent(WPARAM wParam, LPARAM lParam) {
  // wParam the document number, lParam the kind of change
  if (m_pWinsBar) m_pWinsBar->OnDocTblEvent((tagDOCTBLE_VENT_TYPE)lParam, COleVariant((LONG)wParam));
  return 0;
}
