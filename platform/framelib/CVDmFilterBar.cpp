/*
 * Checks elements of the bound document against the set of filtered DM codes, and makes the pane's
 * window.
 */
#include "framelib/CVDmFilterBar.h"

#include "dem/DmExtElm.h"
#include "win32/Mbcs.h"

IMPLEMENT_DYNAMIC(CVDmFilterBar, CVBasePane)

int CVDmFilterBar::IsFilterCheck(CVDocument* pDoc, DEMELM* pElm, int, int, int) const {
  if (!pDoc || pDoc != m_pDoc || !pElm) return 1;
  CDMElementRec e;
  // The element record is tried before the group record. With 2101 in the set, an element of that
  // code gives 0 and one of 2102 gives 1; an element with neither record passes.
  if (GetDM_ExtElm(pElm, e)) return m_codes.count(e.wDmCode) ? 0 : 1;
  CDMGrupRec g;
  if (GetDM_ExtElm(pElm, g)) return m_codes.count(g.wDmCode) ? 0 : 1;
  return 1;
}

int CVDmFilterBar::CreateDmFilterBar(CWnd* pParent) {
  return CDockablePane::Create(SJIS("ＤＭフィルタ"), pParent, CSize(200, 300), TRUE, 4150,
                               WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | CBRS_ALIGN_LEFT)
             ? 1
             : 0;
}
