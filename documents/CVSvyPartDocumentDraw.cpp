// The drawing and snapping of the survey part document: the background map, the model's
// layer passes interleaved with the part drawings, the paper outline on screen, the
// division filter, the snap to elements and part drawings, and the extent of the drawings.
#include <cmath>
#include <memory>

#include "datamodel/TrelkSvySysData.h"
#include "dem/DEM.h"
#include "dem/DemAttr.h"
#include "dem/DEMDIVISION.h"
#include "dem/DEMPAGE.h"
#include "dem/DEMROOT.h"
#include "dem/DemDrawData.h"
#include "dem/DemSnapData.h"
#include "documents/CVSvyCadDocument.h"
#include "documents/CVSvyPartDocument.h"
#include "documents/CVTamrelSubData.h"
#include "documents/TamrelApi.h"
#include "documents/TamrelMapSw.h"
#include "frame/CVSvyFrameWnd.h"
#include "framelib/CDrawMap.h"
#include "framelib/CV3DViewFrame.h"
#include "framelib/CVApp.h"
#include "framelib/CVDocView.h"
#include "framelib/Tlk.h"
#include "gdi/CDC.h"
#include "gdi/CGdiObject.h"
#include "partdrawing/SVYPZJKN.h"
#include "partdrawing/SvyPzDocJkn.h"
#include "partdrawing/SvyPzDocJkn_Blk.h"
#include "partdrawing/TSvyPartzuDB.h"
#include "win32/Mbcs.h"
#include "zadb/CSvyZaDB.h"
#include "zadb/SvyZaRec.h"

namespace {

// The order in which _DrawCad paints the layer passes; later passes cover earlier ones. kSteps in
// DrawEx uses the same order, so the two have to change together.
constexpr BYTE kPasses[] = {4, 3, 0, 2, 1};

// Rounds to the nearest device unit rather than cutting off the fraction: 10.6 becomes 11 and
// -10.6 becomes -11.
CPoint Dev(const MTRX& m, double x, double y) {
  PT p = m.XY(PT(x, y, 1e-16));
  return CPoint((int)std::lround(p.x), (int)std::lround(p.y));
}

// the rectangle's four corners through the matrix, and what encloses them
RECTX MapRect(const RECTX& r, const MTRX& m) {
  // All four corners are needed because the matrix may rotate. A 10 by 10 square turned by 45
  // degrees has two opposite corners on one vertical line, which alone would give no width, while
  // the four together give about 14.1.
  RECTX out = RECTX::Empty();
  for (const PT& p : {PT(r.x1, r.y1), PT(r.x2, r.y1), PT(r.x2, r.y2), PT(r.x1, r.y2)}) out |= m.XY(p);
  return out;
}

}  // namespace

// ---- drawing a view

void CVSvyPartDocument::DrawData(CDC* pDC, WORD wPage, const CRect& rect, const MTRX& m, int nPrint) {
  DEM* dem = GetDem();
  if (!dem || !pDC) return;
  // The page is declared before the draw data, which receives its raw pointer, so it is destroyed
  // after it.
  std::unique_ptr<DEMPAGE> page(DEMROOT(dem).CreatePageFromOrder(wPage, 0));
  if (!page) return;
  CVTamrelSubData* sub = Sub();
  DemDrawData dd(pDC, dem, page.get(), wPage, m, 0x2000);
  dd.SetOptionMode(nPrint ? 0x10000 : 0);
  dd.SetDrawRect(RECTX(rect.left, rect.top, rect.right, rect.bottom));
  // The mode is read back from the draw data and picks the filter byte: the print bit 0x10000 wins
  // with 3, then 0x1000 gives 1, and anything else gives 5.
  const DWORD opt = dd.GetOptionMode();
  const BYTE drawByte = (opt & 0x10000) ? 3 : (opt & 0x1000) ? 1 : 5;
  CDrawMap* map = GetDrawMap();
  MTRX area;
  // The background map goes first so that the model and the part drawings paint over it. It needs
  // its block switched on and a matrix for page 0.
  if (sub && map && sub->PzDocJkn().GetMapTopBlk().GetSw() && sub->GetUPMtrx(0, area)) {
    const int level = map->GetDrawLevel(m * DEMROOT(dem).GetUPMtrx());
    CVSvyCadDocument::DisplayDrawMap(this, &dd, map, GetCurZKEI(), Tamrel_GetDrawMapOption(this), area, level, 15);
  }
  Draw(&dd, page.get(), pDC, wPage, m, rect, sub, drawByte, 0);
}

