/*
 * Creates, loads, rescales and closes a survey drawing, and passes its survey queries on to a
 * CVTamrelSubData or the binder's database, answering 0 or null when that is absent. A new
 * document with a paper choice first gets its page size and matrix from SvySetPaperData, then
 * MakeFirstArea lays one area over the page and activates it. Loading instead chooses the active
 * area among the divisions already in the model. The filter pane pointer and three flags are
 * shared by the whole module, and the paper dialogs and background drawing run in a library
 * reached through CallNamedEntry.
 */
#include "documents/CVSvyCadDocument.h"

#include <memory>
#include <vector>

#include "attributes/SvyZumenKind.h"
#include "datamodel/SvyAreaMapTbl.h"
#include "datamodel/TrelkSvySysDB.h"
#include "dem/DEM.h"
#include "dem/DEMDIVISION.h"
#include "dem/DEMPAGE.h"
#include "dem/DEMROOT.h"
#include "documents/CVSvyPartDocument.h"
#include "documents/CVTamrelSubData.h"
#include "documents/Svy3DSync.h"
#include "documents/SvyDocCmd.h"
#include "documents/SvyPaperProfile.h"
#include "documents/TamrelApi.h"
#include "documents/VDocPrintDataEx.h"
#include "documents/TamrelMapSw.h"
#include "frame/CVSvy3DViewBar.h"
#include "frame/CVSvyDrawSwBar.h"
#include "frame/CVSvyFrameWnd.h"
#include "framelib/CVApp.h"
#include "frame/CVDmFilterBar.h"
#include "framelib/CVDocView.h"
#include "framelib/CVMDIChildWnd.h"
#include "framelib/CVSvyRoadBar.h"
#include "framelib/SvyPaperSet.h"
#include "framelib/Tlk.h"
#include "framelib/TrelkSysData.h"
#include "suite/PaperDef.h"
#include "win32/Module.h"
#include "win32/WinUser.h"

IMPLEMENT_DYNCREATE(CVSvyCadDocument, CVCadDocument)

BEGIN_MESSAGE_MAP(CVSvyCadDocument, CVCadDocument)
ON_COMMAND(ID_FILE_CLOSE, &CVSvyCadDocument::OnFileClose)
ON_COMMAND(ID_FILE_SAVE, &CVSvyCadDocument::OnFileSave)
ON_COMMAND(ID_FILE_SAVE_AS, &CVSvyCadDocument::OnFileSaveAs)
END_MESSAGE_MAP()

namespace {

CVTamrelSubData* SubOf(CVDocument* doc) {
  CVDocSubData* s = doc ? doc->GetSubData() : nullptr;
  return s && s->IsKindOf(RUNTIME_CLASS(CVTamrelSubData)) ? static_cast<CVTamrelSubData*>(s) : nullptr;
}

// the active area of page 0, with the area lock lifted for the switch
void ActivateArea(CVTamrelSubData* sub, WORD area) {
  // SetAreaLock hands back the former setting, so an area lock that was on is on again after the
  // switch.
  const int lock = sub->SetAreaLock(0);
  sub->SetActiveAreaNo(0, area);
  sub->SetAreaLock(lock);
}

// A borrowed pointer: nothing here deletes the pane, and closing a document only detaches that
// document from it.
CVDmFilterBar* g_pCurDmFilterBar = nullptr;

const UINT kIndicators[] = {32817, 32802, 32803, 32804, 32805, 32808,     32809,
                            32806, 32814, 32810, 32813, 32812, 0xFFFFFFFF};

// The host's current part document when it is a survey part document.
CVSvyPartDocument* CurSvyPartDoc(CVApp* app) {
  CVDocument* d = app ? app->GetCurPartDocument() : nullptr;
  return d && d->IsKindOf(RUNTIME_CLASS(CVSvyPartDocument)) ? static_cast<CVSvyPartDocument*>(d) : nullptr;
}

// The transformation of the current layer division of a document's first page; false when
// there is none to take (no current division, or one under a parent, deleted or hidden).
bool CurrentDivisionMtrx(CVDocument* doc, MTRX& m, ULONG* pDivNo = nullptr) {
  // The outputs are written only on success. SvySetPaperData relies on this without testing the
  // result: its matrix then keeps the value it had before the call.
  DEM* dem = doc ? doc->GetDem() : nullptr;
  std::unique_ptr<DEMPAGE> page(dem ? dem->CreatePageObjFromOrder(0) : nullptr);
  if (!page || page->IsError()) return false;
  const ULONG no = page->GetCurrentDivisionNo();
  if (no == DEM_NONE) return false;
  DEMDIVISION div(dem, no);
  if (div.IsError() || div.GetParentWord() != 0 || div.IsDelete() || div.IsHide()) return false;
  m = div.GetUPMtrx(1);
  if (pDivNo) *pDivNo = no;
  return true;
}

void SetRootRect(DEM* dem, double w, double h) {
  DEMROOT root(dem);
  root.Rect(RECTX(0, 0, w, h));
  root.Flush();
}

// Dispatches what is queued and returns once the queue is empty. Handlers of the document and its
// windows can therefore run inside this call, so the caller's state must be complete before it.
void DrainMessages() {
  MSG msg;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
}

}  // namespace

