#include "frame/CZaSelStatusBar.h"

IMPLEMENT_DYNAMIC(CZaSelStatusBar, CStatusBar)

BEGIN_MESSAGE_MAP(CZaSelStatusBar, CStatusBar)
ON_MESSAGE(WM_IDLEUPDATECMDUI, &CZaSelStatusBar::OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

// The dialog is the target, not a frame: the bar lives in a dialog's client area.
LRESULT CZaSelStatusBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM) {
  if (IsWindowVisible())
    if (CWnd* parent = GetParent()) OnUpdateCmdUI(reinterpret_cast<CFrameWnd*>(parent), (BOOL)wParam);
  return 0;
}