void CVSvyPartDocument::Draw(DemDrawData* pDD, DEMOBJ* pPage, CDC* pDC, WORD wPageNo, const MTRX& m, CRect rect,
                             CVTamrelSubData* pSub, BYTE bFilter, int bPrint) {
  DrawEx(pDD, pPage, pDC, wPageNo, m, rect, pSub, bFilter, bPrint, 1, 1);
}

void CVSvyPartDocument::DrawPartOnce(CVTamrelSubData* pSub, CDC* pDC, WORD wPageNo, const CRect& rect, const MTRX& m,
                                     int bPrint) {
  CRect r = rect;
  if (bPrint) pSub->PrintData(pDC, wPageNo, r, m);
  else pSub->DrawData(pDC, wPageNo, r, m);
}

// The switches of the survey block (s) and the CAD block (c) choose the order. If exactly one of
// them is 2, that side is painted first and the other lies over it. Otherwise the part drawing is
// slotted between the CAD passes at the position set in the frame.
void CVSvyPartDocument::DrawEx(DemDrawData* pDD, DEMOBJ* pPage, CDC* pDC, WORD wPageNo, const MTRX& m, CRect rect,
                               CVTamrelSubData* pSub, BYTE bFilter, int bPrint, int bDrawPart, int bDrawCad) {
  if (!pDD || !pPage) return;
  CVSvyFrameWnd* frame = SvyGetMainFrame();
  const BYTE temp = frame ? frame->GetDemDrawTempImageMode() : 0;
  // The bits are added, not OR-ed, so the draw data must arrive without them: adding 0x20000000
  // twice gives 0x40000000, which is the other mode.
  if (temp == 2) pDD->SetOptionMode(pDD->GetOptionMode() + 0x20000000);
  else if (temp == 1) pDD->SetOptionMode(pDD->GetOptionMode() + 0x40000000);
  CVTamrelSubData* own = Sub();
  const BYTE s = own ? own->PzDocJkn().GetSvyTopBlk().GetSw() : 0;
  const BYTE c = own ? own->PzDocJkn().GetCadTopBlk().GetSw() : 0;
  if (s == 2 && c != 2) {
    if (bDrawPart) _DrawPart(pDC, wPageNo, rect, m, bPrint);
    if (bDrawCad) _DrawCad(pDD, pPage, bFilter);
    return;
  }
  // With the survey block's switch at 0 the part drawing is left out of print but still passes
  // through to the screen.
  const int part = bDrawPart && !(s == 0 && bPrint);
  if (c == 2 && s != 2) {
    if (bDrawCad) _DrawCad(pDD, pPage, bFilter);
    if (part) _DrawPart(pDC, wPageNo, rect, m, bPrint);
    return;
  }
  // With paint order 1 the mode 2 share of the part drawing goes beneath all CAD passes.
  // _DrawPzData then adds just the mode 1 share at its position, so nothing is painted twice.
  if (part && pSub && frame && frame->GetPzPaintOrder() == 1 && own) {
    own->SvyPzJkn().SetDispMode(2);
    DrawPartOnce(own, pDC, wPageNo, rect, m, bPrint);
  }
  if (bDrawCad) CVSvyCadDocument::DrawDivisionsByPass(pDD, pPage, bFilter, 0);
  // part position n between the passes: 5, pass 4, 4, pass 3, 2, pass 0, 3, pass 2, 1, pass 1, 0
  struct Step {
    BYTE pos;
    int pass;  // -1: none after it
  };
  // Each position stands once in the table, so the part drawing is painted at one place. Position
  // 2, for example, comes after passes 4 and 3 and before pass 0, and position 0 comes after the
  // last pass. The positions do not run in numeric order.
  static const Step kSteps[] = {{5, 4}, {4, 3}, {2, 0}, {3, 2}, {1, 1}, {0, -1}};
  for (const Step& st : kSteps) {
    if (part) _DrawPzData(pDC, wPageNo, rect, m, st.pos, bPrint);
    if (bDrawCad && st.pass >= 0) CVSvyCadDocument::DrawActiveDivisions(pDD, pPage, bFilter, (BYTE)st.pass);
  }
  if (pSub && own) own->SvyPzJkn().SetDispMode(3);
}

