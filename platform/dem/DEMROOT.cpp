/*
 * Binds an object to the model's root record and keeps the last page rectangle there, with a flag
 * that says whether it may be taken over.
 */
#include "dem/DEMROOT.h"

#include "dem/DEMPAGE.h"

DEMROOT::DEMROOT(DEM* dem) : DEMOBJ(dem, Deferred{}) { Setup(DEM_ROOTNO, DEM_NONE, nullptr); }

void DEMROOT::SetLastPageRect(int flag, WORD page, const RECTX& r) {
  DemRootRec& b = m_b.Edit();
  b.bLastPageFlag = flag ? 1 : 0;
  b.wLastPage = page;
  b.lastPageRect = r;
}

// When the flag is off, page and r keep what the caller had in them.
BOOL DEMROOT::GetLastPageRect(WORD& page, RECTX& r) const {
  const DemRootRec& b = m_b.Get();
  if (!b.bLastPageFlag) return FALSE;
  page = b.wLastPage;
  r = b.lastPageRect;
  return TRUE;
}

void DEMROOT::SetContinuePageRect(BOOL on) {
  DemRootRec& b = m_b.Edit();
  b.bSw = on ? (BYTE)(b.bSw | DEMROOT_CONTPAGE) : (BYTE)(b.bSw & ~DEMROOT_CONTPAGE);
}

DEMPAGE* DEMROOT::CreatePageFromOrder(WORD order, int withDeleted) const {
  return m_dem ? m_dem->CreatePageObjFromOrder(order, withDeleted) : nullptr;
}