// The pane set for the module (whoever sets it clears it before the pane goes), else the
// survey frame's own.
CVDmFilterBar* SvyGetCurDmFilterBar() {
  if (g_pCurDmFilterBar) return g_pCurDmFilterBar;
  CVSvyFrameWnd* frame = SvyGetMainFrame();
  return frame ? frame->PDmFilterBar() : nullptr;
}
// Null does not mean no pane: the getter then falls back to the survey frame's own.
void SvySetCurDmFilterBar(CVDmFilterBar* pBar) { g_pCurDmFilterBar = pBar; }

int& CVSvyCadDocument::ImportFlag() {
  static int f = 1;
  return f;
}
int& CVSvyCadDocument::ExportFlag() {
  static int f = 1;
  return f;
}
int& CVSvyCadDocument::FirstDrawFlag() {
  static int f = 1;
  return f;
}

CVSvyCadDocument::CVSvyCadDocument() { _Init(); }

CVSvyCadDocument::CVSvyCadDocument(WORD wNo) {
  _Init();
  CString t;
  t.Format("%d", (int)wNo);
  SetTitle(t);
}

void CVSvyCadDocument::_Init() {
  m_bPaperSnap = 1;
  m_bPartzuSnap = 1;
  m_bNotPaper = 1;
  m_nDefaultCmdID = 0x8000;
  // These three are shared, so constructing one document sets them back to 1 for the documents
  // already open too.
  ImportFlag() = 1;
  ExportFlag() = 1;
  FirstDrawFlag() = 1;
}

CVTamrelSubData* CVSvyCadDocument::Sub() { return SubOf(this); }

CVDocSubData* CVSvyCadDocument::CreateSubData(HWND hWnd) {
  return GetPartSysData() ? new CVTamrelSubData(this, hWnd, 0) : nullptr;
}

void CVSvyCadDocument::InitDemData() {
  DemInitData& d = GetDemInitData();
  d.wMaxDivision = 10000;
  d.ulMaxElement = 2500000;
  d.wMaxPage = 10000;
  d.ulMaxExt = 2500000;
  d.ulUndoSize = 0xF00000;
  d.ulWorkSize = 0x500000;
}

VDocPrintData* CVSvyCadDocument::CreateVDocPrintData() { return VDocPrintDataEx::CreateFor(this); }

void CVSvyCadDocument::SetFlushSw(int nSw) {
  CVCadDocument::SetFlushSw(nSw);
  if (CVTamrelSubData* sub = Sub()) sub->SetFlushSw(nSw);
}

// The sub-data is flushed only after the model's flush has succeeded, and the 1 returned reports
// the model's flush.
int CVSvyCadDocument::Flush() {
  if (!CVCadDocument::Flush()) return 0;
  if (CVTamrelSubData* sub = Sub()) sub->Flush();
  return 1;
}