void CVSvyPartDocument::_DrawCad(DemDrawData* pDD, DEMOBJ* pPage, BYTE bFilter) {
  CVSvyCadDocument::DrawDivisionsByPass(pDD, pPage, bFilter, 0);
  for (BYTE pass : kPasses) CVSvyCadDocument::DrawActiveDivisions(pDD, pPage, bFilter, pass);
}

// Two full passes put what mode 2 draws beneath what mode 1 draws. A single pass could not keep
// that order across the whole drawing.
void CVSvyPartDocument::_DrawPart(CDC* pDC, WORD wPageNo, const CRect& rect, const MTRX& m, int bPrint) {
  CVTamrelSubData* own = Sub();
  if (!own) return;
  own->SvyPzJkn().SetDispMode(2);
  DrawPartOnce(own, pDC, wPageNo, rect, m, bPrint);
  own->SvyPzJkn().SetDispMode(1);
  DrawPartOnce(own, pDC, wPageNo, rect, m, bPrint);
}

// DrawEx calls this for each position, and it returns at once unless the position is the one
// chosen in the frame. Without a frame, position 2 and paint order 1 are assumed.
void CVSvyPartDocument::_DrawPzData(CDC* pDC, WORD wPageNo, const CRect& rect, const MTRX& m, BYTE bPos, int bPrint) {
  CVSvyFrameWnd* frame = SvyGetMainFrame();
  CVTamrelSubData* own = Sub();
  if (!own || (frame ? frame->GetPzOrderPartDoc() : 2) != bPos) return;
  if ((frame ? frame->GetPzPaintOrder() : 1) != 0) {
    own->SvyPzJkn().SetDispMode(1);
    DrawPartOnce(own, pDC, wPageNo, rect, m, bPrint);
    return;
  }
  own->SvyPzJkn().SetDispMode(2);
  DrawPartOnce(own, pDC, wPageNo, rect, m, bPrint);
  own->SvyPzJkn().SetDispMode(1);
  DrawPartOnce(own, pDC, wPageNo, rect, m, bPrint);
}

// ---- the division filter

int CVSvyPartDocument::DemObjFuncSystemCheck(WORD wKind, DEMOBJ* pObj, DemObjFuncData* pData) {
  // A refusal by the base class is final; the survey checks can only narrow what it lets through.
  if (!CVPartDocument::DemObjFuncSystemCheck(wKind, pObj, pData)) return 0;
  return CheckProc(wKind, pObj, pData);
}

// Returns 1 to keep an object and 0 to leave it out. Missing system data, sub data or object keeps
// it. The draft check applies to every kind of object, the block switches only to divisions in ext
// mode.
int CVSvyPartDocument::CheckProc(WORD wKind, DEMOBJ* pObj, DemObjFuncData* pData) {
  TrelkSysData* sys = GetPartSysData();
  CVTamrelSubData* sub = Sub();
  if (!sys || !sub || !pObj) return 1;
  if (!CVSvyCadDocument::CheckDraftDisp(sys, wKind, pData)) return 0;
  if (pObj->GetObjFlag() != DEMOBJ_DIVISION) return 1;
  DEMDIVISION div(pObj->GetDem(), pObj->GetNo());
  if (!div.IsExtMode()) return 1;
  return CVSvyCadDocument::CheckDivisionSw(sub, div, wKind, pData);
}

