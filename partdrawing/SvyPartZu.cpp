/*
 * Turns points, lines, arcs, polygons, texts and survey points into drawing elements and routes
 * them to the binder's drawing store, an extent collector or a sheet. A make operation builds a
 * temporary element, stamps it with SetElmData and, except in MakeZahyouPlot, leaves the routing
 * to Emit, which goes by the mode fixed at construction. PartStart sets the open part, which the
 * part primitives use as owner and store key, and PartEnd redraws and closes it. The survey-point
 * operations are keyed by the point's address instead, so they need no open part; the process-wide
 * plot sizes steer their marks and labels.
 */
#include "partdrawing/SvyPartZu.h"

#include <algorithm>

#include "datamodel/CVSvyObjMap.h"
#include "datamodel/TrelkSvySysData.h"
#include "dem/DEM.h"
#include "dem/DEMDIVISION.h"
#include "dem/DEMELM.h"
#include "dem/SvyTuf.h"
#include "documents/CVSvyPartDocument.h"
#include "documents/CVTamrelSubData.h"
#include "framelib/VJyoken.h"
#include "partdrawing/PzDrawValues.h"
#include "partdrawing/SvyPzDocJkn.h"
#include "partdrawing/TSvyPartzuDB.h"
#include "suite/OutPutJyoken.h"
#include "suite/PartsFile.h"
#include "suite/TrelkIni.h"
#include "zadb/SvyZaRec.h"

// These starting values hold until a sheet builder is constructed; what it loads then stays in
// force for later builders of the other modes too.
double PlotTextSize = 3.0;
double PlotMarkSize = 1.0;
int PlotHollowSw = 0;

namespace {

// Marks that no part is open; PartEnd tests for it, so a second PartEnd, or the one in the
// destructor, draws nothing.
constexpr DWORD kNoPart = 0xFFFFFFFF;
// Bits 8 to 23 of a point's map word hold its code; the other bits belong to other uses and must
// survive a code change.
constexpr DWORD kPointCodeMask = 0x00FFFF00;

// Applied to element values only; the store calls get the caller's raw byte, so 255 stays
// distinguishable from 0 there.
BYTE NoneToZero(BYTE b) { return b == 255 ? 0 : b; }

DEM_STRDATA ToStrData(const GENESTR& s) {
  DEM_STRDATA d;
  d.pt = s.GetPt();
  d.text = s.GetText();
  d.dSize = s.GetHeight();
  d.dAngle = s.GetAng();
  d.dRatio = s.GetRatio();
  d.bFont = s.GetFont();
  d.bAlign = s.GetPlace();
  d.bFlag = s.GetFlag();
  return d;
}

}  // namespace

CString MakeZaLabelText(const SvyZaRec& rec, int nMode) {
  CString no, s;
  // The casts here and below are needed because Format takes variable arguments and cannot convert
  // them itself. With number 12 and name K1, mode 2 gives "12:K1" and mode 3 "K1:12".
  no.Format("%lu", (unsigned long)rec.No());
  switch (nMode) {
    case 0: return no;
    case 1: return rec.Name();
    case 2: s.Format("%s:%s", (const char*)no, (const char*)rec.Name()); return s;
    case 3: s.Format("%s:%s", (const char*)rec.Name(), (const char*)no); return s;
    default: return " ";
  }
}

// ---------------------------------------------------------------- construction

SvyPartZu::SvyPartZu(CVSvyPartDocument* pDoc) : SvyZuMaker(pDoc) {
  // 65535 means no area division. It stays when there is no survey data or no division could be
  // created, and SetElmData then stamps its low byte, 255.
  m_nAreaNo = 65535;
  if (m_pSubData) m_pDiv.reset(m_pSubData->CreateAreaDivision(0));
  if (m_pDiv) m_nAreaNo = 0;
}