BYTE CVSvyCadDocument::GetCurZKEI() {
  TrelkSysData* sys = GetPartSysData();
  TrelkSysDB* db = sys ? sys->GetSysDB() : nullptr;
  // The class is checked before the cast because the part system data may hold a database of
  // another kind; the answer is then 0, as without a database.
  if (!db || !db->IsKindOf(RUNTIME_CLASS(TrelkSvySysDB))) return 0;
  return static_cast<TrelkSvySysDB*>(db)->GetCurZKEI();
}

CDrawMap* CVSvyCadDocument::GetDrawMap() {
  CVSvyFrameWnd* frame = SvyGetMainFrame();
  return frame ? frame->GetDrawMap() : nullptr;
}

const UINT* CVSvyCadDocument::GetStatusBarIndicators() { return kIndicators; }

SvyZumenKind* CVSvyCadDocument::GetZumenKind() {
  CVTamrelSubData* sub = Sub();
  return sub ? &sub->GetZumenKind() : nullptr;
}

BYTE CVSvyCadDocument::GetZusiki(BYTE index, SVY_SAKUZUJKN& zusiki) {
  SvyZumenKind* k = GetZumenKind();
  return k ? k->GetZusiki(index, zusiki) : 0;
}

BYTE CVSvyCadDocument::GetZusikiCount() {
  SvyZumenKind* k = GetZumenKind();
  return k ? k->GetZusikiCount() : 0;
}

int CVSvyCadDocument::GetPartTbl(CDWordArray& out) {
  CVTamrelSubData* sub = Sub();
  return sub ? sub->GetPartTbl(out) : 0;
}

int CVSvyCadDocument::GetZahyoTbl(CDWordArray& out) {
  CVTamrelSubData* sub = Sub();
  return sub ? sub->GetZahyoTbl(out) : 0;
}

void* CVSvyCadDocument::GetZaDBHandle() {
  TrelkSysData* sys = GetPartSysData();
  TrelkSysDB* db = sys ? sys->GetSysDB() : nullptr;
  if (!db || !db->IsKindOf(RUNTIME_CLASS(TrelkSvySysDB))) return nullptr;
  return static_cast<TrelkSvySysDB*>(db)->GetZaDBHandle();
}

BOOL CVSvyCadDocument::GetAreaNoInDivision(const DEMDIVISION* pDiv, WORD& wArea, int bLimit) {
  return ::GetAreaNoInDivision(pDiv, wArea, bLimit);
}

int CVSvyCadDocument::GetCurrentAreaNo(WORD wPage, WORD& wArea) {
  CVTamrelSubData* sub = Sub();
  if (!sub) return 0;
  const WORD area = sub->GetActiveAreaNo();
  SVY_AREACREATEDATA rec;
  // The active area is one for the document, not one per page, so its record must name the page
  // asked for. With the active area on page 0, a query for page 1 gives 0 and leaves wArea
  // untouched.
  if (!sub->IsAreaNo(area) || !sub->GetAreaData(area, rec) || rec.wPageOrderNo != wPage) return 0;
  wArea = area;
  return 1;
}

BOOL CVSvyCadDocument::IsRoadBarActive() const {
  CVSvyFrameWnd* frame = SvyGetMainFrame();
  return frame && frame->PRoadBar() && frame->PRoadBar()->IsActive();
}

// ---- new document

