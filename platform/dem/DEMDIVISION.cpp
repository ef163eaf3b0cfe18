/*
 * Answers what a division's own record cannot: whether its parent page is a paper page, its matrix
 * combined with the root's, and a page object made from the parent number.
 */
#include "dem/DEMDIVISION.h"

#include "dem/DEMPAGE.h"

DEMDIVISION::DEMDIVISION(DEM* dem, ULONG no, ULONG parentNo, DEMOBJ* parent) : DEMOBJ(dem, Deferred{}) {
  Setup(no, parentNo, parent);
}

BOOL DEMDIVISION::GetIsPaper(int withPage) const {
  if (Has(DEMDIV_PAPER)) return TRUE;
  if (!withPage || !m_dem) return FALSE;
  const DemRecHead* p = m_dem->Store().Get(GetParentNo());
  // The kind is tested before the cast, which holds only for a page record.
  return p && p->kind == DEMOBJ_PAGE && (static_cast<const DemPageNode*>(p)->b.bSw & DEMPAGE_PAPER) ? TRUE : FALSE;
}

MTRX DEMDIVISION::GetUPMtrx(int mode) const {
  MTRX m = m_b.Get().mtrx;
  if (mode == 0 && m_dem) m *= m_dem->Store().Root().b.mtrx;
  return m;
}

DEMPAGE* DEMDIVISION::CreatePageObj() const {
  if (!m_dem) return nullptr;
  const DemRecHead* p = m_dem->Store().GetPresent(GetParentNo());
  if (!p || p->kind != DEMOBJ_PAGE) return nullptr;
  return new DEMPAGE(m_dem, p->no);
}
