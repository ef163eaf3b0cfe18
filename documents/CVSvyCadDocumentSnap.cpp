// Snapping in the survey CAD document: the model's figures and the paper's corners, and on
// the first page the part drawings of the active area. The snap data around a search are
// made alike for both survey documents.
#include <memory>

#include "dem/DEM.h"
#include "dem/DEMPAGE.h"
#include "dem/DemSnapData.h"
#include "documents/CVSvyCadDocument.h"
#include "documents/CVTamrelSubData.h"
#include "framelib/CVDocView.h"

int CVSvyCadDocument::SnapOnPage(CVDocument* pDoc, CVDocView* pView, WORD wMode, CPoint point, PT& ptResult,
                                 CVDocSnapResult* pResult, const std::function<void(DEMPAGE&, DemSnapData&)>& search) {
  DEM* dem = pDoc ? pDoc->GetDem() : nullptr;
  if (!dem || !pView) return 0;
  const WORD order = pView->GetPageOrder();
  std::unique_ptr<DEMPAGE> page(dem->CreatePageObjFromOrder(order));
  if (!page || page->IsError()) return 0;
  DEM_GRIDDATA grid;
  const BOOL hasGrid = pView->GetGridData(grid);
  DemSnapData sd(dem, nullptr, order, pView->GetMtrx(), wMode, point, hasGrid ? &grid : nullptr, 9999);
  search(*page, sd);
  PT found;
  if (!sd.GetResault(found)) return 0;
  ptResult = found;
  if (pResult) pResult->SetDemSnapResult(sd.GetSnapResult());
  return 1;
}

int CVSvyCadDocument::Snap(CVDocView* pView, WORD wMode, CPoint point, PT& ptResult, CVDocSnapResult* pResult) {
  if (!(m_bPaperSnap || m_bPartzuSnap) || !wMode) return 0;
  return SnapOnPage(this, pView, wMode, point, ptResult, pResult, [&](DEMPAGE& page, DemSnapData& sd) {
    if (m_bPaperSnap) {
      page.SnapPt(sd);
      double w = 0, h = 0;
      page.GetPageArea(w, h);
      POLY corners(4);
      for (const PT& p : {PT(0, 0, PT_NONE), PT(w, 0, PT_NONE), PT(w, h, PT_NONE), PT(0, h, PT_NONE)}) corners.Add(p);
      (~sd.GetElmMtrx()).XY(corners);
      sd.SrchPoly(corners, 1);
    }
    CVTamrelSubData* sub = Sub();
    MTRX area;
    if (m_bPartzuSnap && pView->GetPageOrder() == 0 && sub && sub->IsPartzuDB() &&
        sub->GetUPMtrx(sub->GetActiveAreaNo(), area)) {
      sd.SetElmMtrx(area, TRUE);
      sd.SetPartzuSw(TRUE);
      sub->Snap(sd);
    }
  });
}