int CVSvyCadDocument::MakeFirstArea(const MTRX& m) {
  CVTamrelSubData* sub = Sub();
  if (!sub) return 0;
  // the outline covers the whole page in model coordinates
  const RECTX r = DEMROOT(GetDem()).Rect();
  // The matrix leads from metres to paper millimetres, so its inverse takes the paper corners back
  // to the survey. With a zoom of 4 and a page of 420 by 297, the corner (420, 297) becomes (105,
  // 74.25). The page rectangle must start at (0, 0), since only x2 and y2 are read.
  const MTRX inv = ~m;
  SVY_AREACREATEDATA rec;
  // Five points for four corners: the outline is closed by repeating the first one.
  rec.poly = POLY(5);
  for (const PT& p : {PT(0, 0), PT(r.x2, 0), PT(r.x2, r.y2), PT(0, r.y2), PT(0, 0)}) rec.poly.Add(inv.XY(p));
  rec.wPageOrderNo = 0;
  rec.nType = SVY_AREATYPE_BASE;
  rec.nKind = 1;
  // These two points are the page edge from (0, 0) to (x2, 0), in survey coordinates.
  rec.pt1 = rec.poly[0];
  rec.pt2 = rec.poly[1];
  rec.mtrx = m;
  rec.dwWord1 = rec.dwWord2 = 0xFFFFFFFF;
  const WORD area = sub->CreateDivArea(rec, nullptr);
  // 0xFFFF means that no area was made. The area becomes active only after the model mode and the
  // sub-data's own completion have both succeeded.
  if (area == 0xFFFF || !sub->ToDemMode()) return 0;
  const int result = sub->OnAfterCreateData();
  if (!result) return 0;
  ActivateArea(sub, area);
  return result;
}

int CVSvyCadDocument::CreateNewData() {
  // The application's answer 1 selects the path with a paper dialog, which replaces the rest of
  // this method.
  if (GetApp() && GetApp()->IsNewDocQuery(1) == 1) return SvyCreateNewData();
  const DWORD guard = GetCreateGuard();
  // A guard other than 0 and 0xFFFFFFFF reports success with nothing created here;
  // SvyCreateNewData applies the same rule.
  if (guard != 0 && guard != 0xFFFFFFFF) return 1;
  if (!CVCadDocument::CreateNewData()) return 0;
  CVTamrelSubData* sub = Sub();
  if (!sub) return 0;
  // With the road bar active no first area is laid out here; the sub-data is only completed.
  if (IsRoadBarActive()) return sub->OnAfterCreateData();
  // 1 metre of survey is 4 millimetres of paper
  MTRX m;
  m.Axis();
  // The factor equals 1000 / 250, so this fixed layout has the scale 1:250.
  m.Zoom(4.0);
  return MakeFirstArea(m);
}

int CVSvyCadDocument::SvyCreateNewData() {
  const DWORD guard = GetCreateGuard();
  if (guard != 0 && guard != 0xFFFFFFFF) return 1;
  MTRX m;
  m.Axis();
  int makezu = 0;
  // Must come before MakeFirstArea, which takes its outline from the page rectangle set in here.
  if (!SvySetPaperData(m, &makezu)) return 0;
  CVTamrelSubData* sub = Sub();
  if (!sub) return 0;
  const int result = MakeFirstArea(m);
  if (!result) return 0;
  // The area is already made and active at this point, so paints and other queued messages meet a
  // complete document before the library entry runs.
  DrainMessages();
  if (!makezu) return result;
  return svy::CallNamedEntry<PFN_SvyCreateSimplyEntry>(SVYPAPERSET_LIBNAME, "SvyCreateSimplyEntry", 0,
                                                       (CVDocument*)this, sub->GetActiveAreaNo());
}

MTRX CVSvyCadDocument::SetCreateDataMtrx(int nScale, const PT& center, double dPaperW, double dPaperH, int bCenter) {
  MTRX m;
  m.Axis();
  // Millimetres of paper per metre of survey: scale 500 gives 2.0, scale 250 gives 4.0. A scale of
  // 0 or less counts as 500.
  const double f = 1000.0 / (nScale > 0 ? nScale : 500);
  if (bCenter) {
    // The order matters: the centre goes to the origin, the zoom works about it, and half the
    // paper is added in millimetres. At scale 500 on 420 by 297 paper with centre (1000, 2000),
    // the point (1010, 2000) goes to (10, 0), (20, 0) and then (230, 148.5). Zooming first would
    // scale the survey coordinates before the centre is taken off.
    m.Move(-center.x, -center.y);
    m.Zoom(f);
    m.Move(dPaperW * 0.5, dPaperH * 0.5);
  } else {
    m.Zoom(f);
  }
  return m;
}

