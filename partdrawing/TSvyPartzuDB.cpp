/*
 * Holds the drawing objects of parts and survey points and runs drawing, area, picking and snap
 * requests over them. The Append calls build objects, hand them to a part's set and mark the part
 * in the area index. A drawing pass opens with BeginDraw, which keeps the draw data that DrawPart
 * and DrawZa need, and closes with EndDraw, which restores the text settings. Survey points are
 * read from the point database at each request; a point with no stored object is served by a
 * temporary one. Searches and snapping build their own conditions and need no pass.
 */
#include "partdrawing/TSvyPartzuDB.h"

#include <new>

#include "datamodel/CVSvyObjMap.h"
#include "datamodel/TrelkSvySysData.h"
#include "dem/DEMROOT.h"
#include "dem/DemAttr.h"
#include "dem/DemDrawData.h"
#include "dem/DemSnapData.h"
#include "documents/CVSvyPartDocument.h"
#include "documents/CVTamrelSubData.h"
#include "frame/PzDispValues.h"
#include "framelib/CVApp.h"
#include "framelib/CVDocView.h"
#include "framelib/Tlk.h"
#include "framelib/VDocPrintData.h"
#include "geometry/GeoFunc.h"
#include "partdrawing/PzDrawValues.h"
#include "partdrawing/PzZaKindStrMap.h"
#include "partdrawing/SVYPZJKN.h"
#include "partdrawing/SvyPzJkn_Attr.h"
#include "partdrawing/SvyPzJkn_AttrRec.h"
#include "partdrawing/SvyPzJkn_AttrSet.h"
#include "partdrawing/SvyPzDocJkn.h"
#include "partdrawing/SvyPzSysJkn.h"
#include "partdrawing/TFlatTbl32.h"
#include "partdrawing/TPartAreaIndex.h"
#include "partdrawing/TPartzuObjectARC.h"
#include "partdrawing/TPartzuObjectCRCL.h"
#include "partdrawing/TPartzuObjectClo.h"
#include "partdrawing/TPartzuObjectGP.h"
#include "partdrawing/TPartzuObjectKA.h"
#include "partdrawing/TPartzuObjectLN.h"
#include "partdrawing/TPartzuObjectPOLY.h"
#include "partdrawing/TPartzuObjectPT.h"
#include "partdrawing/TPartzuObjectSTR.h"
#include "partdrawing/TPartzuObjectSet.h"
#include "partdrawing/TPartzuObjectZA.h"
#include "partdrawing/TZahyouMap.h"
#include "win32/Mbcs.h"
#include "suite/XGd.h"
#include "zadb/CSvyZaDB.h"
#include "zadb/SvyZaRec.h"

namespace {

// As an address given to DrawZa, this asks for the whole point map, so it can't name a single
// point there.
constexpr DWORD kAllZa = 0xFFFFFFFF;
// the mode bits the objects own are cleared for every part and point, which draws as a figure
constexpr DWORD kObjModeMask = 0x00000EF0;
constexpr DWORD kObjMode = 0x00000100;

// The extra data is kept as a bare pointer, so what pEx points at must outlive the conditions, as
// the callers' local EXDATA does.
TPartzuObject::JKN MakeJkn(SVYPZJKN* pJkn, int nFlag, int nExType = TPartzuObject::OBJ_NONE, void* pEx = nullptr) {
  TPartzuObject::JKN j;
  j.pJkn = pJkn;
  j.nJknFlag = nFlag;
  j.nExType = nExType;
  j.pExData = pEx;
  return j;
}

// the code bits of a point's flag word and the point codes they key, in the order they are asked
struct ZaCode {
  DWORD bit;
  int code;
};
// The order matters: a row's index is also the attribute record number in _DrawZaFromKind, which
// treats the last row, index 5, apart from the others.
constexpr ZaCode kZaCodes[] = {{0x0200, 101}, {0x0400, 201}, {0x0800, 301},
                               {0x1000, 302}, {0x2000, 303}, {0x4000, 304}};
constexpr int kZaCodeNone = 901;

// Saves the draw data's mode word, sets the one of part drawings and puts it back on every path.
class ModeScope {
 public:
  explicit ModeScope(DemDrawData* dd) : m_dd(dd), m_mode(dd->GetDrawMode()) {
    // Bits under the mask are cleared before the figure bit is set: 0x0E35 leaves 0x0005 and
    // becomes 0x0105.
    dd->SetDrawMode((m_mode & ~kObjModeMask) | kObjMode);
  }
  ~ModeScope() { m_dd->SetDrawMode(m_mode); }
  ModeScope(const ModeScope&) = delete;
  ModeScope& operator=(const ModeScope&) = delete;

 private:
  DemDrawData* m_dd;
  DWORD m_mode;
};

}  // namespace

