#include "frame/CZaSelToolBar.h"

IMPLEMENT_DYNAMIC(CZaSelToolBar, CToolBar)

BEGIN_MESSAGE_MAP(CZaSelToolBar, CToolBar)
ON_MESSAGE(WM_IDLEUPDATECMDUI, &CZaSelToolBar::OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

// The dialog is the target, not a frame: the bar lives in a dialog's client area.
LRESULT CZaSelToolBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM) {
  if (IsWindowVisible())
    if (CWnd* parent = GetParent()) OnUpdateCmdUI(reinterpret_cast<CFrameWnd*>(parent), (BOOL)wParam);
  return 0;
}
