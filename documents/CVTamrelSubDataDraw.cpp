// The part-drawing entry points of a survey document: the current area's matrix, drawing
// and printing, searches and snap handed to the binder survey data with the document's
// drawing switches, the part document's map switches and the lists of its survey objects.
#include <memory>
#include <unordered_set>

#include "datamodel/CVSvyObjMap.h"
#include "datamodel/SvyAreaMapTbl.h"
#include "datamodel/TrelkSvySysData.h"
#include "dem/DEM.h"
#include "dem/DEMDIVISION.h"
#include "dem/DEMPAGE.h"
#include "dem/DEMROOT.h"
#include "dem/DemAttr.h"
#include "dem/DemDrawData.h"
#include "documents/CVSvyCadDocument.h"
#include "documents/CVSvyPartDocument.h"
#include "documents/CVTamrelSubData.h"
#include "frame/PzExFontScope.h"
#include "geometry/GeoFunc.h"
#include "mfc/CDWordArray.h"
#include "partdrawing/SvyPzDocJkn.h"
#include "partdrawing/SvyPzDocJkn_Blk.h"
#include "dem/DmDbDocManager.h"
#include "win32/Mbcs.h"

// Calls go through the gates PartzuIsActive and IsPartzuDB before GetSvySysData is used, and those
// that need a place in the drawing also need GetUPMtrx to find the current area's division. A
// closed gate is no error: the call gives its own "nothing" value or returns silently. Screen
// drawing runs DrawData, DrawPartData, DrawPartzuData, DrawPartzu; printing takes its own first
// two steps and joins at DrawPartzuData, which alters the shared attribute tables for one pass and
// restores them. The map switches and lists bypass the store and work on the object maps.
int GetDemFirstPageRect(DEM* pDem, RECTX& rect) {
  std::unique_ptr<DEMPAGE> page(pDem ? pDem->CreatePageObjFromOrder(0) : nullptr);
  double w = 0, h = 0;
  // A null model leaves page null, so the tests must run in this order; rect is written only on
  // success.
  if (!page || page->IsError() || !page->GetPageArea(w, h)) return 0;
  rect = RECTX(0, 0, w, h);
  return 1;
}

int Tamrel_GetPartzuUPMtrx(CVDocument* pDoc, WORD wArea, MTRX& mtrx) {
  CVDocSubData* s = pDoc ? pDoc->GetSubData() : nullptr;
  // The run-time class check is what makes the static_cast below valid, since a document may carry
  // another kind of sub data.
  if (!s || !s->IsKindOf(RUNTIME_CLASS(CVTamrelSubData))) return 0;
  return static_cast<CVTamrelSubData*>(s)->GetUPMtrx(wArea, mtrx);
}

int Tamrel_GetCadzuUPMtrx(CVDocument* pDoc, WORD wArea, MTRX& mtrx) {
  if (!pDoc || !pDoc->IsKindOf(RUNTIME_CLASS(CVSvyCadDocument))) return 0;
  CVDocSubData* s = pDoc->GetSubData();
  if (!s || !s->IsKindOf(RUNTIME_CLASS(CVTamrelSubData))) return 0;
  // Here wArea really selects the area, and neither active part drawings nor the binder's store is
  // needed. On 0 the caller's matrix is unchanged.
  std::unique_ptr<DEMDIVISION> div(static_cast<CVTamrelSubData*>(s)->CreateAreaDivision(wArea));
  if (!div) return 0;
  mtrx = div->GetUPMtrx(1);
  return 1;
}

int CVTamrelSubData::GetUPMtrx(WORD, MTRX& mtrx) {
  if (!PartzuIsActive() || !IsPartzuDB() || !m_pDocument) return 0;
  WORD area;
  // A part document uses area 0, a CAD document its active area. With area 3 active, a call for
  // area 7 still gets the matrix of area 3.
  if (m_pDocument->IsKindOf(RUNTIME_CLASS(CVSvyPartDocument))) area = 0;
  else if (m_pDocument->IsKindOf(RUNTIME_CLASS(CVSvyCadDocument))) area = m_wActiveArea;
  else return 0;
  std::unique_ptr<DEMDIVISION> div(CreateAreaDivision(area));
  if (!div) return 0;
  mtrx = div->GetUPMtrx(1);
  return 1;
}

// ---- handed on to the binder survey data

void CVTamrelSubData::DrawPartArray(const CDWordArray& parts, DemDrawData* pDD) {
  if (PartzuIsActive() && IsPartzuDB()) GetSvySysData()->DrawPartArray(parts, pDD, &SvyPzJkn(), 0, -1);
}

