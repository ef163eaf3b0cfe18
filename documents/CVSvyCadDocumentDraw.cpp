// The drawing of a survey CAD document: the one-time conversion of older element data, the
// draw data of a view, the background map, and the part drawings merged into the layer
// order of the model.
#include <cmath>
#include <memory>

#include "attributes/SvyPlcZkk.h"
#include "attributes/SvyZumenKind.h"
#include "datamodel/SvyCadFig.h"
#include "datamodel/TrelkSvySysData.h"
#include "dem/DEM.h"
#include "dem/DEMDIVISION.h"
#include "dem/DEMELM.h"
#include "dem/DEMPAGE.h"
#include "dem/DEMROOT.h"
#include "dem/DemDrawData.h"
#include "documents/CDoingDlg.h"
#include "documents/CVSvyCadDocument.h"
#include "documents/CVSvyPartDocument.h"
#include "documents/CVTamrelSubData.h"
#include "documents/TamrelApi.h"
#include "documents/TamrelMapSw.h"
#include "framelib/CV3DViewFrame.h"
#include "frame/CVSvyFrameWnd.h"
#include "framelib/CDrawMap.h"
#include "framelib/CVApp.h"
#include "frame/CVDmFilterBar.h"
#include "framelib/CVDocView.h"
#include "framelib/CVSvyRoadBar.h"
#include "framelib/Tlk.h"
#include "geometry/GeoFunc.h"
#include "partdrawing/SVYPZJKN.h"
#include "partdrawing/SvyPzDocJkn.h"
#include "partdrawing/SvyPzDocJkn_Blk.h"
#include "win32/WinUser.h"

namespace {

// The CAD passes run in this order, 4 first and 1 last. kSteps in DrawEx repeats the same order
// with the part levels in between, so the two have to change together.
constexpr BYTE kPasses[] = {4, 3, 0, 2, 1};

CVTamrelSubData* SubOf(CVDocument* doc) {
  CVDocSubData* s = doc ? doc->GetSubData() : nullptr;
  return s && s->IsKindOf(RUNTIME_CLASS(CVTamrelSubData)) ? static_cast<CVTamrelSubData*>(s) : nullptr;
}

CVSvyPartDocument* CurSvyPartDoc(CVDocument* doc) {
  CVApp* app = doc ? doc->GetApp() : nullptr;
  CVDocument* d = app ? app->GetCurPartDocument() : nullptr;
  return d && d->IsKindOf(RUNTIME_CLASS(CVSvyPartDocument)) ? static_cast<CVSvyPartDocument*>(d) : nullptr;
}

// The pass code into the draw data, the page on its first child with the draw data's two
// page parameters.
void StartPass(DemDrawData* dd, DEMOBJ* page, BYTE pass) {
  dd->SetDrawPass(pass);
  page->ResetChild();
  if (auto* p = dynamic_cast<DEMPAGE*>(page)) p->SetPageParam(dd->GetPageParam(0), dd->GetPageParam(1));
}

// Moves a nonzero system parameter into the CZ code, then does the same for the live elements
// inside a group, however deeply nested. An element with parameter 7 and no code ends with
// parameter 0 and code 7; a second run finds parameter 0 and changes nothing. Where GetCzCode
// already succeeds, both values stay as they are.
void ConvertElm(DEMELM& elm) {
  const ULONG param = elm.GetSysParam();
  ULONG code = 0;
  if (param != 0 && !SvyCadFig::GetCzCode((DEMOBJ*)&elm, code)) {
    elm.SysParam(0);
    SvyCadFig::SetCzCode((DEMOBJ*)&elm, param);
    elm.Flush();
  }
  // Tested after the conversion, so a group's own parameter is moved as well as those of its
  // children.
  if (elm.GetElmKind() != DELM_KIND_GROUP) return;
  DEMELM child(elm.GetDem());
  elm.ResetChild();
  while (elm.GetNextChild(child, DEMWALK_LIVE))
    if (child.GetObjFlag() == DEMOBJ_ELEMENT) ConvertElm(child);
}

}  // namespace

// ---- the background map

