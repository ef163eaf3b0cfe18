/*
 * Formats coordinate values as fixed-point text and pads texts on the left to a given width in
 * bytes.
 */
#include "suite/TXYDA_Nt.h"

#include <cmath>
#include <cstdio>

CString TXYDA_Nt::Format(double v) const {
  if (!std::isfinite(v)) return CString();
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", m_nMode == 1 ? 3 : 4, v);
  return CString(buf);
}

void PadLeft(CString& str, int nLen) {
  const int n = str.GetLength();
  if (n >= nLen) return;
  str = CString(' ', nLen - n) + str;
}
