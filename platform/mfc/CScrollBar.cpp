#include "mfc/CScrollBar.h"

IMPLEMENT_DYNAMIC(CScrollBar, CWnd)