// The background-map library's drawing of a document's map: the map's images through the area
// transformation into the draw data's rectangle.
void CVSvyCadDocument::DisplayDrawMap(CVDocument* pDoc, DemDrawData* pDD, CDrawMap* pMap, BYTE bZkei,
                                      unsigned long ulOption, MTRX area, int nFlag, int nLayers) {
  (void)pDoc;
  if (pMap && pDD) pMap->Draw(0, pDD, area, bZkei, nLayers, nFlag, ulOption);
}

// The map's quick drawing straight into a view after the document: the map's images through
// the document's area transformation and the view's matrix, over the view's rectangle.
void CVSvyCadDocument::DrawMapExpress(CDrawMap* map, CVDocument* doc, CDC* pDC, CVDocView* pView,
                                      unsigned long option) {
  CVTamrelSubData* sub = SubOf(doc);
  MTRX area;
  CRect r;
  // map and pView are used without a test here; DrawDocExt checks both before it calls. Without an
  // area transformation for page order 0 nothing is drawn.
  if (!pDC || !sub || !sub->GetUPMtrx(0, area) || !pView->GetDrawRect(r)) return;
  DemDrawData dd(pDC, doc->GetDem(), nullptr, pView->GetPageOrder(), pView->GetMtrx(), 0x2000);
  dd.SetDrawRect(RECTX(r.left, r.top, r.right, r.bottom));
  map->Draw(1, &dd, area, doc->GetCurZKEI(), 15, 0, option);
}

// ---- the map under a page

int CVSvyCadDocument::DrawMapOnPage(CVDocument* pDoc, DemDrawData* pDD, const RECTX& page, int bNarrow,
                                    unsigned long ulAddOption) {
  // Returns 1 only when the map was handed to the drawing. A missing part document, a map switch
  // that is off, a missing map or a missing area transformation gives 0 and leaves the draw data
  // untouched.
  CVTamrelSubData* sub = SubOf(pDoc);
  CVSvyPartDocument* part = CurSvyPartDoc(pDoc);
  if (!sub || !part || !pDD) return 0;
  CDrawMap* map = part->GetDrawMap();
  MTRX area;
  if (!sub->PzDocJkn().GetMapTopBlk().GetSw() || !map || !sub->GetUPMtrx(0, area)) return 0;
  RECTX r = page;
  // a sheet whose paper is the page: the map stays inside the sheet frame
  SvyPlcZkk* plc = pDoc->IsKindOf(RUNTIME_CLASS(CVSvyCadDocument)) ? sub->GetZumenKind().GetSvyPlcZkk() : nullptr;
  // Both sides have to agree within the tolerance: a 420 by 297 page with paper of that size takes
  // the frame rectangle, while paper of 297 by 420 keeps the whole page.
  if (plc && std::fabs(plc->GetPaperData().Width - page.Width()) < GEO_EPS_LEN &&
      std::fabs(plc->GetPaperData().Height - page.Height()) < GEO_EPS_LEN)
    r = plc->GetZukakuRect();
  const MTRX& v = pDD->GetViewMtrx();
  // A view matrix that mirrors y swaps the corners: (0,0) and (100,50) become (0,0) and (100,-50).
  // The rectangle is therefore sorted before it is intersected with the current one.
  PT a = v.XY(PT(r.x1, r.y1)), b = v.XY(PT(r.x2, r.y2));
  RECTX dev(a, b);
  dev.Sort();
  const RECTX saved = pDD->GetDrawRect();
  // With bNarrow the map is cut to the current drawing rectangle and skipped when nothing of it is
  // left; without it the whole page rectangle is used.
  if (bNarrow && !dev.And(saved)) return 0;
  pDD->SetDrawRect(dev);
  DisplayDrawMap(pDoc, pDD, map, pDoc->GetCurZKEI(), Tamrel_GetDrawMapOption(pDoc) + ulAddOption, area, 0, 15);
  // DrawData goes on to draw the model with the same draw data, so the rectangle has to be put
  // back.
  pDD->SetDrawRect(saved);
  return 1;
}

// ---- drawing a view

