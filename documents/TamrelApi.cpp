/*
 * Keeps the layer-division record in the application profile and turns it into a matrix, stores a
 * few module switches, and answers what the host and the 3D view ask about drawing. The 3D-view
 * callbacks are given no document: they work on whichever one is active at the moment of the call
 * and give 0 or do nothing when it lacks what they need. Map requests first gather their input in
 * a MapCall and then go on to the map-utility calls. Survey drawing tests run from the top switch
 * through the program's block down to the single part.
 */
#include "documents/TamrelApi.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "datamodel/TrelkSvySysData.h"
#include "documents/CVTamrelSubData.h"
#include "documents/SvyModule.h"
#include "dem/DemDrawData.h"
#include "documents/TamrelDrawMapUtil.h"
#include "frame/CVSvy3DViewBar.h"
#include "frame/CVSvyFrameWnd.h"
#include "framelib/CV3DViewFrame.h"
#include "framelib/CVDocument.h"
#include "framelib/Tlk.h"
#include "mfc/CWinApp.h"
#include "datamodel/TrelkSvySysDB.h"
#include "partdb/PartDbMng.h"
#include "partdrawing/SvyPzDocJkn.h"
#include "partdrawing/PzDrawValues.h"
#include "partdrawing/TSvyPartzuDB.h"
#include "suite/VUtility.h"
#include "win32/Profile.h"

namespace {

const char kDiv[] = "TamrelDivStruct";

// A double of the profile: the caller's default for an empty or missing text.
double ReadDouble(const char* key, double def) {
  // The default serves an empty text only: atof turns text that is no number into 0, so a stored
  // "abc" reads as 0 and not as def.
  CString s = AfxGetApp()->GetProfileString(kDiv, key, "");
  return s.IsEmpty() ? def : atof(s);
}

void WriteDouble(const char* key, double v, const char* format = "%lf") {
  // 512 is ample: the largest double takes 309 digits before the point, and the longest format
  // used here adds a sign, the point and twelve decimals.
  char buf[512];
  snprintf(buf, sizeof buf, format, v);
  AfxGetApp()->WriteProfileString(kDiv, key, buf);
}

// Read signed: a negative size in the profile is no size, and gives the caller's value.
double ReadSize(const char* key, double current) {
  // Sizes are stored as whole tenths, and the cast cuts off the rest. The default takes the same
  // way, so a current 29.75 becomes 297 and comes back as about 29.7 even when nothing is stored.
  const int def = (int)(current * 10);
  const int v = (int)AfxGetApp()->GetProfileInt(kDiv, key, def);
  return (v > 0 ? v : def) * 0.1;
}

// A scale that is no number, zero or negative would make the matrix divide by zero.
double UsableScale(double s) { return std::isfinite(s) && s > 0 ? s : 500.0; }

CVTamrelSubData* SubDataOf(CVDocument* pDoc) {
  // Sub-data may be of another class, so the run-time class is tested before the cast; callers get
  // null for it just as for a missing document.
  CVDocSubData* sub = pDoc ? pDoc->GetSubData() : nullptr;
  return sub && sub->IsKindOf(RUNTIME_CLASS(CVTamrelSubData)) ? static_cast<CVTamrelSubData*>(sub) : nullptr;
}

// Null for a number above 2 as well as without survey sub-data. The pointer leads into the active
// document's own conditions, so use it at once and do not keep it.
SvyPzDocJkn_Blk* TopBlk(unsigned char which) {
  CVTamrelSubData* sub = SubDataOf(TlkGetActiveDocument());
  if (!sub) return nullptr;
  switch (which) {
    case 0: return &sub->PzDocJkn().GetCadTopBlk();
    case 1: return &sub->PzDocJkn().GetMapTopBlk();
    case 2: return &sub->PzDocJkn().GetSvyTopBlk();
  }
  return nullptr;
}

// The binder's coordinate system of the document; FALSE without its coordinate database.
BOOL CurZkeiOf(CVDocument* doc, unsigned char& zkei) {
  TrelkSvySysDB* db = TrelkSvySysDB::FromDocument(doc);
  // On FALSE zkei is left as the caller set it.
  if (!db || !db->GetZaDBHandle()) return FALSE;
  zkei = db->GetCurZKEI();
  return TRUE;
}

// What the map callbacks of the 3D view need: the frame's map, the active document, its
// coordinate system and area matrix.
struct MapCall {
  CDrawMap* map = nullptr;
  CVDocument* doc = nullptr;
  unsigned char zkei = 0;
  MTRX area;
};

// Fills c step by step and may stop half way, so c is to be used only after TRUE.
BOOL PrepareMapCall(MapCall& c) {
  CVSvyFrameWnd* frame = SvyGetMainFrame();
  c.map = frame ? frame->GetDrawMap() : nullptr;
  c.doc = TlkGetActiveDocument();
  if (!frame || !CurZkeiOf(c.doc, c.zkei)) return FALSE;
  CVTamrelSubData* sub = SubDataOf(c.doc);
  return sub && sub->GetUPMtrx(0, c.area);
}

}  // namespace