SvyPartZu::SvyPartZu(CVSvyPartDocument* pDoc, WORD wMode, int nSheetNo, double dScale, double dAngle, double* pOrigin,
                     MTRX* pMtrx, CString strName)
    : SvyZuMaker(pDoc), m_wMode(wMode) {
  // A sheet builder makes no area division and leaves the area number as the base class set it.
  if (wMode != SVYPARTZU_SHEET) {
    m_nAreaNo = 65535;
    if (m_pSubData) m_pDiv.reset(m_pSubData->CreateAreaDivision(0));
    if (m_pDiv) m_nAreaNo = 0;
  }
  if (wMode == SVYPARTZU_EXTENT) {
    m_pTuf = std::make_unique<SvyTuf>();
  } else if (wMode == SVYPARTZU_SHEET) {
    m_pTuf = std::make_unique<SvyTuf>(nSheetNo, dScale, dAngle, pOrigin, pMtrx, strName);
    OutPutJyokenGetZutuki(PlotTextSize, PlotMarkSize, PlotHollowSw, PlotStyleName);
  }
}

// Closing the part comes first, while the members are still alive, so a part left open is still
// redrawn.
SvyPartZu::~SvyPartZu() {
  PartEnd(1);
  m_pTuf.reset();
  m_pDiv.reset();
}

SvyPzDocJkn* SvyPartZu::PzDocJkn() const { return m_pSubData ? &m_pSubData->PzDocJkn() : nullptr; }

SVYPZJKN* SvyPartZu::GetPartZuJkn() const { return m_pSubData ? &m_pSubData->PzDocJkn().SvyPzJkn() : nullptr; }

TSvyPartzuDB* SvyPartZu::Store() const { return m_pSysData ? m_pSysData->GetPartzuDB() : nullptr; }

// ---------------------------------------------------------------- parts and points

void SvyPartZu::PartStart(DWORD dwPart) {
  // Set before the mode check, because sheet elements also carry the part as owner. A part still
  // open from an earlier PartStart is not closed here; its number is simply replaced.
  m_dwPart = dwPart;
  if (m_wMode == SVYPARTZU_SHEET) return;
  CVSvyObjMap* pmap = GetPMap();
  if (!pmap) return;
  // Must be read before RemovePart, which clears the remake switch. A part marked for remaking is
  // emptied without an erase call, and the switch is then set again so that PartEnd still finds
  // it.
  const bool remake = (pmap->GetCode(dwPart) & SVYMAP_REMAKE) != 0;
  RemovePart(dwPart, remake ? 0 : 1);
  if (remake) pmap->SetPartRemakeSw(dwPart, 1);
}

void SvyPartZu::PartEnd(int bRedraw) {
  if (m_dwPart != kNoPart && bRedraw && m_wMode != SVYPARTZU_SHEET) {
    if (CVSvyObjMap* pmap = GetPMap()) {
      // The word is taken before drawing, so whether the remake switch gets cleared depends on the
      // state before DrawPart ran.
      const DWORD word = pmap->GetCode(m_dwPart);
      if (pmap->CanDraw(m_dwPart)) DrawPart(m_dwPart, 1);
      if (word & SVYMAP_REMAKE) pmap->SetPartRemakeSw(m_dwPart, 0);
    }
  }
  // Reached in sheet mode and with bRedraw 0 as well, so the part is closed on each path; with
  // bRedraw 0 the remake switch keeps its value.
  m_dwPart = kNoPart;
}

// In this class flag 1 goes with showing and 0 with erasing. The second argument of DrawPartzu
// tells a part (1) from a survey point (0), as DrawZahyou shows.
void SvyPartZu::DrawPart(DWORD dwPart, int nFlag) {
  if (m_pSysData) m_pSysData->DrawPartzu(dwPart, 1, nFlag, 1);
}

void SvyPartZu::DrawZahyou(DWORD dwAddr, int nFlag) {
  if (m_pSysData) m_pSysData->DrawPartzu(dwAddr, 0, nFlag, 1);
}

