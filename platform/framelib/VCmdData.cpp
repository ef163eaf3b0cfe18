/*
 * Keeps a drawing command as division and element numbers, and answers a draw request by updating
 * all views.
 */
#include "framelib/VCmdData.h"

#include "dem/DEMDIVISION.h"
#include "dem/DEMELM.h"
#include "framelib/CVDocument.h"

VCmdDraw_SingleElm::VCmdDraw_SingleElm(DEMDIVISION* pDiv, DEMELM* pElm, int n1, int n2, int n3)
    : m_ulDiv(pDiv ? pDiv->GetNo() : DEM_NONE), m_ulElm(pElm ? pElm->GetNo() : DEM_NONE), m_n{n1, n2, n3} {}

int VCmdData::DrawData(CVDocument* pDoc, VCmdDraw_SingleElm* pCmd, WORD wPage, int nFlag, int n1, int n2) {
  (void)wPage, (void)nFlag, (void)n1, (void)n2;
  // A command built from a null element holds DEM_NONE and stops here without a repaint.
  if (!pDoc || !pCmd || pCmd->GetElmNo() == DEM_NONE) return 0;
  pDoc->AllViewUpdate();
  return 1;
}