TSvyPartzuDB::TSvyPartzuDB(TrelkSvySysData* pSysData)
    : m_pPartTbl(new TFlatTbl32), m_pZahyouMap(new TZahyouMap), m_pAreaIndex(new TPartAreaIndex), m_pSysData(pSysData) {
  if (void* h = pSysData ? pSysData->GetZaDBHandle() : nullptr) m_pZaDB.reset(new CSvyZaDB(h));
  // These dictionaries live outside the class; TPartzuObjectZA looks kind names up in them under
  // the same numbers, 101 and 102.
  PointKindSysDB.Open(101, 1);
  StakeKindSysDB.Open(102, 1);
  InitZaKindStrMaps();
}

TSvyPartzuDB::~TSvyPartzuDB() {
  m_pZaDB.reset();
  m_pPartTbl.reset();
  m_pZahyouMap.reset();
  PointKindSysDB.Close();
  StakeKindSysDB.Close();
}

// ---------------------------------------------------------------------------
// contents

TPartzuObjectSet* TSvyPartzuDB::PartSet(DWORD dwPart) {
  TPartzuObjectSet* set = m_pPartTbl->Get(dwPart);
  if (set) return set;
  // The set is created at the part's first use. If the table refuses it, nobody else holds it, so
  // it is deleted and the caller gets null.
  set = new (std::nothrow) TPartzuObjectSet;
  if (set && !m_pPartTbl->Set(dwPart, set)) {
    delete set;
    set = nullptr;
  }
  return set;
}

// Takes over pObj in every case: it joins the set or, without one, is deleted, so callers must not
// touch it afterwards. Its geometry must be complete by now, because the set reads the extent as
// it appends.
void TSvyPartzuDB::Append(DWORD dwPart, TPartzuObject* pObj) {
  TPartzuObjectSet* set = PartSet(dwPart);
  if (!set) {
    delete pObj;
    return;
  }
  set->Append(pObj);
  // Each change to a part's set marks the part in the index that QueryParts asks; EmptyPart does
  // the same.
  m_pAreaIndex->Mark(dwPart);
}

BOOL TSvyPartzuDB::QueryParts(const RECTX& r, BOOL bTexts, std::vector<DWORD>& out) {
  return m_pAreaIndex->Query(*this, r, bTexts, out);
}

void TSvyPartzuDB::AppendPt(DWORD dwPart, WORD wAttrSet, const PT& pt, BYTE bMark, BYTE bWidth, WORD wColor) {
  auto* o = new TPartzuObjectPT;
  o->SetAttrSet(wAttrSet);
  o->m_pt = pt;
  o->m_bMark = bMark;
  o->m_bWidth = bWidth;
  o->m_wColor = wColor;
  Append(dwPart, o);
}

// Fills the members that the stroked figures share and stores the geometry through a pointer to
// member. T follows from the member passed, such as &TPartzuObjectLN::m_ln, and must have width,
// style and colour members of these names. The caller owns the result until it gives it to Append.
template <class T, class G>
static T* Figure(WORD wAttrSet, const G& g, G T::*member, BYTE bWidth, BYTE bStyle, WORD wColor) {
  auto* o = new T;
  o->SetAttrSet(wAttrSet);
  o->*member = g;
  o->m_bWidth = bWidth;
  o->m_bStyle = bStyle;
  o->m_wColor = wColor;
  return o;
}

void TSvyPartzuDB::AppendLn(DWORD dwPart, WORD wAttrSet, const LN& ln, BYTE bWidth, BYTE bStyle, WORD wColor) {
  Append(dwPart, Figure(wAttrSet, ln, &TPartzuObjectLN::m_ln, bWidth, bStyle, wColor));
}

void TSvyPartzuDB::AppendArc(DWORD dwPart, WORD wAttrSet, const ARC& arc, BYTE bWidth, BYTE bStyle, WORD wColor) {
  Append(dwPart, Figure(wAttrSet, arc, &TPartzuObjectARC::m_arc, bWidth, bStyle, wColor));
}

void TSvyPartzuDB::AppendCrcl(DWORD dwPart, WORD wAttrSet, const CRCL& crcl, BYTE bWidth, BYTE bStyle, WORD wColor) {
  Append(dwPart, Figure(wAttrSet, crcl, &TPartzuObjectCRCL::m_crcl, bWidth, bStyle, wColor));
}

void TSvyPartzuDB::AppendClo(DWORD dwPart, WORD wAttrSet, const Clothoid& clo, BYTE bWidth, BYTE bStyle, WORD wColor) {
  Append(dwPart, Figure(wAttrSet, clo, &TPartzuObjectClo::m_clo, bWidth, bStyle, wColor));
}

void TSvyPartzuDB::AppendPoly(DWORD dwPart, WORD wAttrSet, const POLY& poly, int bClosed, BYTE bWidth, BYTE bStyle,
                              WORD wColor) {
  auto* o = Figure(wAttrSet, poly, &TPartzuObjectPOLY::m_poly, bWidth, bStyle, wColor);
  o->m_bClosed = bClosed;
  Append(dwPart, o);
}

