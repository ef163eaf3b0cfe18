/*
 * Keeps switches in two maps; a key that was never set yields a default DMFILTER_SW, and looking
 * it up adds no entry.
 */
#include "suite/DmFilterManager.h"

DMFILTER_SW DmFilterManager::GetBaseSw(int nKind) const {
  auto it = m_base.find(nKind);
  return it == m_base.end() ? DMFILTER_SW{} : it->second;
}

void DmFilterManager::SetBaseDrawSw(int nKind, BOOL bOn) {
  // Starting from the current switches keeps select and export as they were.
  DMFILTER_SW sw = GetBaseSw(nKind);
  sw.bDraw = bOn ? 1 : 0;
  m_base[nKind] = sw;
}

DMFILTER_SW DmFilterManager::GetCodeSw(WORD wCode, BYTE bSub, BYTE bClass) const {
  auto it = m_code.find({wCode, bSub, bClass});
  return it == m_code.end() ? DMFILTER_SW{} : it->second;
}
