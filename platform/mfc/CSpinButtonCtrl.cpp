/*
 * Supplies the run-time class record that names CWnd as base.
 */
#include "mfc/CSpinButtonCtrl.h"

IMPLEMENT_DYNAMIC(CSpinButtonCtrl, CWnd)