void TSvyPartzuDB::AppendStr(DWORD dwPart, WORD wAttrSet, const GENESTR& str, WORD wColor) {
  auto* o = new TPartzuObjectSTR;
  o->SetAttrSet(wAttrSet);
  o->m_str = str;
  o->m_wColor = wColor;
  Append(dwPart, o);
}

void TSvyPartzuDB::AppendGp(DWORD dwPart, WORD wAttrSet, const PT& pt, BYTE bMark, LPCSTR lpszNo, LPCSTR lpszName,
                            BYTE bWidth, WORD wColor) {
  auto* o = new TPartzuObjectGP;
  o->SetAttrSet(wAttrSet);
  o->m_pt = pt;
  o->m_bMark = bMark;
  o->m_bWidth = bWidth;
  o->m_wColor = wColor;
  // A null number or name is stored as an empty text.
  o->m_strNo = lpszNo ? lpszNo : "";
  o->m_strName = lpszName ? lpszName : "";
  Append(dwPart, o);
}

void TSvyPartzuDB::AppendKa(DWORD dwPart, WORD wAttrSet, const POLY& poly, int bClosed, BYTE bWidth, BYTE bStyle,
                            WORD wColor, WORD wStrColor, DWORD dwA, const GENESTR& name, const ZokStrKA& zok, DWORD dwB,
                            WORD wPaintAttrSet, BYTE bPaintPattern, WORD wPaintColor) {
  auto* o = new TPartzuObjectKA;
  o->SetAttrSet(wAttrSet);
  // The attribute set number is repeated in the boundary, the name and the lines, since each is a
  // drawing object with a number of its own. The paint has a separate one, which DrawAlphaPaint
  // asks.
  o->m_poly.SetAttrSet(wAttrSet);
  o->m_poly.m_poly = poly;
  o->m_poly.m_bClosed = bClosed;
  o->m_poly.m_bWidth = bWidth;
  o->m_poly.m_bStyle = bStyle;
  o->m_poly.m_wColor = wColor;
  o->m_name.SetAttrSet(wAttrSet);
  o->m_name.m_str = name;
  o->m_name.m_wColor = wStrColor;
  o->m_dwA = dwA;
  o->m_dwB = dwB;
  o->m_wPaintAttrSet = wPaintAttrSet;
  o->m_bPaintPattern = bPaintPattern;
  o->m_wPaintColor = wPaintColor;
  for (int i = 0; i < 8; ++i) {
    TPartzuObjectSTR& line = o->m_zok[i];
    line.SetAttrSet(wAttrSet);
    line.m_wColor = wStrColor;
    // an attribute line stands where the name stands, with the middle of its cell on the point
    GENESTR s(name.GetPt(), zok.str[i], name.GetHeight(), name.GetAng());
    // Only the vertical placement changes: GENESTR_V_TOP is cleared and GENESTR_V_MIDDLE set,
    // while the name's other placement bits stay.
    s.SetPlace((BYTE)((name.GetPlace() & ~GENESTR_V_TOP) | GENESTR_V_MIDDLE));
    line.m_str = s;
  }
  Append(dwPart, o);
}

void TSvyPartzuDB::EmptyPart(DWORD dwPart) {
  if (TPartzuObjectSet* set = m_pPartTbl->Get(dwPart)) {
    delete set;
    // The entry is cleared along with the deletion, or the next Get would hand out a dangling
    // pointer.
    m_pPartTbl->Set(dwPart, nullptr);
    m_pAreaIndex->Mark(dwPart);
  }
}

void TSvyPartzuDB::EmptyZa(DWORD dwAddr) {
  if (TPartzuObjectSet* set = m_pZahyouMap->Get(dwAddr)) {
    delete set;
    m_pZahyouMap->Set(dwAddr, nullptr);
  }
  // The grid entry goes even where no set is stored, because UpdateZa enters points in the grid
  // without creating one.
  m_pZahyouMap->RemoveGrid(dwAddr);
}

TPartzuObjectSet* TSvyPartzuDB::GetPartzuObjectSet(DWORD dwPart) const { return m_pPartTbl->Get(dwPart); }

RECTX* TSvyPartzuDB::GetPartArea(DWORD dwPart) const {
  TPartzuObjectSet* set = m_pPartTbl->Get(dwPart);
  // The result points into the set: it follows later appends and dangles after EmptyPart.
  return set ? &set->m_rect : nullptr;
}

int TSvyPartzuDB::GetZaRec(DWORD dwAddr, SvyZaRec& rec) const {
  return (m_pZaDB && m_pZaDB->GetRec(dwAddr, rec)) ? 1 : 0;
}