int CVSvyCadDocument::GetStandardScale(const RECTX& e, double dPaperW, double dPaperH) {
  // An extent of 100 by 80 metres on 420 by 297 paper needs 400 by 320 millimetres at 250, too
  // high, and 200 by 160 at 500, so 500 is returned. A size equal to the paper's does not fit and
  // moves on to the next scale.
  for (int s : {100, 250, 500, 1000, 2500, 5000, 10000})
    if (dPaperW > (e.x2 - e.x1) * 1000.0 / s && dPaperH > (e.y2 - e.y1) * 1000.0 / s) return s;
  return 25000;
}

int CVSvyCadDocument::SvySetPaperData(MTRX& m, int* pbMakezu) {
  CVApp* app = GetApp();
  DEM* dem = GetDem();
  if (!dem) return 0;
  int dummy = 0;
  int& makezu = pbMakezu ? *pbMakezu : dummy;
  // A placement refused after a shown paper dialog asks for the paper again; the user leaves
  // by cancelling that dialog. Without a dialog shown there is nothing to ask again.
  for (;;) {
    // Fetched anew on each round, because a dialog may have run since the last one.
    CVSvyPartDocument* part = CurSvyPartDoc(app);
    if (!part) return 0;
    double w = 1000.0, h = 1000.0;
    int virtical = 0, scale = 500, center = 1, openjkn = 0;
    // When the part document itself is active, sheet size and matrix come from the division
    // structure, with no dialog and no profile, and the loop ends at once.
    if (TlkGetActiveDocument(app) == part) {
      TAMREL_DIVISION_STRUCT d;
      d.XSize = w;
      d.YSize = h;
      TamrelApi_GetDivStruct(d);
      m = TamrelApi_CreateMtrx(d);
      SetRootRect(dem, d.XSize, d.YSize);
      makezu = TamrelApi_GetCreateMakezuOnNewData();
      return CreatePage();
    }
    ReadPaperSizeProfile(w, h, virtical);
    ReadPaperScaleProfile(scale, center, openjkn);
    bool shown = false;
    RECTX extent;
    MTRX ident;
    ident.Axis();
    // Asked with the plain axis matrix, so the extent stays in survey coordinates, as the scale
    // choice and the centring below expect.
    const bool hasExtent = part->GetRealArea(0, extent, ident) != 0;
    if (app && app->IsNewDocQuery(1) == 1) {
      PAPER_STRUCT paper;
      paper.Width = w;
      paper.Height = h;
      paper.Value = virtical ? 1 : 0;
      if (!PaperDef_SelectDlg2(TlkGetMainWnd(app), paper, &scale, &center, &openjkn)) return 0;
      shown = true;
      w = paper.Width;
      h = paper.Height;
      virtical = (paper.Value & 1) ? 1 : 0;
      // Stored before the placement is tried, so that a further round reads back what the user has
      // just entered instead of the older values.
      WritePaperSizeProfile(w, h, virtical);
      WritePaperScaleProfile(scale, center, openjkn);
      // Opening the placement dialog implies centring, and centring replaces the chosen scale by
      // the standard one for the extent. The profile was written above, so it keeps the scale from
      // the dialog.
      if (openjkn) center = 1;
      if (center && hasExtent) scale = GetStandardScale(extent, w, h);
    } else {
      // Without the paper dialog the stored centring is ignored, and the survey origin falls on
      // the paper's (0, 0) corner unless the placement dialog decides otherwise.
      center = 0;
    }
    // The page needs its size before the placement dialog receives this document; it is set again
    // after OK because the dialog can change the width and height.
    SetRootRect(dem, w, h);
    if (openjkn) {
      CurrentDivisionMtrx(part, m);
      makezu = TamrelApi_GetCreateMakezuOnNewData();
      // The dialog works on a copy, so a refusal changes neither the caller's flag nor the stored
      // setting.
      int mk = makezu;
      const int ok = svy::CallNamedEntry<PFN_SvyPaperSetDlgEntry>(
          SVYPAPERSET_LIBNAME, "SvyPaperSetDlgEntry", 0, TlkGetMainWnd(app), (CVDocument*)this, m, &w, &h, &mk, 0, 0);
      if (ok) {
        TamrelApi_SetCreateMakezuOnNewData(mk);
        makezu = mk;
        SetRootRect(dem, w, h);
        WritePaperSizeProfile(w, h, virtical);
        return CreatePage();
      }
      if (shown) continue;
      return 0;
    }
    if (center) {
      // A part document that shows its paper rectangle already has a placement, so its current
      // division's matrix is taken over and the scale worked out above is not used.
      if (part->IsVewPaperRect()) {
        CurrentDivisionMtrx(part, m);
      } else if (hasExtent) {
        const PT c((extent.x1 + extent.x2) * 0.5, (extent.y1 + extent.y2) * 0.5);
        m = SetCreateDataMtrx(scale, c, w, h, 1);
      } else {
        // Nothing drawn means no centre to compute, so the origin stays at the paper corner, at
        // the chosen scale.
        m = SetCreateDataMtrx(scale, PT(0, 0), w, h, 0);
      }
    } else {
      m = SetCreateDataMtrx(scale, PT(0, 0), w, h, 0);
    }
    return CreatePage();
  }
}

