/*
 * Finds a page's place among the model's pages and looks up its divisions by walking the store's
 * chains, where each record's next names the following one until DEM_NONE. The page's own values
 * sit in the body m_b, read through Get and changed through Edit.
 */
#include "dem/DEMPAGE.h"

#include "dem/DEMDIVISION.h"

DEMPAGE::DEMPAGE(DEM* dem, ULONG no, ULONG parentNo, DEMOBJ* parent) : DEMOBJ(dem, Deferred{}) {
  Setup(no, parentNo, parent);
}

WORD DEMPAGE::GetPageOrderNo() const {
  const DemRecHead* self = Node();
  if (!self || !self->IsLive()) return 0xFFFF;
  const DemStore& st = m_dem->Store();
  WORD order = 0;
  for (ULONG n = st.Root().first; n != DEM_NONE;) {
    const DemRecHead* h = st.Get(n);
    if (!h) break;
    if (h == self) return order;
    // Deleted pages stay in the chain but do not count: in a chain of A, deleted B and C, page C
    // gets order 1.
    if (h->IsLive() && h->kind == DEMOBJ_PAGE) order++;
    n = h->next;
  }
  return 0xFFFF;
}

void DEMPAGE::SetPageArea(double w, double h, int flag) {
  (void)flag;
  DemPageRec& b = m_b.Edit();
  b.dWidth = w;
  b.dHeight = h;
}

BOOL DEMPAGE::GetPageArea(double& w, double& h) const {
  if (!IsValid() && IsAppended()) return FALSE;
  w = m_b.Get().dWidth;
  h = m_b.Get().dHeight;
  return TRUE;
}

ULONG DEMPAGE::GetDivisionNoFromID(ULONG id) const {
  const DemRecHead* self = Node();
  if (!self) return DEM_NONE;
  const DemStore& st = m_dem->Store();
  for (ULONG n = self->first; n != DEM_NONE;) {
    const DemRecHead* h = st.Get(n);
    if (!h) break;
    // The kind must be tested before the cast, because only a division node has this body.
    if (h->IsLive() && h->kind == DEMOBJ_DIVISION && static_cast<const DemDivNode*>(h)->b.ulId == id) return n;
    n = h->next;
  }
  return DEM_NONE;
}

// The caller owns the returned object.
DEMDIVISION* DEMPAGE::CreateDivisionFromID(ULONG id) const {
  ULONG no = GetDivisionNoFromID(id);
  return no == DEM_NONE ? nullptr : new DEMDIVISION(m_dem, no);
}
