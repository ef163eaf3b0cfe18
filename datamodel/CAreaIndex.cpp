/*
 * Steps a counter to the next number a document owns and hands it out as an area number. With d =
 * 3 and m = 0b010 a counter at 1 passes 2 and 3 and stops at 4, since 4 % 3 is 1. A counter at
 * 0xFFFF stays exhausted.
 */
#include "datamodel/CAreaIndex.h"

BOOL SvyDivNextNo(DWORD& counter, DWORD limit, WORD d, WORD m) {
  if (d == 0) return FALSE;
  const bool all = d == 1 || m == 0xFFFF;
  auto owned = [&](DWORD n) {
    const DWORD r = n % d;
    return r < 16 && ((m >> r) & 1);
  };
  if (!all) {
    // a mask that allows no residue would search for ever
    bool any = false;
    for (DWORD r = 0; r < d && r < 16 && !any; r++) any = (m >> r) & 1;
    if (!any) return FALSE;
  }
  if (counter >= limit) return FALSE;
  DWORD c = counter + 1;
  while (c < limit && !all && !owned(c)) c++;
  counter = c;
  return c < limit;
}

WORD CAreaIndex::GetIndex(WORD wArea) {
  if (m_wCounter == 0xFFFF) return 0xFFFF;
  if (wArea != 0xFFFF) {
    if (wArea > m_wCounter) m_wCounter = wArea;
    return wArea;
  }
  DWORD c = m_wCounter;
  BOOL ok = SvyDivNextNo(c, 0xFFFF, m_wDivNum, m_wDivMsk);
  m_wCounter = (WORD)c;
  return ok ? m_wCounter : 0xFFFF;
}