void CVTamrelSubData::DrawZahyouArray(const CDWordArray& addrs, DemDrawData* pDD) {
  if (PartzuIsActive() && IsPartzuDB()) GetSvySysData()->DrawZahyouArray(addrs, pDD, &SvyPzJkn(), 0, -1);
}

int CVTamrelSubData::DrawAlphaPaint(WORD wArea, VDocPrintData* pPrintData, PFN_PZALPHAPAINT pfn, long lData) {
  MTRX m;
  // Returns 1, not 0, when there is nothing to paint, unlike the searches below.
  if (!PartzuIsActive() || !IsPartzuDB() || !GetUPMtrx(wArea, m)) return 1;
  return GetSvySysData()->DrawAlphaPaint(pPrintData, pfn, lData, m, &SvyPzJkn());
}

void CVTamrelSubData::DrawPartzuDoc(ULONG ulNo, int bPart, int nOnMode) {
  if (PartzuIsActive() && IsPartzuDB()) GetSvySysData()->DrawPartzuDoc(m_pDocument, ulNo, bPart, nOnMode, 0);
}

int CVTamrelSubData::GetPartAreaU(ULONG ulPart, RECTX& rect) {
  if (!PartzuIsActive() || !IsPartzuDB()) return 0;
  return GetSvySysData()->GetPartAreaU(ulPart, rect);
}

int CVTamrelSubData::GetPartDst(ULONG ulPart, const PT& pt, const double& r, double* pDst, WORD wArea) {
  MTRX m;
  // On this early 0 nothing has been written to pDst, so the caller must test the result before
  // reading it.
  if (!PartzuIsActive() || !IsPartzuDB() || !GetUPMtrx(wArea, m)) return 0;
  return GetSvySysData()->GetPartDst(ulPart, pt, r, m, pDst, &SvyPzJkn());
}

int CVTamrelSubData::GetPartViewAreaU(RECTX& rect) {
  if (!PartzuIsActive() || !IsPartzuDB()) return 0;
  return GetSvySysData()->GetPartViewAreaU(rect, &SvyPzJkn());
}

int CVTamrelSubData::SearchPart(const double& r, const PT& pt, CDWordArray& out, WORD wArea) {
  MTRX m;
  if (!PartzuIsActive() || !IsPartzuDB() || !GetUPMtrx(wArea, m)) return 0;
  // Emptied only once the gates are passed; after an early 0 the array still holds what the caller
  // had in it.
  out.RemoveAll();
  return GetSvySysData()->SearchPart(r, pt, m, out, &SvyPzJkn());
}

int CVTamrelSubData::SearchPart(const POLY& poly, CDWordArray& out, int bAll, WORD wArea) {
  MTRX m;
  if (!PartzuIsActive() || !IsPartzuDB() || !GetUPMtrx(wArea, m)) return 0;
  out.RemoveAll();
  return GetSvySysData()->SearchPart(poly, m, out, bAll, &SvyPzJkn());
}

int CVTamrelSubData::SearchZa(const double& r, const PT& pt, CDWordArray& out, WORD wArea) {
  MTRX m;
  // This overload reports a closed gate as -1, and it does not empty the array itself, unlike the
  // polygon overload.
  if (!PartzuIsActive() || !IsPartzuDB() || !GetUPMtrx(wArea, m)) return -1;
  return GetSvySysData()->SearchZa(r, pt, m, out, &SvyPzJkn());
}

int CVTamrelSubData::SearchZa(const POLY& poly, CDWordArray& out, WORD wArea) {
  MTRX m;
  if (!PartzuIsActive() || !IsPartzuDB() || !GetUPMtrx(wArea, m)) return 0;
  out.RemoveAll();
  return GetSvySysData()->SearchZa(poly, m, out, &SvyPzJkn());
}

ULONG CVTamrelSubData::SearchZa(const double& r, const PT& pt, WORD wArea) {
  MTRX m;
  // 0xFFFFFFFF stands for "no point"; CollectKeys skips the same number.
  if (!PartzuIsActive() || !IsPartzuDB() || !GetUPMtrx(wArea, m)) return 0xFFFFFFFF;
  return GetSvySysData()->SearchZa(r, pt, m, &SvyPzJkn());
}

