/*
 * Hands out command numbers from one 16-bit counter shared by all high words: recording 0x00050009
 * makes the next low word at least 10.
 */
#include "datamodel/CCommandIndex.h"

#include "datamodel/CAreaIndex.h"

DWORD CCommandIndex::GetIndex(WORD wHigh, DWORD dwCmdNo) {
  if (m_wCounter == 0xFFFF) return 0xFFFFFFFF;
  if (dwCmdNo != 0xFFFFFFFF) {
    const WORD low = (WORD)(dwCmdNo & 0xFFFF);
    if (low > m_wCounter) m_wCounter = low;
    return dwCmdNo;
  }
  DWORD c = m_wCounter;
  BOOL ok = SvyDivNextNo(c, 0xFFFF, m_wDivNum, m_wDivMsk);
  m_wCounter = (WORD)c;
  return ok ? ((DWORD)wHigh << 16) | m_wCounter : 0xFFFFFFFF;
}
