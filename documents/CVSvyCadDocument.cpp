#include "documents/CVSvyCadDocument.h"

#include <memory>
#include <vector>

#include "datamodel/SvyAreaMapTbl.h"
#include "dem/DEM.h"
#include "dem/DEMDIVISION.h"
#include "dem/DEMPAGE.h"
#include "dem/DEMROOT.h"
#include "documents/CVTamrelSubData.h"
#include "frame/CVSvyFrameWnd.h"
#include "framelib/CVDocView.h"
#include "framelib/Tlk.h"
#include "framelib/CVSvyRoadBar.h"

IMPLEMENT_DYNCREATE(CVSvyCadDocument, CVCadDocument)

namespace {

CVTamrelSubData* SubOf(CVDocument* doc) {
  CVDocSubData* s = doc->GetSubData();
  return s && s->IsKindOf(RUNTIME_CLASS(CVTamrelSubData)) ? static_cast<CVTamrelSubData*>(s) : nullptr;
}

// the active area of page 0, with the area lock lifted for the switch
void ActivateArea(CVTamrelSubData* sub, WORD area) {
  const int lock = sub->SetAreaLock(0);
  sub->SetActiveAreaNo(0, area);
  sub->SetAreaLock(lock);
}

}  // namespace

CVDocSubData* CVSvyCadDocument::CreateSubData(HWND hWnd) {
  return GetPartSysData() ? new CVTamrelSubData(this, hWnd, 0) : nullptr;
}

BOOL CVSvyCadDocument::GetAreaNoInDivision(const DEMDIVISION* pDiv, WORD& wArea, int bLimit) {
  return ::GetAreaNoInDivision(pDiv, wArea, bLimit);
}

SvyZumenKind* CVSvyCadDocument::GetZumenKind() {
  CVTamrelSubData* sub = SubOf(this);
  return sub ? &sub->GetZumenKind() : nullptr;
}

int CVSvyCadDocument::CreateNewData() {
  const DWORD guard = GetCreateGuard();
  if (guard != 0 && guard != 0xFFFFFFFF) return 1;
  if (!CVCadDocument::CreateNewData()) return 0;
  CVTamrelSubData* sub = SubOf(this);
  if (!sub) return 0;
  CVSvyFrameWnd* frame = SvyGetMainFrame();
  if (frame && frame->PRoadBar() && frame->PRoadBar()->IsActive()) {
    sub->OnAfterCreateData();
    return 1;
  }
  // 1 metre of survey is 4 millimetres of paper
  MTRX m;
  m.Axis();
  m.Zoom(4.0);
  const RECTX r = DEMROOT(GetDem()).Rect();
  const MTRX inv = ~m;
  SVY_AREACREATEDATA rec;
  rec.poly = POLY(5);
  for (const PT& p : {PT(0, 0, 1e-16), PT(r.x2, 0, 1e-16), PT(r.x2, r.y2, 1e-16), PT(0, r.y2, 1e-16), PT(0, 0, 1e-16)})
    rec.poly.Add(inv.XY(p));
  rec.wPageOrderNo = 0;
  rec.nType = SVY_AREATYPE_BASE;
  rec.nKind = 1;
  rec.pt1 = rec.poly[0];
  rec.pt2 = rec.poly[1];
  rec.mtrx = m;
  const WORD area = sub->CreateDivArea(rec, nullptr);
  if (area == 0xFFFF || !sub->ToDemMode()) return 0;
  const int result = sub->OnAfterCreateData();
  if (!result) return 0;
  ActivateArea(sub, area);
  return result;
}

int CVSvyCadDocument::AfterLoadData() {
  CVTamrelSubData* sub = SubOf(this);
  if (!sub || !sub->OnAfterLoadData(0)) return 0;
  DEM* dem = GetDem();
  // the divisions of the shown page become areas, and its current one the active area
  CVDocView* view = TlkGetActiveView(GetApp());
  const WORD order = view && view->GetDocument() == this ? view->GetPageOrder() : 0xFFFF;
  std::unique_ptr<DEMPAGE> page(order != 0xFFFF ? dem->CreatePageObjFromOrder(order) : nullptr);
  if (page && !page->IsError()) {
    const ULONG current = page->GetCurrentDivisionNo();
    std::vector<ULONG> divs;
    for (ULONG c = page->GetFirstChildNo(); c != DEM_NONE;) {
      DEMOBJ o(dem, c);
      c = o.GetNextNo();
      if (o.GetObjFlag() == DEMOBJ_DIVISION && !o.IsDelete()) divs.push_back(o.GetNo());
    }
    for (ULONG no : divs) sub->PutDivisionData(no);
    if (current != DEM_NONE) {
      DEMDIVISION div(dem, current);
      WORD area = 0;
      if (!div.IsError() && GetAreaNoInDivision(&div, area, sub->GetLimiter()) && area) {
        ActivateArea(sub, area);
        return 1;
      }
    }
  }
  // else the first area of the survey, enlarged and whole drawings in turn, then a paper one
  std::unique_ptr<Svypz_NoName> list(sub->MakeArealist(0xFFFF));
  auto pick = [&](int kind, bool paper) {
    for (Svypz_NoName* p = list.get(); p; p = p->pNext) {
      std::unique_ptr<DEMDIVISION> div(sub->CreateAreaDivision((WORD)p->dwNo));
      if (!div || (int)(div->GetSysParam() & 0xFF) != kind || (div->GetIsPaper(1) != 0) != paper) continue;
      ActivateArea(sub, (WORD)p->dwNo);
      return true;
    }
    return false;
  };
  for (int kind : {1, 2, 3})
    if (pick(kind, false)) return 1;
  pick(1, true);
  return 1;
}

int CVSvyCadDocument::OnRepairDocument(int nCode, LPCTSTR lpszPath) {
  if (!CVCadDocument::OnRepairDocument(nCode, lpszPath)) return 0;
  CVTamrelSubData* sub = SubOf(this);
  return sub ? sub->OnAfterLoadData(1) : 0;
}

void CVSvyCadDocument::OnDemEvent(ULONG ulSource, const DEM_EVENT_DATA& ev) {
  CVCadDocument::OnDemEvent(ulSource, ev);
  if (CVTamrelSubData* sub = SubOf(this)) sub->OnDemEvent(ev);
}