void CVSvyCadDocument::DrawData(CDC* pDC, WORD wPage, const CRect& rect, const MTRX& m, int nPrint) {
  DEM* dem = GetDem();
  if (dem && FirstDrawFlag()) {
    // Cleared before the conversion, because ConvertOldData dispatches waiting messages and a
    // paint among them can enter DrawData again; with the flag still set the conversion would
    // start a second time.
    FirstDrawFlag() = 0;
    const WORD ver = dem->GetVersion();
    if (ver >= 0x100 && ver <= 0x104) ConvertOldData();
  }
  if (!dem || !pDC) return;
  std::unique_ptr<DEMPAGE> page(DEMROOT(dem).CreatePageFromOrder(wPage, 0));
  if (!page) return;
  std::unique_ptr<DemDrawData> dd;
  CVSvyFrameWnd* frame = SvyGetMainFrame();
  if (frame && frame->PRoadBar() && frame->PRoadBar()->IsActive())
    dd.reset(frame->PRoadBar()->CreateRoadDemDrawData(this, pDC, dem, page.get(), wPage, m));
  // The plain draw data serves when no road bar is active and also when the road bar returns none.
  if (!dd) dd = std::make_unique<DemDrawData>(pDC, dem, page.get(), wPage, m, 0x2000);
  dd->SetOptionMode(nPrint ? 0x10000 : 0);
  dd->SetDrawRect(RECTX(rect.left, rect.top, rect.right, rect.bottom));
  const DWORD opt = dd->GetOptionMode();
  // The first match wins: 0x10000, which printing sets, gives filter 3 even if 0x1000 is set too,
  // 0x1000 alone gives 1, and neither gives 5.
  const BYTE filter = (opt & 0x10000) ? 3 : (opt & 0x1000) ? 1 : 5;
  CVTamrelSubData* sub = Sub();
  // The map is drawn ahead of the model, so that the divisions and part drawings come out on top
  // of it.
  if (sub && sub->GetZumenKind().GetSvyPlcZkk()) {
    double w = 0, h = 0;
    page->GetPageArea(w, h);
    DrawMapOnPage(this, dd.get(), RECTX(0, 0, w, h), 1, 0);
  }
  // the part drawings on screen always come from the sub-data's screen drawing
  Draw(dd.get(), page.get(), pDC, wPage, m, rect, sub, filter, 0);
}

void CVSvyCadDocument::Draw(DemDrawData* pDD, DEMOBJ* pPage, CDC* pDC, WORD wPageNo, const MTRX& m, CRect rect,
                            CVTamrelSubData* pSub, BYTE bFilter, int bPrint) {
  DrawEx(pDD, pPage, pDC, wPageNo, m, rect, pSub, bFilter, bPrint, 1, 1);
}

// Merges part drawings and CAD divisions by their two top switches. If only the part switch is 2,
// all parts go first and the CAD data covers them; if only the CAD switch is 2, the order is
// reversed. In the remaining cases, including both at 2 or no sub-data, the parts are slotted
// between the CAD passes at the level chosen in the frame.
void CVSvyCadDocument::DrawEx(DemDrawData* pDD, DEMOBJ* pPage, CDC* pDC, WORD wPageNo, const MTRX& m, CRect rect,
                              CVTamrelSubData* pSub, BYTE bFilter, int bPrint, int bDrawPart, int bDrawCad) {
  if (!pDD || !pPage) return;
  CVSvyFrameWnd* frame = SvyGetMainFrame();
  const BYTE temp = frame ? frame->GetDemDrawTempImageMode() : 0;
  // The mode is added, not OR-ed, so the draw data has to arrive without it: 0x20000000 added
  // twice would give 0x40000000, the value of the other mode.
  if (temp == 2) pDD->SetOptionMode(pDD->GetOptionMode() + 0x20000000);
  else if (temp == 1) pDD->SetOptionMode(pDD->GetOptionMode() + 0x40000000);
  CVTamrelSubData* own = Sub();
  const BYTE s = own ? own->PzDocJkn().GetSvyTopBlk().GetSw() : 0;
  const BYTE c = own ? own->PzDocJkn().GetCadTopBlk().GetSw() : 0;
  // A part switch of 0 suppresses the parts only when printing; on screen they are still handed to
  // the part drawing.
  const int part = bDrawPart && !(s == 0 && bPrint);
  // DrawPartOnce takes the sub-data for printing from this member, so it has to be set before any
  // part is drawn.
  m_pPrintSub = pSub;
  if (s == 2 && c != 2) {
    if (bDrawPart) _DrawPart(pDC, wPageNo, rect, m, bPrint);
    if (bDrawCad) _DrawCad(pDD, pPage, bFilter);
    return;
  }
  if (c == 2 && s != 2) {
    if (bDrawCad) _DrawCad(pDD, pPage, bFilter);
    if (part) _DrawPart(pDC, wPageNo, rect, m, bPrint);
    return;
  }
  // With paint order 1 the parts of display mode 2 go beneath everything, and _DrawPzData later
  // adds only mode 1 at the chosen level. With paint order 0 it draws both modes there.
  if (part && own && frame && frame->GetPzPaintOrder() == 1) {
    own->SvyPzJkn().SetDispMode(2);
    DrawPartOnce(pDC, wPageNo, rect, m, bPrint);
  }
  // part level l between the CAD passes: 5, pass 4, 4, pass 3, 2, pass 0, 3, pass 2, 1, pass 1, 0
  struct Step {
    int pass;  // -1: the bottom divisions
    BYTE level;
  };
  // A chosen level of 3 puts the parts after the bottom divisions and passes 4, 3 and 0, but
  // before passes 2 and 1. A level above 5 matches no step, so no parts are drawn by this loop.
  static const Step kSteps[] = {{-1, 5}, {4, 4}, {3, 2}, {0, 3}, {2, 1}, {1, 0}};
  for (const Step& st : kSteps) {
    if (bDrawCad) {
      // The bottom divisions go through all five passes within this one step, before any other
      // division is drawn.
      if (st.pass < 0) DrawDivisionsByPass(pDD, pPage, bFilter, 0);
      else DrawActiveDivisions(pDD, pPage, bFilter, (BYTE)st.pass);
    }
    // Called at each step; _DrawPzData itself compares the level and draws at the one that
    // matches.
    if (part) _DrawPzData(pDC, wPageNo, rect, m, st.level, bPrint);
  }
  if (own) own->SvyPzJkn().SetDispMode(3);
}

