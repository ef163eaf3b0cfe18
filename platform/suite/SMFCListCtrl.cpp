/*
 * Counts columns by asking for each index until GetColumn fails.
 */
#include "suite/SMFCListCtrl.h"

IMPLEMENT_DYNAMIC(SMFCListCtrl, CMFCListCtrl)

int SMFCListCtrl::GetColumnCount() const {
  int n = 0;
  LVCOLUMN c{};
  c.mask = LVCF_WIDTH;
  while (n < 256 && GetColumn(n, &c)) ++n;
  return n;
}
