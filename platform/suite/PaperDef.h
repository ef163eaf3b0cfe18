// The paper-definition library's paper dialog: a standard paper (A0 to A4, landscape or
// portrait) in combo box 1001, the scale denominator in edit 1002, automatic scale and
// centring (check box 1003), placement taken from the part document (1004). On OK the
// paper, the scale and the two switches are stored; 1 on OK, 0 on cancel.
#pragma once
#include "suite/PAPER_STRUCT.h"
#include "win32/WinTypes.h"

class CWnd;

#define PAPERDEF_IDD_SELECT 9111

int PaperDef_SelectDlg2(CWnd* pParent, PAPER_STRUCT& paper, int* pScale, int* pCenter, int* pOpenjkn);

namespace svy {
// The standard papers of the dialog, in its order.
int PaperDefCount();
PAPER_STRUCT PaperDefAt(int i);
}  // namespace svy
