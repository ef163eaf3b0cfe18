#include "framelib/CTooltipManager.h"

void CTooltipManager::SetTooltipText(SVY_TOOLHIT* pTI, CToolTipCtrl*, UINT, const CString& strText, LPCTSTR lpszDescr) {
  if (!pTI) return;
  pTI->strTitle = strText;
  pTI->strDescr = lpszDescr ? lpszDescr : "";
}