int CVTamrelSubData::SearchPartzuKsn(const double& r, const PT& pt, CArray<CSvyPartzuKsn>& out, WORD wArea) {
  MTRX m;
  if (!PartzuIsActive() || !IsPartzuDB() || !GetUPMtrx(wArea, m)) return 0;
  return GetSvySysData()->SearchPartzuKsn(r, pt, m, out, &SvyPzJkn());
}

void CVTamrelSubData::Snap(DemSnapData& snap) {
  if (!PartzuIsActive() || !IsPartzuDB()) return;
  // the survey top block of the conditions switched off hides the part drawings from the snap
  if (PzDocJkn().GetSvyTopBlk().GetSw() == 0) return;
  GetSvySysData()->Snap(snap, &SvyPzJkn());
}

// ---- the part document's map switches

void CVTamrelSubData::SetPartzuPartDrawSw(ULONG ulPart, int bSw) {
  // Area 0 with kind 2 is the part document's own part map; a null map makes the call do nothing.
  if (CVSvyObjMap* m = GetObjMap(0, 2)) m->SetDrawSw(ulPart, bSw, 1);
}
void CVTamrelSubData::SetPartzuPartDrawSwAll(int bSw) {
  if (CVSvyObjMap* m = GetObjMap(0, 2)) m->SetDrawSwAll(bSw);
}
void CVTamrelSubData::SetPartzuZahyouDrawAll(int bSw) {
  if (CVSvyObjMap* m = GetObjMap(0, 1)) m->SetDrawSwAll(bSw);
}
void CVTamrelSubData::SetPartzuPartReMakeSw(ULONG ulPart, int bSw) {
  if (CVSvyObjMap* m = GetObjMap(0, 2)) m->SetPartRemakeSw(ulPart, bSw);
}

// ---- lists

namespace {

// Appends the map's keys to out. The caller shares one seen set over all maps, so a number met in
// two areas is listed once: keys 5, 8 and then 8, 3 give 5, 8, 3.
void CollectKeys(CVSvyObjMap* m, CDWordArray& out, std::unordered_set<DWORD>& seen) {
  if (!m) return;
  POSITION pos = m->GetStartPosition();
  DWORD no = 0, code = 0;
  while (pos && m->GetNext(pos, no, code))
    if (no != 0 && no != 0xFFFFFFFF && seen.insert(no).second) out.Add(no);
}

}  // namespace

int CVTamrelSubData::GetPartTbl(CDWordArray& out) {
  out.RemoveAll();
  std::unordered_set<DWORD> seen;
  // With the limiter on, areas are visited by number, otherwise by slot, so the order of the list
  // can differ. Area 0, the part document's own map, is in neither walk. SVYAREA_MAXNO must stay
  // below 65535, or the WORD counter would wrap and never end the loop.
  if (m_bLimiter) {
    for (WORD a = 1; a <= SVYAREA_MAXNO; a++) CollectKeys(GetObjMap(a, 2), out, seen);
  } else {
    for (auto& t : m_areas)
      if (t) CollectKeys(t->GetMap(2), out, seen);
  }
  return 1;
}

int CVTamrelSubData::GetZahyoTbl(CDWordArray& out) {
  out.RemoveAll();
  std::unordered_set<DWORD> seen;
  if (m_bLimiter) {
    for (WORD a = 1; a <= SVYAREA_MAXNO; a++) CollectKeys(GetObjMap(a, 1), out, seen);
  } else {
    // Slots can be empty, hence the null test.
    for (auto& t : m_areas)
      if (t) CollectKeys(t->GetMap(1), out, seen);
  }
  return 1;
}

// ---- drawing

void CVTamrelSubData::DrawData(CDC* pDC, WORD wPage, CRect& rect, const MTRX& view) {
  MTRX m;
  // The 0 is only a filler, as GetUPMtrx picks the area itself.
  if (PartzuIsActive() && GetUPMtrx(0, m)) DrawPartData(pDC, wPage, rect, view, m);
}

void CVTamrelSubData::PrintData(CDC* pDC, WORD wPage, CRect& rect, const MTRX& view) {
  MTRX m;
  if (PartzuIsActive() && GetUPMtrx(0, m)) PrintPartData(pDC, wPage, rect, view, m);
}

void CVTamrelSubData::DrawPartData(CDC* pDC, WORD wPage, CRect& rect, const MTRX& view, const MTRX& area) {
  if (!PartzuIsActive() || !pDC || !m_pDocument || !m_pDocument->GetDem()) return;
  DemDrawData dd(pDC, m_pDocument->GetDem(), nullptr, wPage, view, 0x2000);
  dd.SetMtrx(area);
  dd.SetDrawRect(RECTX(rect.left, rect.top, rect.right, rect.bottom));
  DrawPartzuData(&dd);
}