// ---- loading and repair

int CVSvyCadDocument::AfterLoadData() {
  CVTamrelSubData* sub = Sub();
  if (!sub) return 0;
  const int result = sub->OnAfterLoadData(0);
  if (!result) return 0;
  DEM* dem = GetDem();
  // the divisions of the shown page become areas, and its current one the active area (the
  // page is the active view's, whichever document that view shows: a document being opened
  // has no view of its own yet)
  CVDocView* view = TlkGetActiveView(GetApp());
  // 0xFFFF stands for no page: without an active view the search through the area list decides.
  const WORD order = view ? view->GetPageOrder() : 0xFFFF;
  std::unique_ptr<DEMPAGE> page(order != 0xFFFF ? dem->CreatePageObjFromOrder(order) : nullptr);
  if (page && !page->IsError()) {
    const ULONG current = page->GetCurrentDivisionNo();
    std::vector<ULONG> divs;
    for (ULONG c = page->GetFirstChildNo(); c != DEM_NONE;) {
      DEMOBJ o(dem, c);
      // The successor is read while the object is at hand. The numbers are collected first and
      // handed to PutDivisionData only after the walk, so the walk does not depend on what that
      // call does to the divisions.
      c = o.GetNextNo();
      if (o.GetObjFlag() == DEMOBJ_DIVISION && !o.IsDelete()) divs.push_back(o.GetNo());
    }
    for (ULONG no : divs) sub->PutDivisionData(no);
    if (current != DEM_NONE) {
      DEMDIVISION div(dem, current);
      WORD area = 0;
      // A current division that is no survey area, or whose number the limit turns into 0, leaves
      // the choice to the search below.
      if (!div.IsError() && GetAreaNoInDivision(&div, area, sub->GetLimiter()) && area) {
        ActivateArea(sub, area);
        if (area < 0xFFFF) return result;
      }
    }
  }
  // else the first area of the survey, enlarged and whole drawings in turn, then a paper one
  std::unique_ptr<Svypz_NoName> list(sub->MakeArealist(0xFFFF));
  // Activates the first area in list order whose division has this kind in the low byte of its
  // system parameter and matches the paper flag; true means the switch is done.
  auto pick = [&](int kind, bool paper) {
    for (Svypz_NoName* p = list.get(); p; p = p->pNext) {
      std::unique_ptr<DEMDIVISION> div(sub->CreateAreaDivision((WORD)p->dwNo));
      if (!div || (int)(div->GetSysParam() & 0xFF) != kind || (div->GetIsPaper(1) != 0) != paper) continue;
      ActivateArea(sub, (WORD)p->dwNo);
      return true;
    }
    return false;
  };
  // Kind outranks list position: with area 3 of kind 2 ahead of area 5 of kind 1, area 5 becomes
  // active. If nothing matches, not even a paper area of kind 1, the active area stays as it was
  // and loading still succeeds.
  for (int kind : {1, 2, 3})
    if (pick(kind, false)) return result;
  pick(1, true);
  return result;
}