// Only a flag other than 0 has an effect, and it draws with 1 whatever its value; 0 does not
// erase.
void SvyPartZu::ActivePart(DWORD dwPart, int nFlag) {
  if (GetPMap() && nFlag) DrawPart(dwPart, 1);
}

void SvyPartZu::ActiveZahyou(DWORD dwAddr, int nFlag) {
  if (GetZMap() && nFlag) DrawZahyou(dwAddr, 1);
}

// The erase call comes before the store is emptied. The remake switch is cleared even without
// erasing, while a missing part map skips both and still empties the store.
void SvyPartZu::RemovePart(DWORD dwPart, int bErase) {
  if (CVSvyObjMap* pmap = GetPMap()) {
    if (bErase) DrawPart(dwPart, 0);
    pmap->SetPartRemakeSw(dwPart, 0);
  }
  if (TSvyPartzuDB* db = Store()) db->EmptyPart(dwPart);
}

// Differs from RemovePart in leaving the part's remake switch as it is.
void SvyPartZu::TrashPart(DWORD dwPart, int bErase) {
  if (GetPMap() && bErase) DrawPart(dwPart, 0);
  if (TSvyPartzuDB* db = Store()) db->EmptyPart(dwPart);
}

void SvyPartZu::RemoveZahyou(DWORD dwAddr, int bErase) {
  if (GetZMap() && bErase) DrawZahyou(dwAddr, 0);
  if (TSvyPartzuDB* db = Store()) db->EmptyZa(dwAddr);
}

void SvyPartZu::TrashZahyou(DWORD dwAddr, int bErase) { RemoveZahyou(dwAddr, bErase); }

DWORD SvyPartZu::GetZahyouCode(DWORD dwAddr) const {
  CVSvyObjMap* zmap = GetZMap();
  return zmap ? zmap->GetCode(dwAddr) & kPointCodeMask : 0;
}

void SvyPartZu::SetZahyouCode(DWORD dwAddr, DWORD dwCode) {
  CVSvyObjMap* zmap = GetZMap();
  if (!zmap) return;
  // Replaces the code bits alone: a word 0x12345678 given the code 0xAABBCCDD becomes 0x12BBCC78.
  zmap->SetCode(dwAddr, (zmap->GetCode(dwAddr) & ~kPointCodeMask) | (dwCode & kPointCodeMask));
}

// Returns 0 for a null document or one whose sub data is of another class, leaving the matrix
// untouched.
int SvyPartZu::GetUPMtrx(CVDocument* pDoc, WORD wArea, MTRX& mtrx) {
  auto* sub = pDoc ? dynamic_cast<CVTamrelSubData*>(pDoc->GetSubData()) : nullptr;
  return sub ? sub->GetUPMtrx(wArea, mtrx) : 0;
}

int SvyPartZu::GetPartPRect(CVDocument* pDoc, WORD wArea, DWORD dwPart, RECTX& rect) {
  MTRX m;
  // Success here also proves that pDoc is not null, which the next line relies on.
  if (!GetUPMtrx(pDoc, wArea, m)) return 0;
  auto* sub = dynamic_cast<CVTamrelSubData*>(pDoc->GetSubData());
  TrelkSvySysData* sys = sub ? sub->GetSvySysData() : nullptr;
  TSvyPartzuDB* db = sys ? sys->GetPartzuDB() : nullptr;
  RECTX* area = db ? db->GetPartArea(dwPart) : nullptr;
  if (!area) return 0;
  // All four corners are mapped because a rotation can put any of them outermost. A unit square
  // turned by 45 degrees spans about 1.41 in both directions, while the two images of one diagonal
  // would give a box without width.
  const PT c[4] = {m.XY(PT(area->x1, area->y1)), m.XY(PT(area->x2, area->y1)), m.XY(PT(area->x2, area->y2)),
                   m.XY(PT(area->x1, area->y2))};
  // Starting from a mapped corner rather than from zeros keeps the origin out of the result.
  RECTX r(c[0].x, c[0].y, c[0].x, c[0].y);
  for (const PT& p : c) {
    r.x1 = std::min(r.x1, p.x), r.y1 = std::min(r.y1, p.y);
    r.x2 = std::max(r.x2, p.x), r.y2 = std::max(r.y2, p.y);
  }
  rect = r;
  return 1;
}