// ---- marks and overlays after the model

void CVSvyPartDocument::DrawDocExt(CDC* pDC, CVDocView* pView) {
  // The page stays null when there is no model or the paper rectangle is switched off, and the
  // outline and its size text are then skipped. The map and the 3D view marks below are drawn
  // regardless.
  DEM* dem = GetDem();
  std::unique_ptr<DEMPAGE> page(dem && IsVewPaperRect() ? dem->CreatePageObjFromOrder(0) : nullptr);
  double w = 0, h = 0;
  if (pDC && pView && page && !page->IsError() && page->GetPageArea(w, h)) {
    const MTRX& m = pView->GetMtrx();
    // The view matrix may flip or turn the axes, so either corner can be the upper or left one;
    // the minimum and maximum put the rectangle in order.
    CPoint a = Dev(m, 0, 0), b = Dev(m, w, h);
    CRect r(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
    const COLORREF color = dem->Attr().Record().crMonitor;
    if (!r.IsRectEmpty()) {
      CPen pen(PS_SOLID, 1, color);
      CPen* oldPen = pDC->SelectObject(&pen);
      CGdiObject* oldBrush = pDC->SelectStockObject(NULL_BRUSH);
      pDC->Rectangle(r.left, r.top, r.right, r.bottom);
      // The old objects go back into the context before the pen leaves scope, as GDI must not
      // delete an object that is still selected. The font is handled the same way below.
      pDC->SelectObject(oldPen);
      if (oldBrush) pDC->SelectObject(oldBrush);
    }
    CFont font;
    // A negative height asks GDI for the character height rather than the taller cell height.
    font.CreateFont(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET, 0, 0, 0, 0,
                    SJIS("ＭＳ Ｐゴシック"));
    CFont* oldFont = pDC->SelectObject(&font);
    TEXTMETRIC tm{};
    pDC->GetTextMetrics(&tm);
    const UINT oldAlign = pDC->SetTextAlign(TA_RIGHT | TA_TOP);
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF oldColor = pDC->SetTextColor(color);
    CString text;
    text.Format(SJIS("用紙：%.01f x %.01fmm"), w, h);
    // With right alignment the text ends at the paper's right edge, and it starts half a text line
    // below the lower one.
    pDC->TextOut(r.right, r.bottom + tm.tmHeight / 2, text);
    pDC->SetTextColor(oldColor);
    pDC->SetBkMode(oldMode);
    pDC->SetTextAlign(oldAlign);
    pDC->SelectObject(oldFont);
  }
  CVTamrelSubData* sub = Sub();
  CDrawMap* map = GetDrawMap();
  if (map && pView && sub && sub->PzDocJkn().GetMapTopBlk().GetSw())
    CVSvyCadDocument::DrawMapExpress(map, this, pDC, pView, Tamrel_GetDrawMapOption(this));
  CV3DViewFrame* view3d = TamrelApi_Get3DViewFrame();
  if (view3d && view3d->IsDirectZale()) view3d->DrawDirectZMode(pDC, pView);
}

// ---- snapping

int CVSvyPartDocument::Snap(CVDocView* pView, WORD wMode, CPoint point, PT& ptResult, CVDocSnapResult* pResult) {
  if (!(m_bDemSnap || m_bPartzuSnap) || !wMode) return 0;
  return CVSvyCadDocument::SnapOnPage(
      this, pView, wMode, point, ptResult, pResult, [&](DEMPAGE& page, DemSnapData& sd) {
        // The page's elements are tried before the part drawings because the next step changes the
        // matrix in the shared snap data; in the other order the elements would be sought in the
        // wrong place.
        if (m_bDemSnap) page.SnapPt(sd);
        CVTamrelSubData* sub = Sub();
        MTRX area;
        if (m_bPartzuSnap && pView->GetPageOrder() == 0 && sub && sub->IsPartzuDB() && sub->GetUPMtrx(0, area)) {
          // The left factor applies first: part coordinates go through the area matrix to the page
          // and from there through the matrix the snap data already held.
          sd.SetElmMtrx(area * sd.GetElmMtrx(), TRUE);
          sub->Snap(sd);
        }
      });
}

// ---- extents

int CVSvyPartDocument::GetRealPaperArea(WORD wPage, RECTX& rect) {
  const int base = CVPartDocument::GetRealPaperArea(wPage, rect);
  CVTamrelSubData* sub = Sub();
  MTRX area;
  // Page 0 with a part database gets the larger extent that also covers the part drawings. Other
  // pages keep the base class's answer.
  if (wPage == 0 && sub && sub->IsPartzuDB() && sub->GetUPMtrx(0, area)) return GetRealArea(0, rect, area);
  return base;
}

// Joins the paper, the part view area and the coordinate points into one extent. Returns 0 and
// leaves rect alone if none of them gives anything.
int CVSvyPartDocument::GetRealArea(WORD wOrder, RECTX& rect, MTRX m) {
  CVTamrelSubData* sub = Sub();
  int paper = 0;
  RECTX base;
  SvyPzDocJkn_Blk* cad = sub ? &sub->PzDocJkn().GetCadTopBlk() : nullptr;
  // The paper counts unless the CAD block is a division block that is switched off.
  if (!sub || !cad || !cad->IsDivisionBlk() || cad->GetSw()) paper = CVPartDocument::GetRealPaperArea(wOrder, base);
  if (wOrder != 0 || !sub || !sub->IsPartzuDB()) {
    if (paper) rect = base;
    return paper;
  }
  RECTX view, pts;
  const int hasView = sub->GetPartViewAreaU(view);
  const int hasPts = GetZahyouRectU(pts);
  if (!hasView && !hasPts) {
    if (paper) rect = base;
    return paper;
  }
  // The joined rectangle starts from one that is known to be filled. It is then mapped through m
  // before the paper joins it, because the paper area is not in survey coordinates.
  RECTX ext = hasView ? view : pts;
  if (hasView && hasPts) ext |= pts;
  RECTX mapped = MapRect(ext, m);
  if (paper) mapped |= base;
  rect = mapped;
  return 1;
}

int CVSvyPartDocument::GetZahyouRectU(RECTX& rect) {
  rect = RECTX::Empty();
  void* h = GetZaDBHandle();
  if (!h) return 0;
  auto* svy = dynamic_cast<TrelkSvySysData*>(GetPartSysData());
  CVTamrelSubData* sub = Sub();
  TSvyPartzuDB* store = svy ? svy->GetPartzuDB() : nullptr;
  CSvyZaDB db(h);
  SVYZAFFBLK blk;
  SvyZaRec rec;
  int n = 0;
  while (db.FindNext(blk)) {
    // Points that the drawing conditions hide do not widen the extent. If the part database or the
    // sub data is missing, this test is left out and all points with coordinates count.
    if (store && sub && !store->IsDrawZa(blk.dwAddr, &sub->SvyPzJkn(), nullptr)) continue;
    if (!db.GetRec(blk.dwAddr, rec) || !rec.HasXY()) continue;
    rect |= PT(rec.X(), rec.Y());
    ++n;
  }
  return n > 0 && !rect.IsEmpty() ? 1 : 0;
}

// 0xFFFF means that there is no active view.
WORD CVSvyPartDocument::GetActiveViewPageOrder() {
  CVDocView* view = TlkGetActiveView(GetApp());
  return view ? view->GetPageOrder() : 0xFFFF;
}