int CVSvyCadDocument::OnRepairDocument(int nCode, LPCTSTR lpszPath) {
  if (!CVCadDocument::OnRepairDocument(nCode, lpszPath)) return 0;
  CVTamrelSubData* sub = Sub();
  return sub ? sub->OnAfterLoadData(1) : 0;
}

void CVSvyCadDocument::OnDemEvent(ULONG ulSource, const DEM_EVENT_DATA& ev) {
  // the document's own events (raised on its behalf by another) were handled where they arose
  if (ulSource == 0 || ulSource != GetRegNo()) {
    SyncDemEventTo3DView(this, ev);
    if (CVTamrelSubData* sub = Sub()) sub->OnDemEvent(ev);
  }
  CVCadDocument::OnDemEvent(ulSource, ev);
}

// ---- closing and the file commands

void CVSvyCadDocument::OnCloseDocument() {
  CVApp* app = GetApp();
  CVSvyFrameWnd* frame = SvyGetMainFrame();
  if (frame) {
    if (CVSvy3DViewBar* bar3d = frame->PSvy3DViewiBar()) bar3d->ResetView();
    if (frame->PRoadBar() && frame->PRoadBar()->IsActive()) frame->PRoadBar()->OnCloseDoc(this);
    // The pane may be showing another drawing, which must keep its filter, so it is cleared only
    // when it points at this document.
    if (CVDmFilterBar* bar = SvyGetCurDmFilterBar(); bar && bar->GetDocument() == this) bar->SetDocument(nullptr);
  }
  CVDocument* part = app ? app->GetCurPartDocument() : nullptr;
  if (frame && part) {
    // only the hidden window of the part document stays: nothing is left to filter
    CMDIChildWnd* partChild = nullptr;
    // Child windows without a document and those of the closing document do not count. With only
    // the hidden part window left the switches are removed; one more open drawing keeps them.
    bool others = false;
    for (CMDIChildWnd* c : frame->GetMDIChildren()) {
      CDocument* d = c->GetActiveDocument();
      if (d == part) partChild = c;
      else if (d && d != this) others = true;
    }
    if (partChild && !others && !partChild->IsWindowVisible() && frame->PDrawSwBar()) frame->PDrawSwBar()->RemoveData();
  }
  // Comes last because MFC's closing destroys the views and may delete the document, so the panes
  // must have let go of it by then.
  CVCadDocument::OnCloseDocument();
}

void CVSvyCadDocument::OnFileClose() {
  // While the road bar is active the close command is swallowed without a message, as are both
  // save commands below.
  if (!IsRoadBarActive()) CVCadDocument::OnFileClose();
}

void CVSvyCadDocument::OnFileSave() {
  if (!IsRoadBarActive()) CVCadDocument::OnFileSave();
}

void CVSvyCadDocument::OnFileSaveAs() {
  if (!IsRoadBarActive()) CVCadDocument::OnFileSaveAs();
}

// ---- paper scale, background drawing, raster