void TSvyPartzuDB::UpdateZa(DWORD dwAddr) {
  SvyZaRec rec;
  if (GetZaRec(dwAddr, rec)) m_pZahyouMap->AddGrid(dwAddr, PT(rec.X(), rec.Y()));
}

GENESTR* TSvyPartzuDB::GetEditZaData(DWORD dwAddr) const {
  TPartzuObjectSet* set = m_pZahyouMap->Get(dwAddr);
  // The type test is what makes the cast below valid. The pointer returned leads into the stored
  // object, so changes through it take effect there and it ends with EmptyZa.
  if (!set || set->GetNum() == 0 || set->Get(0)->Type() != TPartzuObject::OBJ_ZA) return nullptr;
  return &static_cast<TPartzuObjectZA*>(set->Get(0))->m_noStr.m_str;
}

void TSvyPartzuDB::SetEditZaData(DWORD dwAddr, const GENESTR& str) {
  SvyZaRec rec;
  if (!GetZaRec(dwAddr, rec) || !rec.IsActive() || !rec.HasXY()) return;
  TPartzuObjectSet* set = m_pZahyouMap->Get(dwAddr);
  if (!set) {
    set = new (std::nothrow) TPartzuObjectSet;
    if (set && !m_pZahyouMap->Set(dwAddr, set)) {
      delete set;
      set = nullptr;
    }
  }
  // The text is stored just while the set is empty; an existing object keeps its label, which is
  // reached through GetEditZaData. The grid entry is renewed either way.
  if (set && set->GetNum() == 0) {
    auto* za = new TPartzuObjectZA;
    za->m_noStr.m_str = str;
    set->Append(za);
  }
  m_pZahyouMap->AddGrid(dwAddr, PT(rec.X(), rec.Y()));
}

// ---------------------------------------------------------------------------
// drawing

int TSvyPartzuDB::BeginDraw(DemDrawData* pDD, int nJknFlag) {
  // The draw data is borrowed, not owned, and must live until EndDraw. With null, DrawZa and the
  // drawing of a part by number return without output.
  m_pDrawData = pDD;
  m_nJknFlag = nJknFlag;
  // Cleared first, so that EndDraw can't restore values left by an earlier pass.
  m_saved.bSaved = FALSE;
  if (!pDD) return 1;
  CDemDevice* dev = pDD->GetDevice();
  if (dev) {
    pDD->SetColorFlag(dev->m_bColor ? 1 : 0);
    CArray<LNTHK, LNTHK&> table;
    const double scale = pDD->GetLineWidthScale();
    for (int i = 0; i < pDD->GetLineWidthNum(); ++i) {
      const DEMATTR_PENWIDTH* def = pDD->GetLineWidthDef(i);
      LNTHK t;
      t.bFlag = def->bFlag;
      // Entries are numbered from 1 while the index starts at 0: a first definition of 0.25 with a
      // scale of 4 enters as number 1 with width 1.0.
      t.bNo = (BYTE)(i + 1);
      t.dWidth = def->dWidth * scale;
      table.Add(t);
    }
    dev->SetLineThickTable(table, 1);
  }
  XGd* gd = pDD->GetXGd();
  // Printing leaves the text context as it is. On screen the old values are read before the Pz
  // switches replace them, and bSaved tells EndDraw that they are valid.
  if (!(pDD->GetDrawMode() & PZDRAW_PRINT) && gd) {
    m_saved.crBk = gd->SetBkColor(pDD->GetAttr()->Record().crBack);
    m_saved.bBold = gd->GetFontBold();
    m_saved.bOpenface = gd->GetOpenface();
    m_saved.bOpaque = gd->GetOpaque();
    m_saved.bSaved = TRUE;
    gd->SetFontBold(PzEmphasiseStr != 0);
    gd->SetOpenface(PzOpenfaceStr != 0);
    gd->SetOpaque(PzOpaqueStr != 0);
  }
  return 1;
}

void TSvyPartzuDB::EndDraw() {
  if (m_pDrawData && m_saved.bSaved && !(m_pDrawData->GetDrawMode() & PZDRAW_PRINT)) {
    if (XGd* gd = m_pDrawData->GetXGd()) {
      gd->SetFontBold(m_saved.bBold);
      gd->SetOpenface(m_saved.bOpenface);
      gd->SetOpaque(m_saved.bOpaque);
      gd->SetBkColor(m_saved.crBk);
    }
  }
  m_saved.bSaved = FALSE;
  m_pDrawData = nullptr;
}