void CVSvyCadDocument::_DrawCad(DemDrawData* pDD, DEMOBJ* pPage, BYTE bFilter) {
  DrawDivisionsByPass(pDD, pPage, bFilter, 0);
  for (BYTE pass : kPasses) DrawActiveDivisions(pDD, pPage, bFilter, pass);
}

void CVSvyCadDocument::DrawPartOnce(CDC* pDC, WORD wPageNo, const CRect& rect, const MTRX& m, int bPrint) {
  CRect r = rect;
  if (bPrint) {
    if (m_pPrintSub) m_pPrintSub->PrintData(pDC, wPageNo, r, m);
  } else if (CVTamrelSubData* own = Sub()) {
    own->DrawData(pDC, wPageNo, r, m);
  }
}

void CVSvyCadDocument::_DrawPart(CDC* pDC, WORD wPageNo, const CRect& rect, const MTRX& m, int bPrint) {
  CVTamrelSubData* own = Sub();
  if (!own) return;
  // Mode 2 goes first so that the parts of mode 1 lie over it. The mode has to be set before each
  // call, since DrawPartOnce does not choose one.
  own->SvyPzJkn().SetDispMode(2);
  DrawPartOnce(pDC, wPageNo, rect, m, bPrint);
  own->SvyPzJkn().SetDispMode(1);
  DrawPartOnce(pDC, wPageNo, rect, m, bPrint);
}

void CVSvyCadDocument::_DrawPzData(CDC* pDC, WORD wPageNo, const CRect& rect, const MTRX& m, BYTE bLevel, int bPrint) {
  CVSvyFrameWnd* frame = SvyGetMainFrame();
  // Without a frame the level is 2, which places the parts between passes 3 and 0.
  const BYTE order = frame ? frame->GetPzOrderCadDoc() : 2;
  CVTamrelSubData* own = Sub();
  if (order != bLevel || !own) return;
  const BYTE paint = frame ? frame->GetPzPaintOrder() : 1;
  if (paint != 0) {
    own->SvyPzJkn().SetDispMode(1);
    DrawPartOnce(pDC, wPageNo, rect, m, bPrint);
    return;
  }
  own->SvyPzJkn().SetDispMode(2);
  DrawPartOnce(pDC, wPageNo, rect, m, bPrint);
  own->SvyPzJkn().SetDispMode(1);
  DrawPartOnce(pDC, wPageNo, rect, m, bPrint);
}