// Does nothing in store mode, where no collector exists.
void SvyPartZu::RectCntUp(int n) {
  if (m_pTuf) m_pTuf->SaveRect(n);
}

// ---------------------------------------------------------------- primitives

void SvyPartZu::SetElmData(DEMELM* pElm, unsigned long ulOwner, unsigned char bWidth, unsigned char bStyle) {
  // Overwrites the width and style the caller may have set, so settings that must differ have to
  // follow this call, as Emit does for sheets.
  if (!pElm) return;
  pElm->Area((BYTE)(m_nAreaNo & 0xFF));
  pElm->Owner(ulOwner);
  pElm->LnWidth(NoneToZero(bWidth));
  pElm->LnStyle(NoneToZero(bStyle));
  if (m_bPartDoc) {
    pElm->ChangeSw(0);
    pElm->CutSw(0);
    pElm->AttrSw(0);
    pElm->DelSw(0);
    pElm->MoveSw(0);
    pElm->CopySw(0);
  }
}

// The store call is passed in as a function because each primitive has its own Append; it runs
// only with a store present, so it need not test for null.
template <class StoreCall>
void SvyPartZu::Emit(DEMELM& elm, ElmKind kind, int bNoStore, StoreCall store) {
  if (m_wMode == SVYPARTZU_SHEET) {
    // Sheet elements other than texts lose the width stamped by SetElmData. This branch returns
    // before the no-store flag is looked at, so the flag does not keep anything off a sheet.
    if (kind != EK_TEXT) elm.LnWidth(0);
    elm.HojoSw(0);
    if (m_pTuf) m_pTuf->Append(&elm);
    return;
  }
  if (!bNoStore) {
    if (TSvyPartzuDB* db = Store()) store(db);
  }
  // Outside the no-store test, so that unstored primitives still widen the extent.
  if (m_wMode == SVYPARTZU_EXTENT && m_pTuf) m_pTuf->MinMaxPut(&elm);
}

void SvyPartZu::MakePartPt(WORD wSet, const PT& p, WORD wColor, BYTE bMark, BYTE bWidth, int bNoStore) {
  if (!m_pDem) return;
  DELM_PT e(m_pDem, DEM_NONE, DEM_NONE, nullptr);
  e.SetPt(p);
  e.PtMode(NoneToZero(bMark));
  e.LnWidth(NoneToZero(bWidth));
  e.LnStyle(0);
  SetElmData(&e, m_dwPart, bWidth, 0);
  const DWORD part = m_dwPart;
  Emit(e, EK_POINT, bNoStore, [&](TSvyPartzuDB* db) { db->AppendPt(part, wSet, p, bMark, bWidth, wColor); });
}

void SvyPartZu::MakeGpsten(WORD wSet, const PT& p, LPCSTR lpszNo, LPCSTR lpszName, WORD wColor, BYTE bMark, BYTE bWidth,
                           int bNoStore) {
  if (!m_pDem) return;
  DELM_PT e(m_pDem, DEM_NONE, DEM_NONE, nullptr);
  e.SetPt(p);
  // The element has the fixed mark 3, while the store receives the caller's mark; null number or
  // name texts are stored as empty ones.
  e.PtMode(3);
  e.LnWidth(NoneToZero(bWidth));
  e.LnStyle(0);
  SetElmData(&e, m_dwPart, bWidth, 0);
  const DWORD part = m_dwPart;
  Emit(e, EK_POINT, bNoStore, [&](TSvyPartzuDB* db) {
    db->AppendGp(part, wSet, p, bMark, lpszNo ? lpszNo : "", lpszName ? lpszName : "", bWidth, wColor);
  });
}