void CVSvyCadDocument::SetPaperScale() {
  SvyPaperScaleTarget t;
  if (!SvyBeginPaperScale(this, t)) return;
  DEMDIVISION& div = *t.div;
  if (div.GetIsPaper(1)) {
    AfxMessageBox(SJIS("用紙系の座標系の変更はできません。\nカレント座標系を確認ください。"), MB_ICONSTOP);
    return;
  }
  if (!SvyIsScalableDivision(div)) return;
  double w = 0, h = 0;
  t.page->GetPageArea(w, h);
  MTRX m = div.GetUPMtrx(1);
  int scl = 0, ang = 0, move = 0, key = 0, cut = 0;
  // One profile call holds five values, but the dialog receives only scl and ang; the other three
  // are read so that writing the profile puts them back unchanged.
  ReadFixTypesProfile(scl, ang, move, key, cut);
  int moveSw = 1;
  if (!svy::CallNamedEntry<PFN_SvyPaperSetCadDlgEntry>(SVYPAPERSET_LIBNAME, "SvyPaperSetCadDlgEntry", 0,
                                                       TlkGetMainWnd(GetApp()), (CVDocument*)this, m, &w, &h, &moveSw,
                                                       &scl, &ang))
    return;
  WriteFixTypesProfile(scl, ang, move, key, cut);
  svy::CallNamedEntry<PFN_SvyPartDocDemDoMove>(SVYPAPERSET_LIBNAME, "SvyPartDocDemDoMove", 0, (CVDocument*)this,
                                               div.GetNo(), (const MTRX&)m, moveSw, scl, ang);
  DEM* dem = GetDem();
  // Map flushing is held back while the page and the root are changed, then switched on again and
  // done once for both.
  dem->SetDemMapFlushSw(0);
  t.page->SetPageArea(w, h, 0);
  t.page->Flush();
  DEMROOT root(dem);
  root.Rect(RECTX(0, 0, w, h));
  // The root takes the same matrix and size as the page, so the two agree when the map is flushed.
  root.SetUPMtrx(m);
  root.Flush();
  dem->SetDemMapFlushSw(1);
  dem->DemMapAllFlush();
  SvyEndPaperScale(this, t);
}

namespace {
void RunSetBackZu(CVSvyCadDocument* doc, int mode) {
  // Running commands are ended before the library works on the document.
  doc->AllCmdEnd();
  int scl = 0, ang = 0, move = 0, key = 0, cut = 0;
  ReadFixTypesProfile(scl, ang, move, key, cut);
  // The five settings are stored only when the entry reports success, so a refusal leaves the
  // profile as it was.
  if (svy::CallNamedEntry<PFN_SvySetBackZu>(SVYPAPERSET_LIBNAME, "SvySetBackZu", 0, (CVDocument*)doc, mode, &scl, &ang,
                                            &move, &key, &cut))
    WriteFixTypesProfile(scl, ang, move, key, cut);
}
}  // namespace

void CVSvyCadDocument::SetBackZu() { RunSetBackZu(this, 1); }

void CVSvyCadDocument::SetBackZuMain() { RunSetBackZu(this, 0); }

void CVSvyCadDocument::SetBackRaster() { AfxMessageBox("CVSvyCadDocument::SetBackRaster()"); }

// ---- the write-failure question

int SvyAskWriteFailure(int nKind, WORD wSysNo) {
  const char* data = nKind == 1 ? SJIS("パートデータ") : SJIS("ドキュメントデータ");
  CString text;
  // Document data of a system other than 3 and 4 gets a plain notice and the answer 0. This
  // document's system number is 4, so its failed save asks the question below, as part data does
  // for any system.
  if (nKind == 0 && wSysNo != 3 && wSysNo != 4) {
    text.Format(SJIS("%sの書き込みが正常にできませんでした。\nディスク容量に問題はないか確認してください！"), data);
    AfxMessageBox(text, MB_OK);
    return 0;
  }
  const char* goOn = nKind == 1 ? SJIS("\n このまま終了処理を継続しますか？") : SJIS("\n このまま処理を継続しますか？");
  text.Format(SJIS("%sの書き込みが正常にできませんでした。ディスク容量に問題はないか確認してください！%s"), data, goOn);
  // No is the default button, so pressing Enter without reading does not go on after a failed
  // write.
  return AfxMessageBox(text, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES ? 1 : 0;
}