// Draws either the bottom divisions (bOthers 0) or the rest (bOthers nonzero), walking the page
// once for each pass. The first division that fails to draw ends all remaining passes with 0.
int CVSvyCadDocument::DrawDivisionsByPass(DemDrawData* pDD, DEMOBJ* pPage, BYTE bFilter, int bOthers) {
  if (!pDD || !pPage) return 0;
  for (BYTE pass : kPasses) {
    StartPass(pDD, pPage, pass);
    DEMDIVISION div(pPage->GetDem());
    while (pPage->GetNextChild(div, DEMWALK_LIVE, bFilter)) {
      // Skips when the two flags agree: with bOthers 0 an ordinary division gives false == false
      // and is passed over, while a bottom one gives true == false and is drawn.
      if (div.IsDelete() || (div.IsBtm() != 0) == (bOthers != 0)) continue;
      if (!div.Draw(pDD)) return 0;
    }
  }
  return 1;
}

int CVSvyCadDocument::DrawActiveDivisions(DemDrawData* pDD, DEMOBJ* pPage, BYTE bFilter, BYTE bPass) {
  if (!pDD || !pPage) return 0;
  auto* page = dynamic_cast<DEMPAGE*>(pPage);
  // The active list is rebuilt for each pass from the visible top-level divisions that are neither
  // deleted nor bottom ones. That walk ignores bFilter, which limits only the drawing below.
  pDD->RemoveAllActiveDivision();
  DEMDIVISION div(pPage->GetDem());
  pPage->ResetChild();
  while (pPage->GetNextChild(div, DEMWALK_ALL))
    if (div.GetParentWord() == 0 && !div.IsDelete() && !div.IsHide() && !div.IsBtm())
      pDD->AppendActiveDivision(div.GetNo());
  // The walk above has used up the page's child position; StartPass sets it back, without which
  // the drawing loop would find no division.
  StartPass(pDD, pPage, bPass);
  while (pPage->GetNextChild(div, DEMWALK_LIVE, bFilter)) {
    if (div.IsDelete() || div.IsBtm()) continue;
    // A page object draws the division itself; for another kind of parent the division is drawn
    // directly.
    if (!(page ? page->DrawChildDivision(&div, pDD) : div.Draw(pDD))) return 0;
  }
  return 1;
}

// ---- the element filter

int CVSvyCadDocument::DemObjFuncSystemCheck(WORD wKind, DEMOBJ* pObj, DemObjFuncData* pData) {
  // A refusal by the base class is final; the survey checks can only narrow the choice further.
  if (!CVCadDocument::DemObjFuncSystemCheck(wKind, pObj, pData)) return 0;
  return CheckProc(wKind, pObj, pData);
}

int CVSvyCadDocument::CheckDraftDisp(TrelkSysData* pSys, WORD wKind, DemObjFuncData* pData) {
  const DWORD opt = pData ? pData->GetOptionMode() : 0;
  // Option 0x80000 lets drawing past the draft test, but not selection or export.
  if (wKind == DEMFUNC_DRAW && (opt & 0x80000)) return 1;
  return !(pSys->IsKindOf(RUNTIME_CLASS(TrelkSvySysData)) && !static_cast<TrelkSvySysData*>(pSys)->CanDispDrft());
}

int CVSvyCadDocument::CheckDivisionSw(CVTamrelSubData* pSub, const DEMDIVISION& div, WORD wKind,
                                      DemObjFuncData* pData) {
  const BYTE sw = pSub->PzDocJkn().GetDivisionSw(div.GetNo(), div.GetName());
  // Switch 0 rejects the division for each kind of function, not just for drawing.
  if (!sw) return 0;
  if (wKind == DEMFUNC_DRAW && pData)
    if (auto* dd = dynamic_cast<DemDrawData*>(pData)) dd->SetSysColorUse(sw == 2, pSub->SvyPzJkn().GetBkcolNo());
  return 1;
}