void SvyPartZu::MakePartLn(WORD wSet, const PT& p1, const PT& p2, WORD wColor, BYTE bStyle, BYTE bWidth, int bNoStore) {
  if (!m_pDem) return;
  DELM_LN e(m_pDem, DEM_NONE, DEM_NONE, nullptr);
  const LN ln(p1, p2);
  e.SetLn(ln);
  e.LnWidth(NoneToZero(bWidth));
  e.LnStyle(NoneToZero(bStyle));
  SetElmData(&e, m_dwPart, bWidth, bStyle);
  const DWORD part = m_dwPart;
  Emit(e, EK_OTHER, bNoStore, [&](TSvyPartzuDB* db) { db->AppendLn(part, wSet, ln, bWidth, bStyle, wColor); });
}

void SvyPartZu::MakePartArc(WORD wSet, const PT& p1, const PT& p2, double& r, int nDir, WORD wColor, BYTE bStyle,
                            BYTE bWidth, int bNoStore) {
  if (!m_pDem) return;
  const ARC arc(p1, p2, r, nDir != 0, true);
  // An arc that cannot be formed from the two points and the radius is dropped silently, and so is
  // one that fails conversion. The element takes the three-point form, the store the original arc.
  if (!arc.IsOK()) return;
  const ARC3 a3 = arc.ToArc3();
  if (!a3.IsOK()) return;
  DELM_ARC e(m_pDem, DEM_NONE, DEM_NONE, nullptr);
  e.SetArc(a3);
  e.LnWidth(NoneToZero(bWidth));
  e.LnStyle(NoneToZero(bStyle));
  SetElmData(&e, m_dwPart, bWidth, bStyle);
  const DWORD part = m_dwPart;
  Emit(e, EK_OTHER, bNoStore, [&](TSvyPartzuDB* db) { db->AppendArc(part, wSet, arc, bWidth, bStyle, wColor); });
}

void SvyPartZu::MakePartCrcl(WORD wSet, const PT& cp, double& r, WORD wColor, BYTE bStyle, BYTE bWidth, int bNoStore) {
  if (!m_pDem) return;
  const CRCL c(cp, r);
  // An invalid circle produces neither an element nor a stored object.
  if (!c.IsOK()) return;
  DELM_CRL e(m_pDem, DEM_NONE, DEM_NONE, nullptr);
  e.SetCrcl(c);
  e.LnWidth(NoneToZero(bWidth));
  e.LnStyle(NoneToZero(bStyle));
  SetElmData(&e, m_dwPart, bWidth, bStyle);
  const DWORD part = m_dwPart;
  Emit(e, EK_OTHER, bNoStore, [&](TSvyPartzuDB* db) { db->AppendCrcl(part, wSet, c, bWidth, bStyle, wColor); });
}

void SvyPartZu::MakePartCro(WORD wSet, const Clothoid& clo, WORD wColor, BYTE bStyle, BYTE bWidth, int bNoStore) {
  if (!m_pDem) return;
  DELM_CLOTHOID e(m_pDem, DEM_NONE, DEM_NONE, nullptr);
  e.SetClothoid(clo);
  e.LnWidth(NoneToZero(bWidth));
  e.LnStyle(NoneToZero(bStyle));
  SetElmData(&e, m_dwPart, bWidth, bStyle);
  const DWORD part = m_dwPart;
  Emit(e, EK_OTHER, bNoStore, [&](TSvyPartzuDB* db) { db->AppendClo(part, wSet, clo, bWidth, bStyle, wColor); });
}

void SvyPartZu::MakePartCro(WORD wSet, const POLY& poly, WORD wColor, BYTE bStyle, BYTE bWidth, int bNoStore) {
  MakePoly(wSet, poly, 0, wColor, bStyle, bWidth, bNoStore);
}