void TamrelApi_GetDivStruct(TAMREL_DIVISION_STRUCT& d) {
  d.PaperX = ReadDouble("PaperX", 0.0);
  d.PaperY = ReadDouble("PaperY", 0.0);
  d.RealX = ReadDouble("RealX", 0.0);
  d.RealY = ReadDouble("RealY", 0.0);
  d.Angle = ReadDouble("Angle", 0.0);
  d.ScaleY = ReadDouble("ScaleY", 500.0);
  d.UseScaleT = AfxGetApp()->GetProfileInt(kDiv, "UseScaleT", 0) ? 1 : 0;
  d.ScaleT = ReadDouble("ScaleT", 500.0);
  d.XSize = ReadSize("XSize", d.XSize);
  d.YSize = ReadSize("YSize", d.YSize);
  d.Virtical = (int32_t)AfxGetApp()->GetProfileInt(kDiv, "Virtical", d.Virtical ? 1 : 0);
}

void TamrelApi_SetDivStruct(const TAMREL_DIVISION_STRUCT& d) {
  CWinApp* app = AfxGetApp();
  WriteDouble("PaperX", d.PaperX);
  WriteDouble("PaperY", d.PaperY);
  WriteDouble("RealX", d.RealX);
  WriteDouble("RealY", d.RealY);
  // An error in the angle moves a point further the farther it lies from the turning centre, so
  // the angle gets twelve decimals where plain %lf gives six.
  WriteDouble("Angle", d.Angle, "%.12lf");
  WriteDouble("ScaleY", d.ScaleY);
  app->WriteProfileInt(kDiv, "UseScaleT", d.UseScaleT ? 1 : 0);
  WriteDouble("ScaleT", d.ScaleT);
  // Must stay the inverse of ReadSize: 210 is written as 2100. A size that ends up as 0 here is
  // read back as no size, and the reader's own value is used.
  app->WriteProfileInt(kDiv, "XSize", (int)(d.XSize * 10));
  app->WriteProfileInt(kDiv, "YSize", (int)(d.YSize * 10));
  app->WriteProfileInt(kDiv, "Virtical", d.Virtical ? 1 : 0);
}

// The order of the steps matters. The real origin goes to 0,0 first so that scaling and turning
// pivot on it; the paper position comes last because it is in paper millimetres already and must
// not be scaled or turned.
MTRX TamrelApi_CreateMtrx(const TAMREL_DIVISION_STRUCT& d) {
  MTRX m;
  m.Move(-d.RealX, -d.RealY);
  // 1000 turns metres into millimetres before the division by the scale: at 500 the factor is 2,
  // so 10 m become 20 mm. Without UseScaleT, ScaleT serves both axes and ScaleY has no effect.
  if (d.UseScaleT) m.Scale(1000.0 / UsableScale(d.ScaleT), 1000.0 / UsableScale(d.ScaleY));
  else m.Zoom(1000.0 / UsableScale(d.ScaleT));
  m.Turn(d.Angle);
  m.Axis();
  m.Move(d.PaperX, d.PaperY);
  return m;
}

int TamrelApi_GetCreateMakezuOnNewData() { return (int)AfxGetApp()->GetProfileInt("RegNewCad", "MakePartzu", 0); }

void TamrelApi_SetCreateMakezuOnNewData(int value) { AfxGetApp()->WriteProfileInt("RegNewCad", "MakePartzu", value); }

int TamrelApi_GetStartupSvyJkn() {
  char buf[64] = {};
  GetPrivateProfileString("STARTUP", "SW", "0", buf, sizeof buf, GetSvyPropertyIniPath());
  // Any positive number counts as on, so "2" gives 1; a negative number or text that is no number
  // gives 0.
  return atoi(buf) > 0 ? 1 : 0;
}

void TamrelApi_SetStartupSvyJkn(int value) {
  WritePrivateProfileString("STARTUP", "SW", value ? "1" : "0", GetSvyPropertyIniPath());
}

int TamrelApi_GetZaSnapLean() { return V_GetProfileInt(GetSvyPropertyIniPath(), "SVYSNAP", "ZALEAN", 0); }

void TamrelApi_SetZaSnapLean(int value) {
  WritePrivateProfileString("SVYSNAP", "ZALEAN", value ? "1" : "0", GetSvyPropertyIniPath());
}

// Adds to the value in place, so apply it once to a bare size: 30 with mode 1 becomes 130, which
// TamrelApi_PzGetAdjustExSize splits into 30 and 1 again. The size has to lie in 1 to 100 for
// that; 0 with mode 1 gives 100, which reads back as a plain 100.
void TamrelApi_PzSetAdjustExSize(int* value, int mode) {
  if (!value) return;
  if (mode == 1) *value += 100;
  else if (mode == 2) *value += 200;
}