SvyPzJkn_AttrSet* TSvyPartzuDB::KsnAttrSet() {
  CVApp* app = TlkGetApp();
  auto* doc = dynamic_cast<CVSvyPartDocument*>(app ? app->GetCurPartDocument() : nullptr);
  auto* sub = doc ? dynamic_cast<CVTamrelSubData*>(doc->GetSubData()) : nullptr;
  // Without an application, a part document or sub-data of the expected type there is no attribute
  // set, and the result is null.
  if (!sub) return nullptr;
  // Goes through the top block's children in order and takes the first that has a 境界線 block
  // beneath it, even if a later one has such a block too.
  for (SvyPzDocJkn_Blk* b = sub->PzDocJkn().GetSvyTopBlk().GetChild(); b; b = b->GetNext())
    if (SvyPzDocJkn_Blk* ksn = b->FindChildBlk(SJIS("境界線"))) return ksn->GetAttrSet();
  return nullptr;
}

void TSvyPartzuDB::DrawPart(DWORD dwPart, SVYPZJKN* pJkn, int nSel) {
  DemDrawData* dd = m_pDrawData;
  if (!dd) return;
  ModeScope mode(dd);
  // a part at a time: the context gets its own objects back, the realised ones stay cached
  if (XGd* gd = dd->GetXGd()) gd->Reset(0);
  TPartzuObjectSet* set = m_pPartTbl->Get(dwPart);
  if (!set) return;
  // The three conditions differ just in their extra data: OBJ_KA objects find the boundary's
  // attribute set there and OBJ_GP objects the point set. The ka conditions point at this local,
  // so it has to outlast the loop.
  TPartzuObjectKA::EXDATA kaEx;
  kaEx.pKsnAttrSet = KsnAttrSet();
  SvyPzSysJkn* sys = m_pSysData ? m_pSysData->GetPzSysJknPtr() : nullptr;
  void* pointSet = sys ? sys->GetPointSet(nullptr) : nullptr;
  const TPartzuObject::JKN plain = MakeJkn(pJkn, m_nJknFlag);
  const TPartzuObject::JKN ka = MakeJkn(pJkn, m_nJknFlag, TPartzuObject::OBJ_KA, &kaEx);
  const TPartzuObject::JKN gp = MakeJkn(pJkn, m_nJknFlag, TPartzuObject::OBJ_GP, pointSet);
  for (int i = 0; i < set->GetNum(); ++i) {
    TPartzuObject* o = set->Get(i);
    // Without conditions each object gets switch 1. With them the switch of its attribute set is
    // passed on, even when it is 0, and the object's Draw has to deal with it.
    const BYTE sw = pJkn ? pJkn->GetAttrSetSw(o->GetAttrSet()) : 1;
    switch (o->Type()) {
      case TPartzuObject::OBJ_KA: o->Draw(ka, dd, sw, nSel); break;
      case TPartzuObject::OBJ_GP: o->Draw(gp, dd, sw, nSel); break;
      case TPartzuObject::OBJ_STR:
        if (!V3DViewDrawing) o->Draw(plain, dd, sw, nSel);
        break;
      default: o->Draw(plain, dd, sw, nSel); break;
    }
  }
}

void TSvyPartzuDB::DrawPart(const CDWordArray& parts, SVYPZJKN* pJkn, int nSel) {
  for (INT_PTR i = 0; i < parts.GetSize(); ++i) DrawPart(parts.GetAt(i), pJkn, nSel);
}

void TSvyPartzuDB::DrawPart(SVYPZJKN* pJkn, int nMode) { m_pPartTbl->DrawAllPart(this, pJkn, nMode); }

void TSvyPartzuDB::_DrawZaData(TPartzuObjectZA* pObj, DWORD dwAddr, SvyZaRec& rec, BYTE bSw, int nSel, SVYPZJKN* pJkn,
                               void* pZaEx) {
  const TPartzuObject::JKN za = MakeJkn(pJkn, m_nJknFlag, TPartzuObject::OBJ_ZA, pZaEx);
  if (!pJkn || !pObj->IsDraw(za)) return;
  // The cast relies on the caller: pZaEx must point to a TPartzuObjectZA::EXDATA, as IsDraw has
  // already read it as one.
  const SvyPzJkn_PointSet* set = static_cast<TPartzuObjectZA::EXDATA*>(pZaEx)->pPointSet;
  SvyPzJkn_Attr* attr = set ? set->GetSelectAttr() : nullptr;
  // An attribute of this record type can put several marks on one point, one for each code bit
  // set, and each takes its own switch instead of bSw. Otherwise the point is drawn once with bSw.
  if (attr && attr->GetRecType() == SVYPZJKN_RECTYPE_PGMKIND)
    _DrawZaFromKind(attr, pObj, dwAddr, rec, nSel, pJkn, pZaEx);
  else pObj->Draw(za, m_pDrawData, bSw, nSel);
}