void SvyPartZu::MakePartPly(WORD wSet, const POLY& poly, WORD wColor, BYTE bStyle, BYTE bWidth, int bNoStore) {
  MakePoly(wSet, poly, 0, wColor, bStyle, bWidth, bNoStore);
}

void SvyPartZu::MakePartPgn(WORD wSet, const POLY& poly, WORD wColor, BYTE bStyle, BYTE bWidth, int bNoStore) {
  MakePoly(wSet, poly, 1, wColor, bStyle, bWidth, bNoStore);
}

void SvyPartZu::MakePoly(WORD wSet, const POLY& poly, int bClosed, WORD wColor, BYTE bStyle, BYTE bWidth,
                         int bNoStore) {
  if (!m_pDem) return;
  DELM_PLN e(m_pDem, DEM_NONE, DEM_NONE, nullptr);
  e.SetPoly(poly);
  // Only the element is turned into a polygon; the store gets the polyline as passed, with bClosed
  // telling it to close the shape.
  if (bClosed) e.ToPolygon();
  e.LnWidth(NoneToZero(bWidth));
  e.LnStyle(NoneToZero(bStyle));
  SetElmData(&e, m_dwPart, bWidth, bStyle);
  const DWORD part = m_dwPart;
  Emit(e, EK_OTHER, bNoStore,
       [&](TSvyPartzuDB* db) { db->AppendPoly(part, wSet, poly, bClosed, bWidth, bStyle, wColor); });
}

void SvyPartZu::MakePartStr(WORD wSet, const GENESTR& str, WORD wColor, int bNoStore) {
  if (!m_pDem) return;
  DELM_STR e(m_pDem, DEM_NONE, DEM_NONE, nullptr);
  e.SetStr(ToStrData(str));
  // Texts have no width or style parameter, so the stamp uses 0 for both.
  SetElmData(&e, m_dwPart, 0, 0);
  const DWORD part = m_dwPart;
  Emit(e, EK_TEXT, bNoStore, [&](TSvyPartzuDB* db) { db->AppendStr(part, wSet, str, wColor); });
}

// ---------------------------------------------------------------- survey points

int SvyPartZu::LabelMode() const {
  // Any document that is not a part document falls back to mode 0, the number alone.
  auto* doc = dynamic_cast<CVSvyPartDocument*>(m_pDoc);
  if (!doc) return 0;
  JCALCPRINTJKN jkn;
  doc->GetPrintJyoken().GetCalcPrintJkn(jkn);
  return jkn.bLabelMode;
}

// Bypasses Emit: a label is never stored as an object of its own, only appended to the sheet or
// measured as text. The element gets no SetElmData stamp, so it carries no owner.
void SvyPartZu::ZaLabel(const SvyZaRec& rec, double dSize, const PT& at, BYTE bOrder, int bToSheet) {
  DELM_STR t(m_pDem, DEM_NONE, DEM_NONE, nullptr);
  t.LnWidth(0);
  t.LnStyle(0);
  t.Order(bOrder);
  t.SetStr(ToStrData(GENESTR(at, MakeZaLabelText(rec, LabelMode()), dSize, 0, 1.0, 0)));
  if (!m_pTuf) return;
  if (bToSheet) {
    t.HojoSw(0);
    m_pTuf->Append(&t);
  } else {
    m_pTuf->MinMaxPutMoji(&t);
  }
}

