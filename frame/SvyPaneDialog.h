// A pane that hosts one dialog over its client area, inside a margin.
#pragma once
#include "mfc/CWnd.h"

// The pane's window size that shows the dialog whole with `margin` pixels on every side.
CSize SvyPaneSizeAround(CWnd* pPane, CWnd* pDlg, int margin);
// Lays the dialog over the pane's client area less `margin` on every side; nothing without
// the dialog's window.
void SvyPlacePaneDialog(CWnd* pPane, CWnd* pDlg, int margin);
// A popup menu's point on the screen: kept on the virtual screen (a point left of or above
// the primary monitor may lie on another one), never off it.
CPoint SvyClampToScreen(CPoint pt);
