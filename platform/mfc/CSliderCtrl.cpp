/*
 * Supplies the run-time class record that names CWnd as base.
 */
#include "mfc/CSliderCtrl.h"

IMPLEMENT_DYNAMIC(CSliderCtrl, CWnd)
