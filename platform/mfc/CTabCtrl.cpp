/*
 * Defines the tab control's run-time class record, with CWnd as base.
 */
#include "mfc/CTabCtrl.h"

IMPLEMENT_DYNAMIC(CTabCtrl, CWnd)