void SvyPartZu::MakeZahyou(DWORD dwAddr, int bNoStore) {
  SvyZaRec rec;
  // A point that cannot be read or has no coordinates yields no mark, no label and no store
  // update.
  if (!m_pDem || !GetZahyouRec(dwAddr, rec) || !rec.HasXY()) return;
  const PT at = rec.GetPT();
  DELM_PT e(m_pDem, DEM_NONE, DEM_NONE, nullptr);
  e.SetPt(at);
  e.LnWidth(0);
  e.LnStyle(0);
  e.PtMode(3);
  SetElmData(&e, dwAddr, 0, 0);
  Emit(e, EK_POINT, bNoStore, [&](TSvyPartzuDB* db) { db->UpdateZa(dwAddr); });
  if (!m_bPartDoc || !(PlotTextSize > 0)) return;
  // The extent is measured with the fixed label height 3.0, since only sheet builders load
  // PlotTextSize; here that value merely decides whether labels count at all.
  if (m_wMode == SVYPARTZU_EXTENT) ZaLabel(rec, 3.0, at, 0, 0);
  else if (m_wMode == SVYPARTZU_SHEET) ZaLabel(rec, PlotTextSize, at, 0, 1);
}

// Routes by itself instead of through Emit, because a sheet gets a symbol from the parts files in
// place of the point element.
void SvyPartZu::MakeZahyouPlot(DWORD dwAddr, int bNoStore) {
  SvyZaRec rec;
  if (!m_pDem || !GetZahyouRec(dwAddr, rec) || !rec.HasXY()) return;
  const PT at = rec.GetPT();
  DELM_PT e(m_pDem, DEM_NONE, DEM_NONE, nullptr);
  e.SetPt(at);
  e.LnWidth(0);
  e.LnStyle(0);
  e.PtMode(3);
  e.PtSize(0.4);
  SetElmData(&e, dwAddr, 0, 0);
  TSvyPartzuDB* db = Store();
  if (m_wMode == SVYPARTZU_EXTENT) {
    if (!bNoStore && db) db->UpdateZa(dwAddr);
    if (m_pTuf) m_pTuf->MinMaxPut(&e);
  } else if (m_wMode == SVYPARTZU_SHEET && PlotMarkSize > 0) {
    DELM_SYM sym(m_pDem, DEM_NONE, DEM_NONE, nullptr);
    sym.LnWidth(0);
    sym.LnStyle(0);
    sym.HollowSw(PlotHollowSw);
    // Hollow symbols get order 2 and their labels order 1; otherwise both have order 0.
    sym.Order(PlotHollowSw ? 2 : 0);
    CString path =
        MakePartsFilePath(0, TrelkIni().GetTrelkPath(TRELKPATH_PARTS), SJIS("@部品(プロット)"), PlotStyleName);
    if (!path.IsEmpty()) {
      const ULONG no = m_pDem->GetPartsNo(path);
      double scale = 1.0, a = 0, b = 0;
      // Scales the symbol so that its second original size becomes PlotMarkSize: with 1.0 wanted
      // and an original size of 4, the scale is 0.25. It stays 1.0 when the part has no number or
      // no known size.
      if (no != DEM_NONE && m_pDem->GetSymbolOrgSize(no, a, b)) scale = PlotMarkSize / b;
      sym.SetPt1Org(no, at, 0.0, scale, 0.0, false);
    }
    SetElmData(&sym, dwAddr, 0, 0);
    sym.HojoSw(0);
    if (m_pTuf) m_pTuf->AppendSym(&sym);
  } else {
    if (!bNoStore && db) db->UpdateZa(dwAddr);
  }
  if (!m_bPartDoc || !(PlotTextSize > 0)) return;
  const BYTE order = PlotHollowSw ? 1 : 0;
  if (m_wMode == SVYPARTZU_EXTENT) {
    ZaLabel(rec, 3.0, at, order, 0);
  } else if (m_wMode == SVYPARTZU_SHEET && m_pTuf) {
    // Half the mark size is a sheet length, so it is taken through the inverse of the sheet matrix
    // before being added to the point's own coordinates; the label then starts clear of the
    // symbol's centre.
    const double d = (~m_pTuf->UPMtrx()).D(PlotMarkSize * 0.5);
    ZaLabel(rec, PlotTextSize, PT(at.x + d, at.y + d, at.z), order, 1);
  }
}
