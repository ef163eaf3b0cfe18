// One column of a launcher grid: its title, the grid control's attribute, its width (in
// average character widths in a start-up table, in pixels in a grid) and its visibility
// class in the low two bits of the flags (0 hidden by default, 1 shown, 2 always shown).
#pragma once
#include "mfc/CString.h"

struct GCOLINFO {
  CString strTitle;
  DWORD dwAttr = 0;
  int nWidth = 0;
  DWORD dwFlags = 0;
};