void TSvyPartzuDB::_DrawZaFromKind(SvyPzJkn_Attr* pAttr, TPartzuObjectZA* pObj, DWORD dwAddr, SvyZaRec&, int nSel,
                                   SVYPZJKN* pJkn, void* pZaEx) {
  CVSvyObjMap* map = m_pSysData ? m_pSysData->GetZMap() : nullptr;
  if (!map || !pAttr || !pJkn) return;
  const TPartzuObject::JKN za = MakeJkn(pJkn, m_nJknFlag, TPartzuObject::OBJ_ZA, pZaEx);
  const DWORD code = map->GetCode(dwAddr);
  int texts = 1;
  // the number/name label and its companions go with the first record that shows them
  auto draw = [&](int index, int pointCode) {
    const BYTE sw = pJkn->GetPointSw(pointCode);
    SvyPzJkn_AttrRec* r = pAttr->GetAttrRec(index);
    if (!sw || !r) return;
    // The record is handed over explicitly, so DrawRec doesn't choose one by the point's kind.
    pObj->DrawRec(r, za, m_pDrawData, sw, nSel, texts);
    if (r->GetStringRef().Find(SJIS("座標NO名称")) >= 0) texts = 0;
  };
  bool any = false;
  // Records 0 to 4 are drawn for each bit set, and record 5 in addition for its own. Record 6,
  // with code 901, serves just a point with none of the six bits. Code 0x0A00 thus draws records 0
  // and 2. A code that is switched off still counts as set, so it does not lead to record 6.
  for (int i = 0; i < 5; ++i) {
    if (!(code & kZaCodes[i].bit)) continue;
    any = true;
    draw(i, kZaCodes[i].code);
  }
  if (code & kZaCodes[5].bit) draw(5, kZaCodes[5].code);
  else if (!any) draw(6, kZaCodeNone);
}

void TSvyPartzuDB::DrawZa(DWORD dwAddr, SVYPZJKN* pJkn, BYTE bSw, int nSel) {
  DemDrawData* dd = m_pDrawData;
  if (!dd) return;
  ModeScope mode(dd);
  if (dwAddr == kAllZa) {
    // For the whole map, neither bSw nor nSel is passed on.
    m_pZahyouMap->DrawAllZa(this, pJkn, dd);
    return;
  }
  SvyZaRec rec;
  if (!GetZaRec(dwAddr, rec) || !rec.IsActive() || !rec.HasXY()) return;
  SvyPzSysJkn* sys = m_pSysData ? m_pSysData->GetPzSysJknPtr() : nullptr;
  TPartzuObjectZA::EXDATA ex;
  // The extra data points at the local record, so the objects may use it just during this call.
  ex.pRec = &rec;
  ex.pPointSet = sys ? sys->GetPointSet(nullptr) : nullptr;
  ex.bFlag = (m_pSysData && m_pSysData->IsDrawPhotoMark()) ? 0x01 : 0;
  ex.hZaDB = m_pZaDB ? m_pZaDB->GetHandle() : nullptr;
  const TPartzuObject::JKN plain = MakeJkn(pJkn, m_nJknFlag);
  TPartzuObjectSet* set = m_pZahyouMap->Get(dwAddr);
  if (set && set->GetNum() > 0) {
    for (int i = 0; i < set->GetNum(); ++i) {
      TPartzuObject* o = set->Get(i);
      // Only OBJ_ZA objects understand the point's extra data; others in the set are drawn under
      // plain conditions.
      if (o->Type() == TPartzuObject::OBJ_ZA)
        _DrawZaData(static_cast<TPartzuObjectZA*>(o), dwAddr, rec, bSw, nSel, pJkn, &ex);
      else o->Draw(plain, dd, bSw, nSel);
    }
    return;
  }
  // A point without stored objects is drawn through a temporary one, so the label position
  // computed for it is not kept. Storing one is left to SetEditZaData.
  TPartzuObjectZA temp;
  temp.m_noStr.m_str.SetPt(PT(rec.X(), rec.Y()));
  _DrawZaData(&temp, dwAddr, rec, bSw, nSel, pJkn, &ex);
}

int TSvyPartzuDB::DrawAlphaPaint(DWORD dwPart, VDocPrintData* pPrintData, PFN_PZALPHAPAINT pfn, long lData,
                                 const MTRX& mtrx, SVYPZJKN* pJkn) {
  // Paints nothing itself: each OBJ_KA boundary that is closed, has at least three points and
  // isn't switched off goes to pfn. The result is 0 only when pfn returns 0, which ends the walk
  // at once; having nothing to paint counts as 1.
  if (DEM* dem = pPrintData ? pPrintData->GetDem() : nullptr) {
    DEMROOT root(dem);
    if (root.GetDrawSwMode() & DEMROOT_DSW_NOALPHA) return 1;
  }
  TPartzuObjectSet* set = m_pPartTbl->Get(dwPart);
  if (!set || !pfn) return 1;
  for (int i = 0; i < set->GetNum(); ++i) {
    TPartzuObject* o = set->Get(i);
    if (o->Type() != TPartzuObject::OBJ_KA) continue;
    auto* ka = static_cast<TPartzuObjectKA*>(o);
    if (pJkn && pJkn->GetAttrSetSw(ka->m_wPaintAttrSet) == 0) continue;
    if (ka->m_poly.Type() != TPartzuObject::OBJ_PLYGN) continue;
    // Transform works on a copy, or the stored boundary would move by mtrx at each call.
    POLY poly = ka->m_poly.m_poly;
    if (poly.GetNum() < 3) continue;
    poly.Transform(mtrx);
    if (!pfn(pPrintData, lData, poly)) return 0;
  }
  return 1;
}