void CVTamrelSubData::PrintPartData(CDC* pDC, WORD wPage, CRect&, const MTRX& view, const MTRX& area) {
  DEM* dem = m_pDocument ? m_pDocument->GetDem() : nullptr;
  if (!PartzuIsActive() || !pDC || !dem) return;
  DemDrawData dd(pDC, dem, nullptr, wPage, view, 0x2000);
  // DrawPartzuData recognises a print pass by this option bit, so it must be set before the call.
  // The switch mode below gains one bit and keeps its others.
  dd.SetOptionMode(0x10000000);
  dd.SetDrawSwMode((BYTE)(dd.GetDrawSwMode() | 0x80));
  dd.SetMtrx(area);
  // the paper: the first page, else the model's root; on a CAD sheet of exactly the paper's
  // size the sheet frame
  RECTX r;
  if (!GetDemFirstPageRect(dem, r)) r = DEMROOT(dem).Rect();
  if (!m_bPart)
    if (const SvyPlcZkk* plc = m_zumenKind.GetSvyPlcZkk()) {
      const PAPER_STRUCT& paper = plc->GetPaperData();
      // Sizes are compared by difference because they are floating-point. If either width or
      // height differs, the whole page stays the print area.
      if (_f_iszero(paper.Width - (r.x2 - r.x1)) && _f_iszero(paper.Height - (r.y2 - r.y1))) r = plc->GetZukakuRect();
    }
  // Two opposite corners are taken through the view. A view that flips y can swap them: (0, 0) and
  // (841, 594) at scale 10 may become (0, 5940) and (8410, 0), which Sort turns into 0, 0, 8410,
  // 5940.
  const PT a = view.XY(PT(r.x1, r.y1)), b = view.XY(PT(r.x2, r.y2));
  RECTX dev(a.x, a.y, b.x, b.y);
  dev.Sort();
  dd.SetDrawRect(dev);
  DrawPartzuData(&dd);
}

void CVTamrelSubData::DrawPartzuData(DemDrawData* pDD) {
  if (!pDD || !pDD->GetAttr()) return;
  DemAttr& attr = *pDD->GetAttr();
  // Bit 0 of the colour and width records is off for the pass. Afterwards each record's
  // state byte is put back as it was, so that what the pass itself marked does not stay.
  std::vector<std::pair<BYTE*, BYTE>> saved;
  // Keeps the address of each state byte with its old value, so the attribute tables must not be
  // resized until the restore loop has run. A byte of 3 is saved as 3 and becomes 2.
  auto clear = [&](BYTE& flag) {
    saved.emplace_back(&flag, flag);
    flag &= (BYTE)~1;
  };
  for (auto& c : attr.Color()) clear(c.bFlag);
  for (auto& w : attr.PenWidth()) clear(w.bFlag);
  clear(attr.Record().selColor.bFlag);
  // The size test guards index 9, the tenth pen width, which is 2.5 during printing only. The same
  // flag decides the restore, so a screen pass never touches that width.
  const bool printing = (pDD->GetOptionMode() & 0x10000000) != 0 && attr.PenWidth().size() >= 10;
  const double width10 = printing ? attr.PenWidth()[9].dWidth : 0.0;
  if (printing) attr.PenWidth()[9].dWidth = 2.5;
  DrawPartzu(pDD);
  for (auto [f, v] : saved) *f = v;
  if (printing) attr.PenWidth()[9].dWidth = width10;
}

void CVTamrelSubData::DrawPartzu(DemDrawData* pDD) {
  // The gates are tested again because this method is public and can be reached without DrawData
  // or PrintData.
  if (!pDD || !PartzuIsActive() || !IsPartzuDB()) return;
  // Must stay a named local: its lifetime has to span the store's drawing call below.
  PzExFontScope font(pDD);
  GetSvySysData()->DrawPartzu(pDD, &SvyPzJkn());
}

void CVTamrelSubData::DrawZukakuMark(CDC* pDC, WORD wPage, const MTRX& mtrx) {
  // Depends only on the DM filter, not on active part drawings or the store; without a document
  // the filter gets a null model.
  if (m_pDmDbDocMng) m_pDmDbDocMng->DrawZukaku(m_pDocument ? m_pDocument->GetDem() : nullptr, pDC, wPage, mtrx);
}