int CVSvyCadDocument::CheckProc(WORD wKind, DEMOBJ* pObj, DemObjFuncData* pData) {
  TrelkSysData* sys = GetPartSysData();
  CVTamrelSubData* sub = Sub();
  // With no system data, sub-data or object there is nothing to test against, so the object
  // passes.
  if (!sys || !sub || !pObj) return 1;
  if (!CheckDraftDisp(sys, wKind, pData)) return 0;
  if (pObj->GetObjFlag() == DEMOBJ_DIVISION)
    return CheckDivisionSw(sub, DEMDIVISION(pObj->GetDem(), pObj->GetNo()), wKind, pData);
  if (pObj->GetObjFlag() == DEMOBJ_ELEMENT) {
    CVDmFilterBar* bar = SvyGetCurDmFilterBar();
    if (!bar) return 1;
    auto* elm = dynamic_cast<DEMELM*>(pObj);
    std::unique_ptr<DEMELM> own;
    if (!elm) {
      // An object that is not a DEMELM is opened again by its number; own keeps that element alive
      // until the filter has answered.
      own = std::make_unique<DEMELM>(pObj->GetDem(), pObj->GetNo());
      elm = own.get();
    }
    if (pData && pData->GetFuncKind() == DEMFUNC_EXPORT) return bar->IsFilterCheck(this, elm, 0, 0, 1);
    return bar->IsFilterCheck(this, elm, 1, wKind == DEMFUNC_SELECT, 0);
  }
  return 1;
}

// ---- marks and overlays after the model

void CVSvyCadDocument::DrawDocExt(CDC* pDC, CVDocView* pView) {
  CVSvyFrameWnd* frame = SvyGetMainFrame();
  CVTamrelSubData* sub = Sub();
  if (frame && sub && pView) {
    CRect r;
    // The rectangle itself is not used; the call only keeps the mark from being drawn when the
    // view has none.
    if (frame->GetAreaMarkMode() && pView->GetDrawRect(r))
      sub->DrawAreaMark(pDC, pView->GetPageOrder(), pView->GetMtrx(), 1);
    if (frame->GetZukakuMarkMode() && pView->IsSheetView())
      sub->DrawZukakuMark(pDC, pView->GetPageOrder(), pView->GetSheetMtrx());
  }
  CVSvyPartDocument* part = CurSvyPartDoc(this);
  CDrawMap* map = part ? part->GetDrawMap() : nullptr;
  if (map && pView && sub && sub->PzDocJkn().GetMapTopBlk().GetSw())
    DrawMapExpress(map, this, pDC, pView, Tamrel_GetDrawMapOption(this));
  CV3DViewFrame* view3d = TamrelApi_Get3DViewFrame();
  if (view3d && view3d->IsDirectZale()) view3d->DrawDirectZMode(pDC, pView);
}

// ---- the one-time conversion of older element data

void CVSvyCadDocument::ConvertOldData() {
  DEM* dem = GetDem();
  CWnd* main = TlkGetMainWnd(GetApp());
  CDoingDlg dlg(CString(SJIS("［データの最適化中］ ---> ")) + dem->GetVersionName());
  dlg.Create(CDoingDlg::IDD, main);
  if (main) main->EnableWindow(FALSE);
  MSG msg;
  // The walk below handles no messages, so those waiting are dispatched now to let the new dialog
  // paint.
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  // the model's undo and map flushing come back however the walk ends
  struct Restore {
    DEM* dem;
    ~Restore() {
      // Flushing is switched on again before the collected maps are written, and undo starts last,
      // after that write.
      dem->SetDemMapFlushSw(1);
      dem->DemMapAllFlush();
      dem->UndoStart();
    }
  } restore{dem};
  // The guard already exists at this point, so the early return for an unusable page restores undo
  // and flushing too.
  dem->UndoStop();
  dem->SetDemMapFlushSw(0);
  CVDocView* view = TlkGetActiveView(GetApp());
  // The page of the active view is walked if that view shows this document, otherwise the page of
  // order 0.
  const WORD order = view && view->GetDocument() == this ? view->GetPageOrder() : 0;
  std::unique_ptr<DEMPAGE> page(dem->CreatePageObjFromOrder(order));
  if (!page || page->IsError()) return;
  DEMDIVISION div(dem);
  page->ResetChild();
  while (page->GetNextChild(div, DEMWALK_LIVE)) {
    // Divisions numbered below 2000000 are left out: 1999999 is skipped, 2000000 is converted.
    if (div.GetId() < 2000000) continue;
    DEMELM elm(dem);
    div.ResetChild();
    while (div.GetNextChild(elm, DEMWALK_LIVE))
      if (elm.GetObjFlag() == DEMOBJ_ELEMENT) ConvertElm(elm);
  }
}
