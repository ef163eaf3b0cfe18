// A pane that hosts one dialog over its client area, inside a margin.
#pragma once
#include "mfc/CWnd.h"

// The pane's window size that shows the dialog whole with `margin` pixels on every side.
CSize SvyPaneSizeAround(CWnd* pPane, CWnd* pDlg, int margin);
// Lays the dialog over the pane's client area less `margin` on every side; nothing without
// the dialog's window.
void SvyPlacePaneDialog(CWnd* pPane, CWnd* pDlg, int margin);