int TamrelApi_IsDrawPrg(CVDocument* pDoc, unsigned short wPrgNo) {
  if (!pDoc) return 0;
  TrelkSysData* sys = pDoc->GetPartSysData();
  CVTamrelSubData* sub = SubDataOf(pDoc);
  if (!sys || !sys->IsKindOf(RUNTIME_CLASS(TrelkSvySysData)) || !sub) return 0;
  SvyPzDocJkn& jkn = sub->PzDocJkn();
  // The survey top switch stands above the blocks: when it is off no program counts as drawn,
  // whatever its block says.
  if (!jkn.GetSvyTopBlk().GetSw()) return 0;
  int sel = 0;
  unsigned char sw = 0;
  // sw is read only after the call has filled it, and a program found in a block that is switched
  // off still gives 0.
  return jkn.IsInPrgNoToBlk(wPrgNo, sel, sw) && sw ? 1 : 0;
}

int TamrelApi_IsDrawPart_ReferJkn(TrelkSvySysData* pSys, CVTamrelSubData* pSub, unsigned long ulPart) {
  if (!pSys || !pSub) return 0;
  SvyPzDocJkn& jkn = pSub->PzDocJkn();
  if (!jkn.GetSvyTopBlk().GetSw()) return 0;
  WORD prg = 0;
  // Blocks list programs and not parts, so the part's program number is needed first; a non-zero
  // result is a failed lookup, and the part then counts as not drawn.
  if (PartDB_GetDBNoFromRecNo(pSys->GetPartDBHandle(), ulPart, prg) != 0) return 0;
  int sel = 0;
  unsigned char sw = 0;
  if (!jkn.IsInPrgNoToBlk(prg, sel, sw) || !sw) return 0;
  // The block only admits the program; the part-drawing store decides about the single part under
  // the sub-data's conditions.
  TSvyPartzuDB* store = pSys->GetPartzuDB();
  return store && store->IsDrawPart(ulPart, &pSub->SvyPzJkn(), nullptr) ? 1 : 0;
}

int TamrelApi_V3DView_AnyPtr_Proc(unsigned long request, void* data) {
  // the 3D view hands its own buffer; one it did not give cannot be written
  if (request != 1 || !data) return 0;
  unsigned char zkei = 0;
  // The view's byte is written only after this succeeded, so it keeps its value when 0 is
  // returned.
  if (!CurZkeiOf(TlkGetActiveDocument(), zkei)) return 0;
  *static_cast<unsigned char*>(data) = zkei;
  return 1;
}

unsigned char TamrelApi_V3DView_Getsw_Proc(unsigned char which) {
  SvyPzDocJkn_Blk* b = TopBlk(which);
  return b ? b->GetSw() : 0;
}

void TamrelApi_V3DView_Setsw_Proc(unsigned char which, unsigned char value) {
  if (SvyPzDocJkn_Blk* b = TopBlk(which)) b->SetSw(value);
}

CV3DViewFrame* TamrelApi_Get3DViewFrame() {
  CVSvyFrameWnd* frame = SvyGetMainFrame();
  CVSvy3DViewBar* bar = frame ? frame->PSvy3DViewiBar() : nullptr;
  return bar ? bar->GetViewFrame() : nullptr;
}

void TamrelApi_V3DView_DrawEx_Proc(DemDrawData* pDD) {
  CVTamrelSubData* sub = SubDataOf(TlkGetActiveDocument());
  if (!sub || !pDD) return;
  // Raised for the length of this drawing only. A return added further down would have to lower it
  // again.
  V3DViewDrawing = 1;
  MTRX area;
  sub->GetUPMtrx(0, area);
  pDD->SetMtrx(area);  // and the area matrix then the view as the drawing's
  // the switch-2 blocks under the switch-1 blocks, as the document's own drawing does
  sub->SvyPzJkn().SetDispMode(2);
  sub->DrawPartzuData(pDD);
  sub->SvyPzJkn().SetDispMode(1);
  sub->DrawPartzuData(pDD);
  V3DViewDrawing = 0;
}

int TamrelApi_V3DView_GetDem_Proc(unsigned char kind, CArray<PT, PT&>* points) {
  MapCall c;
  if (!PrepareMapCall(c)) return 0;
  // The null region makes Tamrel_CreateHPoint take the document's first page.
  return Tamrel_CreateHPoint(c.map, kind, c.doc, c.zkei, c.area, points, nullptr);
}

int TamrelApi_V3DView_GetPng_Proc(unsigned char kind, std::vector<CVElevation*>* elevations) {
  MapCall c;
  if (!PrepareMapCall(c)) return 0;
  // Here the region stands before the result list, while Tamrel_CreateHPoint has it after the
  // list.
  return Tamrel_CreateElevation(c.map, kind, c.doc, c.zkei, c.area, nullptr, elevations);
}