// ---------------------------------------------------------------------------
// visibility, search and snap

int TSvyPartzuDB::IsDrawPart(DWORD dwPart, SVYPZJKN* pJkn, int* pSel) {
  if (pSel) *pSel = 0;
  CVSvyObjMap* map = m_pSysData ? m_pSysData->GetPMap() : nullptr;
  if (!map) return 0;
  const DWORD code = map->GetCode(dwPart);
  // The selection is reported before the hidden test, so a part that is not drawn still tells
  // whether it is selected.
  if (pSel) *pSel = (int)(code & SVYMAP_SELECT);
  if (code & SVYMAP_NODRAW) return 0;
  if (!pJkn) return 1;
  // During a pass with flag 0 or PZDRAW_ALLPART the display list is not consulted, so parts
  // missing from it are drawn too.
  if (m_pDrawData && (m_nJknFlag == 0 || (m_pDrawData->GetDrawMode() & PZDRAW_ALLPART))) return 1;
  if (pJkn->IsDspListOnly()) return m_pSysData->IsThisDispPartNo(dwPart) ? 1 : 0;
  return 1;
}

int TSvyPartzuDB::IsDrawPartDetails(DWORD dwPart, SVYPZJKN* pJkn, int* pSel) {
  if (!IsDrawPart(dwPart, pJkn, pSel)) return 0;
  // With conditions, at least one object must have a nonzero switch, so a part without objects
  // fails. Without conditions the answer of IsDrawPart stands, even for a part that has no set.
  if (!pJkn) return 1;
  TPartzuObjectSet* set = m_pPartTbl->Get(dwPart);
  if (!set) return 0;
  for (int i = 0; i < set->GetNum(); ++i)
    if (pJkn->GetAttrSetSw(set->Get(i)->GetAttrSet()) != 0) return 1;
  return 0;
}

int TSvyPartzuDB::IsDrawZa(DWORD dwAddr, SVYPZJKN* pJkn, int* pSel) {
  if (pSel) *pSel = 0;
  SvyZaRec rec;
  if (!GetZaRec(dwAddr, rec) || !rec.IsActive() || !rec.HasXY()) return 0;
  CVSvyObjMap* map = m_pSysData ? m_pSysData->GetZMap() : nullptr;
  if (!map) return 0;
  const DWORD code = map->GetCode(dwAddr);
  if (pSel) *pSel = (int)(code & SVYMAP_SELECT);
  if (code & SVYMAP_NODRAW) return 0;
  if (m_pDrawData && m_nJknFlag == 0) return 1;
  if (!pJkn) return 1;
  if (pJkn->IsDspListOnly() && !(m_pDrawData && (m_pDrawData->GetDrawMode() & PZDRAW_ALLPART)) &&
      !m_pSysData->IsThisDispZahyouNo(dwAddr))
    return 0;
  // The result is a switch value, not just yes or no. A code with switch 1 wins at once; otherwise
  // the first nonzero switch in table order is kept. Switches 0, 2 and 16 give 2, but 2, 16 and 1
  // give 1.
  int remembered = 0;
  bool any = false;
  for (const ZaCode& c : kZaCodes) {
    if (!(code & c.bit)) continue;
    any = true;
    const int sw = pJkn->GetPointSw(c.code);
    if (sw == 1) return 1;
    if (!remembered) remembered = sw;
    if (c.bit == 0x4000) break;
  }
  if (!any) {
    // A point with none of the six code bits is judged by the switch of code 901 alone.
    const int sw = pJkn->GetPointSw(kZaCodeNone);
    if (sw == 1) return 1;
    remembered = sw;
  }
  return remembered;
}

int TSvyPartzuDB::GetPartArea(DWORD dwPart, SVYPZJKN* pJkn, RECTX* pRect) {
  TPartzuObjectSet* set = m_pPartTbl->Get(dwPart);
  if (!pJkn) {
    if (!set) return 0;
    // Without conditions the stored extent is given, which also covers objects that conditions
    // might hide and counts a text as its position alone.
    if (pRect) *pRect = set->m_rect;
    return 1;
  }
  if (!set) return 0;
  // Flag 1 is fixed here and in the searches below, independent of the flag of a running pass.
  const TPartzuObject::JKN rec = MakeJkn(pJkn, 1);
  const bool inView = TlkGetActiveView() && TlkGetActiveView()->GetDocument();
  RECTX r = RECTX::Empty();
  int any = 0;
  for (int i = 0; i < set->GetNum(); ++i) {
    TPartzuObject* o = set->Get(i);
    if (!o->IsDraw(rec)) continue;
    any = 1;
    // In a view a text counts with its outline, since its MakeArea adds just one point. A text
    // without an outline adds nothing, yet any is already 1, so the result can be 1 with an empty
    // rectangle.
    if (o->Type() == TPartzuObject::OBJ_STR && inView) {
      POLY outline;
      if (static_cast<TPartzuObjectSTR*>(o)->GetStrPolygonInView(outline)) r |= outline.GetRectPlyln();
    } else {
      o->MakeArea(r);
    }
  }
  if (any && pRect) *pRect = r;
  return any;
}

