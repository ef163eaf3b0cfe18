/*
 * Holds the target of a copy and the one matrix its geometry goes through, the product m1 * m2,
 * tested once for identity.
 */
#include "dem/DemCopyData.h"

#include "dem/DEMDIVISION.h"
#include "dem/DEMPAGE.h"

DemCopyData::DemCopyData(DEM* dem, DEMOBJ* src, WORD page, const MTRX& m1, const MTRX& m2, ULONG mode)
    : m_dem(dem), m_src(src), m_page(page), m_m(m1 * m2), m_mode(mode) {
  m_identity = m_m.IsIdentity();
}

// Only the number is kept, so the page object may go away afterwards; null clears the target.
void DemCopyData::SetTargetPage(const DEMPAGE* page) { m_targetPage = page ? page->GetNo() : DEM_NONE; }

void DemCopyData::SetTargetDivision(const DEMDIVISION* div) { m_targetDiv = div ? div->GetNo() : DEM_NONE; }