int TSvyPartzuDB::GetPartDst(DWORD dwPart, const PT& pt, double& r, SVYPZJKN* pJkn, double* pDst) {
  TPartzuObjectSet* set = m_pPartTbl->Get(dwPart);
  if (!set) return 0;
  const TPartzuObject::JKN rec = MakeJkn(pJkn, 1);
  // 1e100 stands for no hit. With pDst each object is tried and the smallest distance wins: hits
  // at 4 and 1.5 give 1.5. Without it the first hit is enough. The radius goes by reference
  // through each GetDst, so a change made by one object reaches the next.
  double best = 1e100;
  for (int i = 0; i < set->GetNum(); ++i) {
    double d = 1e100;
    if (!set->Get(i)->GetDst(rec, pt, r, &d)) continue;
    if (d < best) best = d;
    if (!pDst) break;
  }
  if (!(best < 1e100)) return 0;
  if (pDst) *pDst = best;
  return 1;
}

int TSvyPartzuDB::IsInPart(DWORD dwPart, const POLY& poly, int bCrs, SVYPZJKN* pJkn, int bKa) {
  TPartzuObjectSet* set = m_pPartTbl->Get(dwPart);
  if (!set) return 0;
  const TPartzuObject::JKN rec = MakeJkn(pJkn, 1);
  // With bCrs one matching object is enough, so the first hit returns 1. Without it each shown
  // object must match, and the first miss returns 0. Hidden objects don't count, and a part with
  // none shown keeps this 0.
  int result = 0;
  for (int i = 0; i < set->GetNum(); ++i) {
    TPartzuObject* o = set->Get(i);
    if (!o->IsDraw(rec)) continue;
    if (o->IsIn(rec, poly, bCrs)) {
      result = 1;
      if (bCrs) return 1;
      continue;
    }
    // A selection polygon drawn wholly inside a closed boundary may touch none of its lines. With
    // bKa its first vertex is tested against the boundary instead, and lying inside returns 1 at
    // once, even without bCrs.
    if (bKa && o->Type() == TPartzuObject::OBJ_KA && poly.GetNum() > 0) {
      const TPartzuObjectPOLY& b = static_cast<TPartzuObjectKA*>(o)->m_poly;
      if (b.m_bClosed && b.m_poly.GetNum() > 2 && PtInPolygon(poly[0], b.m_poly) == 1) return 1;
    }
    if (!bCrs) return 0;
  }
  return result;
}

void TSvyPartzuDB::SnapPart(DWORD dwPart, DemSnapData& snap, SVYPZJKN* pJkn) {
  TPartzuObjectSet* set = m_pPartTbl->Get(dwPart);
  if (!set) return;
  const TPartzuObject::JKN rec = MakeJkn(pJkn, 1);
  for (int i = 0; i < set->GetNum(); ++i) set->Get(i)->Snap(rec, snap);
}

void TSvyPartzuDB::SnapZa(DWORD dwAddr, DemSnapData& snap, SVYPZJKN* pJkn) {
  SvyZaRec rec;
  if (!GetZaRec(dwAddr, rec) || !rec.IsActive() || !rec.HasXY()) return;
  SvyPzSysJkn* sys = m_pSysData ? m_pSysData->GetPzSysJknPtr() : nullptr;
  // The photo flag and database handle keep their defaults, as snapping reads just the record.
  TPartzuObjectZA::EXDATA ex;
  ex.pRec = &rec;
  ex.pPointSet = sys ? sys->GetPointSet(nullptr) : nullptr;
  const TPartzuObject::JKN za = MakeJkn(pJkn, 1, TPartzuObject::OBJ_ZA, &ex);
  TPartzuObjectSet* set = m_pZahyouMap->Get(dwAddr);
  if (set && set->GetNum() > 0) {
    // One object is enough: an OBJ_ZA object snaps to the record's position, not to its label, so
    // it gives the same target as the temporary one below.
    set->Get(0)->Snap(za, snap);
    return;
  }
  TPartzuObjectZA temp;
  temp.m_noStr.m_str.SetPt(PT(rec.X(), rec.Y()));
  temp.Snap(za, snap);
}
