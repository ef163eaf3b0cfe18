// Parcels of the part-drawing builder: outline, identification label, the parcel object
// with its number and attribute lines, paint, and the triangle lines with their sequence
// labels, each under the attribute the document's conditions choose for the parcel.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "datamodel/CVSvyObjMap.h"
#include "datamodel/TrelkSvySysData.h"
#include "documents/CVSvyPartDocument.h"
#include "framelib/VJyoken.h"
#include "geometry/F_PLYGN_RGN.h"
#include "geometry/GeoFunc.h"
#include "partdb/CSvyKkDB.h"
#include "partdb/TMen_Nt.h"
#include "partdrawing/SanLnChk.h"
#include "partdrawing/SvyPartZu.h"
#include "partdrawing/SvyPzDocJkn.h"
#include "partdrawing/SvyPzJkn_Attr.h"
#include "partdrawing/SvyPzJkn_AttrRec.h"
#include "partdrawing/SvyPzJkn_StrSet.h"
#include "partdrawing/TSvyPartzuDB.h"
#include "partdrawing/TamrelFugo.h"
#include "suite/CUDB00105.h"
#include "suite/CUDB00106.h"
#include "suite/CUDB00113.h"
#include "suite/CUDB00114.h"
#include "suite/CUDB00115.h"
#include "suite/SvyMarRtn.h"
#include "suite/SysDBLoader.h"
#include "zadb/CSvyZaDB.h"

namespace {

// Every lookup of the document's conditions in this code passes this program number, so lines,
// paint, text sizes and selection strings all come from the same block group.
constexpr WORD kKakutiPrg = 101;

// Chooses in GetAttr which block of the conditions is asked: boundary line, triangle line or
// paint.
enum { BLK_KSN, BLK_SANLN, BLK_PAINT };

// the attribute items a selection of the string set "土地文字" switches on
enum {
  // ITEM_COUNT has to stay last, because it sizes the item array in DrawKakuti and bounds the loop
  // that matches names.
  ITEM_NAME,
  ITEM_LOCATION,
  ITEM_OWNER,
  ITEM_OWNERADDR,
  ITEM_CATEGORY,
  ITEM_REGAREA,
  ITEM_COORDAREA,
  ITEM_TRIAREA,
  ITEM_REALESTATE,
  ITEM_COUNT
};

// The texts are compared whole with the pieces of the stored selection, so a changed spelling here
// silently switches that item off. ITEM_REALESTATE is served by the default branch.
const char* ItemName(int i) {
  switch (i) {
    case ITEM_NAME: return SJIS("画地NO名称");
    case ITEM_LOCATION: return SJIS("土地所在");
    case ITEM_OWNER: return SJIS("所有者");
    case ITEM_OWNERADDR: return SJIS("所有者住所");
    case ITEM_CATEGORY: return SJIS("地目");
    case ITEM_REGAREA: return SJIS("公簿面積");
    case ITEM_COORDAREA: return SJIS("座標面積");
    case ITEM_TRIAREA: return SJIS("三斜面積");
    default: return SJIS("不動産番号");
  }
}

// placement bits of the labels: centred both ways, the upper bits kept
void CentrePlace(GENESTR& s) { s.SetPlace((BYTE)((s.GetPlace() & 0xF0) | 0x05)); }

// The display text of a code of a system table; empty when the table cannot be read.
CString DispString(DWORD no, DWORD code) {
  CSysDBLoader db;
  if (!db.Open(no, SYSDB_USERFLAG) || !db.DBPtr()) return CString();
  return db.DBPtr()->GetDispString(code);
}

}  // namespace

// ---------------------------------------------------------------- attribute choice

void SvyPartZu::GetAttr(int nBlock, const SvyKkData& rec, WORD& wSet, BYTE& bStyle, BYTE& bWidth, WORD& wColor,
                        WORD& wStrColor, CString& strRef, CString& strRec, BYTE* pPattern) {
  // Outputs are cleared first, so that each early return below leaves plain zeros instead of
  // values from an earlier parcel. DrawKakuti relies on this when it reuses its variables for the
  // triangle lines.
  wSet = 0, bStyle = 0, bWidth = 0, wColor = 0, wStrColor = 0;
  if (pPattern) *pPattern = 0;
  else strRec.Empty();
  SvyPzDocJkn* jkn = PzDocJkn();
  if (!jkn) return;
  CString table;
  WORD pos = 0;
  SvyPzJkn_Attr* attr = nullptr;
  // The lookup also returns the name of the selected attribute table and the set position. The
  // table name decides further down which property of the parcel picks the record.
  if (nBlock == BLK_PAINT) attr = &jkn->GetPaintAttr(kKakutiPrg, SJIS("面塗り潰し"), table, pos);
  else attr = &jkn->GetLineAttr(kKakutiPrg, nBlock == BLK_KSN ? SJIS("境界線") : SJIS("三斜線"), table, pos);
  // The set position is handed out before the attribute is checked, so a parcel without a matching
  // record still lands in its proper set.
  wSet = pos;
  if (!attr->IsOk()) return;
  if (!pPattern) strRef = attr->GetRefStrSetName();
  SVY_KKDB_ZOKUSEI z{};
  // A failed read may leave the struct half filled, so it is reset; the code lookups then run with
  // code 0.
  if (!rec.GetZoku(z)) z = SVY_KKDB_ZOKUSEI{};
  SvyPzJkn_AttrRec* r = nullptr;
  // One setting for all parcels: record 0 is taken without looking at the parcel.
  if (table == SJIS("すべて同じ設定にする")) {
    r = attr->GetAttrRec(0);
  } else if (table == SJIS("パートインデックス単位")) {
    CString name;
    // Here the record is found by the index name that the system data gives for the parcel's
    // record number, not by a code.
    if (m_pSysData && m_pSysData->RecIndexName(rec.GetRecNo(), name)) r = attr->GetAttrRecByName(name);
  } else if (table == SJIS("公簿地目に従う")) {
    r = attr->GetAttrRecByCode(z.wKoboTimoku);
  } else if (table == SJIS("現況地目に従う")) {
    r = attr->GetAttrRecByCode(z.wGenkyoTimoku);
  } else if (table == SJIS("所有権に従う")) {
    // Ownership has just two records, found by name: code 0 takes "なし" and every other code "あり".
    r = attr->GetAttrRecByName(z.wSyoyuken == 0 ? SJIS("なし") : SJIS("あり"));
  } else if (table == SJIS("地区に従う")) {
    r = attr->GetAttrRecByCode(z.wOaza);
  } else if (table == SJIS("土地種別に従う")) {
    SVY_KKDB_TK tk{};
    if (rec.Get_TK(tk)) r = attr->GetAttrRecByCode(tk.wCode);
  }
  // No record matches: the set position and, for lines, the string set name stay filled, while
  // colour, style and width remain 0.
  if (!r) return;
  if (pPattern) {
    *pPattern = (BYTE)r->GetPaternNo();
    // Paint needs just pattern and colour, so the line fields keep their zeros.
    wColor = (WORD)r->GetColorNo();
    return;
  }
  wColor = (WORD)r->GetColorNo();
  wStrColor = (WORD)r->GetTextColorNo();
  bStyle = (BYTE)r->GetStyleNo();
  bWidth = (BYTE)r->GetWidthNo();
  r->GetString(strRec);
}

void SvyPartZu::GetKakutiLineAttr(const SvyKkData& rec, WORD& wSet, BYTE& bStyle, BYTE& bWidth, WORD& wColor,
                                  WORD& wStrColor, CString& strRef, CString& strRec) {
  // The null pattern pointer marks the line form, which makes GetAttr fill the two strings as
  // well.
  GetAttr(BLK_KSN, rec, wSet, bStyle, bWidth, wColor, wStrColor, strRef, strRec, nullptr);
}

void SvyPartZu::GetKakutiSanLnAttr(const SvyKkData& rec, WORD& wSet, BYTE& bStyle, BYTE& bWidth, WORD& wColor,
                                   WORD& wStrColor, CString& strRef, CString& strRec) {
  GetAttr(BLK_SANLN, rec, wSet, bStyle, bWidth, wColor, wStrColor, strRef, strRec, nullptr);
}

void SvyPartZu::GetKakutiPaintAttr(const SvyKkData& rec, WORD& wSet, BYTE& bPattern, WORD& wColor) {
  BYTE style = 0, width = 0;
  WORD textColor = 0;
  CString ref, text;
  // The line outputs go into locals and are dropped; the non-null pattern pointer selects the
  // paint form of GetAttr.
  GetAttr(BLK_PAINT, rec, wSet, style, width, wColor, textColor, ref, text, &bPattern);
}

JMENJKN SvyPartZu::GetMenJkn() const {
  JMENJKN men;
  // With a document of another class, or none, the default-constructed area conditions are
  // returned.
  if (auto* doc = dynamic_cast<CVSvyPartDocument*>(m_pDoc)) doc->GetPrintJyoken().GetMenJkn(men, 1);
  return men;
}

// ---------------------------------------------------------------- positions

// A parcel names its points several times over (boundary, triangles): each is read once.
void SvyPartZu::ReadParcelPoints(const SvyKkData& rec) {
  // Fills two parallel arrays, addresses and positions, which PointPos searches. DrawKakuti calls
  // this before anything that needs a position and clears both arrays when it ends.
  m_parcelAddr.clear();
  m_parcelPos.clear();
  for (int i = 0; i < rec.GetKkCnt(); ++i) {
    DWORD a = 0;
    if (rec.GetKk(i, a)) m_parcelAddr.push_back(a);
  }
  for (int i = 0; i < rec.GetT3Cnt(); ++i) {
    DWORD v[3] = {};
    if (rec.GetT3(i, v[0], v[1], v[2])) m_parcelAddr.insert(m_parcelAddr.end(), v, v + 3);
  }
  // The order is needed by the binary search in PointPos, and unique removes only neighbours, so
  // the sort comes first. A four-point parcel cut into two triangles gives 4 + 6 = 10 entries,
  // which shrink to 4 reads.
  std::sort(m_parcelAddr.begin(), m_parcelAddr.end());
  m_parcelAddr.erase(std::unique(m_parcelAddr.begin(), m_parcelAddr.end()), m_parcelAddr.end());
  m_parcelPos.reserve(m_parcelAddr.size());
  for (DWORD a : m_parcelAddr) {
    SvyZaRec r;
    // A point without coordinates still gets an entry, PT::None, because index i must mean the
    // same point in both arrays.
    m_parcelPos.push_back(GetZahyouRec(a, r) && r.HasXY() ? r.GetPT() : PT::None());
  }
}

// Looks in the parcel's arrays first. A listed point without coordinates gives FALSE without a
// second read, but pt has then been overwritten with PT::None.
BOOL SvyPartZu::PointPos(DWORD dwAddr, PT& pt) const {
  auto it = std::lower_bound(m_parcelAddr.begin(), m_parcelAddr.end(), dwAddr);
  if (it != m_parcelAddr.end() && *it == dwAddr) {
    pt = m_parcelPos[(size_t)(it - m_parcelAddr.begin())];
    return !pt.IsNone();
  }
  // Reached for points outside the current parcel, and for all points while no parcel is loaded,
  // as when MakeKakutiPoly is called on its own.
  SvyZaRec r;
  if (!GetZahyouRec(dwAddr, r) || !r.HasXY()) return FALSE;
  pt = r.GetPT();
  return TRUE;
}

// ---------------------------------------------------------------- outline

int SvyPartZu::HasKkPointsXY(const SvyKkData& rec) const {
  // An empty boundary counts as not drawable, unlike an empty triangle list, for which
  // HasT3PointsXY returns 1.
  if (rec.GetKkCnt() <= 0) return 0;
  PT p;
  for (int i = 0; i < rec.GetKkCnt(); ++i) {
    DWORD a = 0;
    if (!rec.GetKk(i, a) || !PointPos(a, p)) return 0;
  }
  return 1;
}

// A single triangle point without a position fails the whole parcel, so the triangle lines are
// drawn completely or not at all.
int SvyPartZu::HasT3PointsXY(const SvyKkData& rec) const {
  PT p;
  for (int i = 0; i < rec.GetT3Cnt(); ++i) {
    DWORD v[3] = {};
    if (!rec.GetT3(i, v[0], v[1], v[2])) return 0;
    for (DWORD a : v)
      if (!PointPos(a, p)) return 0;
  }
  return 1;
}

BOOL SvyPartZu::MakeKakutiPoly(const SvyKkData& rec, POLY& poly, int& bClosed) {
  return KakutiPoly(rec, poly, bClosed, 0);
}

BOOL SvyPartZu::MakeKakutiPlotPoly(const SvyKkData& rec, POLY& poly, int& bClosed) {
  return KakutiPoly(rec, poly, bClosed, 1);
}

// Builds the outline for both forms; bPlot selects the plot form. On FALSE poly is left as it was,
// since the result is built in a local and moved over at the end, but bClosed may already have
// been set.
BOOL SvyPartZu::KakutiPoly(const SvyKkData& rec, POLY& poly, int& bClosed, int bPlot) {
  if (!HasKkPointsXY(rec)) return FALSE;
  // Only the value 1 means an open line; all other values are treated as closed.
  bClosed = rec.Get_Cls0Opn1() != 1 ? 1 : 0;
  const int n = rec.GetKkCnt();
  // room for every point, two per arc side, the plot form's extra first point and the
  // closing point, counted exactly: a polygon holds at most 65535 vertices
  long long room = n + (bClosed ? 1 : 0);
  for (int i = 0; i < n; ++i)
    if (rec.FindKkArc(i) >= 0 && (bClosed || i < n - 1)) room += 2;
  // Example: a closed triangle in plot form with an arc on its last side, outside sheet mode,
  // needs 3 points + 1 closing + 2 for the arc + 1 extra = 7. These conditions must match the ones
  // that guard the Add calls in the loop below.
  if (bPlot && m_wMode != SVYPARTZU_SHEET && rec.FindKkArc(n - 1) >= 0 && bClosed) room += 1;
  if (room > 0xFFFF) return FALSE;
  std::vector<DWORD> addr((size_t)n);
  std::vector<PT> pos((size_t)n);
  for (int i = 0; i < n; ++i) {
    // The results need no check here, because HasKkPointsXY has already read each address and
    // found its position.
    rec.GetKk(i, addr[(size_t)i]);
    PointPos(addr[(size_t)i], pos[(size_t)i]);
  }
  POLY out((unsigned short)room);
  CVSvyObjMap* zmap = GetZMap();
  for (int i = 0; i < n; ++i) {
    const DWORD a = addr[(size_t)i];
    // marked a boundary point; the map is written only when the mark is new
    if (zmap && !(zmap->GetCode(a) & 0x400)) SetZahyouCode(a, GetZahyouCode(a) | 0x400);
    // The point objects themselves are made along with the outline in these two modes only; other
    // modes just mark the points.
    if (m_wMode == SVYPARTZU_EXTENT || m_wMode == SVYPARTZU_SHEET) {
      if (bPlot) MakeZahyouPlot(a, 1);
      else MakeZahyou(a, 1);
    }
    out.Add(pos[(size_t)i]);
    const bool last = i == n - 1;
    const int k = rec.FindKkArc(i);
    if (k >= 0) {
      // The last point of an open line has no following side, so an arc noted there has nothing to
      // span.
      if (last && !bClosed) break;
      CSvyKkArc arc;
      // A missing arc record or a radius that is not finite leaves the side straight; the vertices
      // on both ends are added all the same.
      if (rec.GetKkArc(k, arc) && std::isfinite(arc.m_r)) {
        // A negative radius is drawn with its end points exchanged and the radius made positive:
        // -5 from p to q becomes ARC(q, p, 5). The modulo leads the last side of a closed outline
        // back to point 0.
        const PT& p = pos[(size_t)i];
        const PT& q = pos[(size_t)((i + 1) % n)];
        const ARC g =
            arc.m_r < 0 ? ARC(q, p, -arc.m_r, arc.m_dir == 0, true) : ARC(p, q, arc.m_r, arc.m_dir == 0, true);
        if (g.IsOK()) out.AddArc(g.GetCenterPt());
      }
      // In plot form, an arc on the closing side is followed by the first point twice: once here
      // and once as the closing point below.
      if (bPlot && last && m_wMode != SVYPARTZU_SHEET) out.Add(pos[0]);
    }
    if (last && bClosed) out.Add(pos[0]);
  }
  poly = std::move(out);
  return TRUE;
}

// Finds a place for the label inside the outline: a horizontal line through the middle of the
// bounding box is clipped to the polygon, and the middle of the first piece is taken. If clipping
// gives nothing, the centre of the box stays. An empty polygon gives PT::None.
PT SvyPartZu::GetPolyLabelPoint(const POLY& poly) {
  PT at = PT::None();
  if (poly.GetNum() == 0) return at;
  RECTX r = poly.GetRectPlygn();
  r.Sort();
  at = PT((r.x1 + r.x2) / 2, (r.y1 + r.y2) / 2, PT_NONE);
  F_PLYGN_RGN rgn(poly);
  // The line reaches 1.0 beyond the box on both sides so that it crosses the outline instead of
  // ending on it. With a box from x 0 to 10 and a first piece from 0 to 4, the label goes to x =
  // 2.
  rgn.SetLn(LN(PT(r.x1 - 1.0, at.y), PT(r.x2 + 1.0, at.y)));
  LN piece;
  if (rgn.SetCrsPt() > 0 && rgn.ClipLn(0, piece))
    at = PT((piece.sp.x + piece.ep.x) / 2, (piece.sp.y + piece.ep.y) / 2, PT_NONE);
  return at;
}

// ---------------------------------------------------------------- parcels

void SvyPartZu::MakeKakuti(ULONG ulPart, int bIdLabel, int bT3, unsigned char, int bNoStore, ZokStrKA* pZok) {
  // Without a document, a part database handle or the record, nothing is drawn and nothing is
  // reported to the caller.
  void* h = m_pDoc ? m_pDoc->GetPartDBHandle() : nullptr;
  if (!h) return;
  CSvyKkDB kk(h);
  SvyKkData rec;
  if (!kk.IsOpen() || !kk.Get(ulPart, rec, 0)) return;
  // The parcel is stored under the part number that was asked for; the plot form stores it under
  // the record's own number instead.
  DrawKakuti(rec, ulPart, bIdLabel, bT3, bNoStore, pZok, 0);
}

void SvyPartZu::MakeKakutiPlot(ULONG ulPart, int bIdLabel, int bT3, unsigned char b, int bNoStore, ZokStrKA* pZok) {
  void* h = m_pDoc ? m_pDoc->GetPartDBHandle() : nullptr;
  if (!h) return;
  CSvyKkDB kk(h);
  SvyKkData rec;
  if (!kk.IsOpen() || !kk.Get(ulPart, rec, 0)) return;
  MakeKakutiPlot(&rec, bIdLabel, bT3, b, bNoStore, pZok);
}

void SvyPartZu::MakeKakutiPlot(SvyKkData* pRec, int bIdLabel, int bT3, unsigned char, int bNoStore, ZokStrKA* pZok) {
  if (pRec) DrawKakuti(*pRec, pRec->GetRecNo(), bIdLabel, bT3, bNoStore, pZok, 1);
}

// Draws one parcel: loads its points, picks the attributes, then outputs the outline by mode,
// either as separate drawing objects or as one stored parcel record, and last the triangle lines.
// A parcel whose outline cannot be built may still get its triangles.
void SvyPartZu::DrawKakuti(SvyKkData& rec, DWORD dwStorePart, int bIdLabel, int bT3, int bNoStore, ZokStrKA* pZok,
                           int bPlot) {
  ReadParcelPoints(rec);
  // Clears the point arrays on every way out, so that a later PointPos reads the database rather
  // than positions of a finished parcel.
  struct Forget {
    SvyPartZu* z;
    ~Forget() {
      z->m_parcelAddr.clear();
      z->m_parcelPos.clear();
    }
  } forget{this};
  SvyPzDocJkn* jkn = PzDocJkn();
  const JMENJKN men = GetMenJkn();
  // Missing conditions or a size of 0 would give an unreadable label, so the size is held at 1.0
  // or more.
  const double textSize = std::max(1.0, (double)(jkn ? jkn->GetStrSize(kKakutiPrg, SJIS("境界線")) : 0));
  WORD set = 0, color = 0, textColor = 0, paintSet = 0, paintColor = 0;
  BYTE style = 0, width = 0, pattern = 0;
  CString ref, recText;
  GetKakutiLineAttr(rec, set, style, width, color, textColor, ref, recText);
  GetKakutiPaintAttr(rec, paintSet, pattern, paintColor);
  int items[ITEM_COUNT] = {};
  // The selection is read as item names only if it belongs to this string set; with another set
  // every item stays off.
  if (!recText.IsEmpty() && ref == SJIS("土地文字")) {
    for (int i = 0, n = SvyPzJkn_StrSet::s_GetSelectStrNum(recText); i < n; ++i) {
      CString piece = SvyPzJkn_StrSet::s_GetSelectStr(i, recText);
      for (int k = 0; k < ITEM_COUNT; ++k)
        if (piece == ItemName(k)) items[k] = 1;
    }
  }
  POLY poly;
  int closed = 0;
  if (KakutiPoly(rec, poly, closed, bPlot)) {
    const PT at = GetPolyLabelPoint(poly);
    GENESTR id;
    id.SetPt(at);
    CentrePlace(id);
    if (bIdLabel) {
      // Id mode 1 shows the number and mode 2 the name, both in brackets; in other modes the text
      // stays empty.
      CString s;
      if (GetIdMode() == 1) s.Format("[%lu]", (unsigned long)rec.GetCode());
      else if (GetIdMode() == 2) s.Format("[%s]", (const char*)rec.GetName());
      id.SetText(s);
    }
    // Captures by reference and is called at once, before the triangle section overwrites set,
    // colour, style and width.
    auto outline = [&](int noStore) {
      if (closed) MakePartPgn(set, poly, color, style, width, noStore);
      else MakePartPly(set, poly, color, style, width, noStore);
      if (bIdLabel) MakePartStr(set, id, textColor, noStore);
    };
    // On a sheet, or when the caller wants nothing stored, the outline is made as plain objects
    // and no parcel record is appended.
    if (m_wMode == SVYPARTZU_SHEET || bNoStore) {
      outline(bNoStore);
    } else {
      // Extent mode does both: the outline is made with the no-store flag, then the parcel record
      // is appended below.
      if (m_wMode == SVYPARTZU_EXTENT) outline(1);
      GENESTR name(at, "", textSize, 0, 1.0, 0);
      CentrePlace(name);
      if (items[ITEM_NAME] && jkn) {
        // The chosen notation decides the number text: parcel 12 named A becomes "12(A)", "12:A",
        // "A" or "12". An unknown notation leaves it empty.
        const CString form = jkn->GetExtSelectStr(kKakutiPrg, SJIS("境界線"), SJIS("地番表記"));
        const unsigned long no = (unsigned long)rec.GetCode();
        const CString nm = rec.GetName();
        CString s;
        if (form == SJIS("画地No(画地名称)")) s.Format("%lu(%s)", no, (const char*)nm);
        else if (form == SJIS("画地No:画地名称")) s.Format("%lu:%s", no, (const char*)nm);
        else if (form == SJIS("画地名称")) s = nm;
        else if (form == SJIS("画地No")) s.Format("%lu", no);
        name.SetText(s);
      }
      ZokStrKA zok;
      if (pZok) {
        // The caller's strings are the starting point; FillZokStr replaces just those slots for
        // which it has a value.
        zok = *pZok;
        SVY_KKDB_ZOKUSEI z{};
        if (!rec.GetZoku(z)) z = SVY_KKDB_ZOKUSEI{};
        FillZokStr(z, rec, items, men.wDecimal, men.wRound, zok);
      }
      SVY_KKDB_TK tk{};
      if (!rec.Get_TK(tk)) tk.wCode = 0;
      // One record carries outline, label, attribute lines and paint together, so the paint is not
      // made as an object of its own.
      if (TSvyPartzuDB* db = Store())
        db->AppendKa(dwStorePart, set, poly, closed, width, style, color, textColor, rec.GetCode(), name, zok, tk.wCode,
                     paintSet, pattern, paintColor);
    }
  }
  // Outside sheet mode the triangles are drawn whenever the parcel has some; bT3 matters on a
  // sheet only.
  if (rec.GetT3Cnt() > 0 && (m_wMode != SVYPARTZU_SHEET || bT3)) {
    GetKakutiSanLnAttr(rec, set, style, width, color, textColor, ref, recText);
    // On a sheet the label kind comes from the area conditions; otherwise MakeKakutiSanLn chooses
    // it from the selection string, and 0 is just a placeholder.
    const unsigned char kind = m_wMode == SVYPARTZU_SHEET ? men.bTriLabel : 0;
    const double size = jkn ? jkn->GetStrSize(kKakutiPrg, SJIS("三斜線")) : 0;
    // A non-empty record text switches the triangle labels on outside sheet mode. GetAttr emptied
    // recText first, so the boundary's text cannot leak in here.
    MakeKakutiSanLn(m_wMode, jkn, kind, rec, set, width, style, color, textColor, size, bNoStore,
                    recText.IsEmpty() ? 0 : 1);
  }
}

// Fills the fixed slots of the attribute lines: 0 location, 1 owner, 2 owner's address, 3
// category, 4 registered area, 5 coordinate area, 6 triangle area, 7 real estate number. A slot is
// written only when its item is on and a value exists.
void SvyPartZu::FillZokStr(const SVY_KKDB_ZOKUSEI& z, const SvyKkData& rec, const int* pItems, int nDecimal, int nRule,
                           ZokStrKA& zok) {
  auto put = [&](int field, const char* form, const CString& value) {
    // An empty value leaves the slot untouched, so no label appears without its text.
    if (value.IsEmpty()) return;
    zok.str[field].Format(form, (const char*)value);
  };
  if (pItems[ITEM_LOCATION] && z.wOaza != 0) {
    CString s = DispString(105, z.wOaza);
    if (!s.IsEmpty()) {
      CSysDBLoader sub;
      if (sub.Open(113, SYSDB_USERFLAG) && sub.DBPtr()) {
        // The sub-district is keyed by both codes together and is appended to the district name;
        // if it is not found, the district stands alone.
        if (const SYSDBREC* r = static_cast<CUDB00113*>(sub.DBPtr())->At(z.wOaza, z.wKoaza)) s += r->disp;
      }
    }
    put(0, SJIS("所在:%s"), s);
  }
  SVY_KKDB_SYOYUSYA_VER2 owner{};
  // Only the first owner is used, and owner code 0 counts as no owner.
  const bool hasOwner = rec.GetShoyusha(0, owner) && owner.wCode != 0;
  if (pItems[ITEM_OWNER] && hasOwner) put(1, SJIS("所名:%s"), DispString(114, owner.wCode));
  if (pItems[ITEM_OWNERADDR] && hasOwner) {
    CSysDBLoader db;
    CString s;
    if (db.Open(115, SYSDB_USERFLAG) && db.DBPtr())
      s = static_cast<CUDB00115*>(db.DBPtr())->GetDispString(owner.wAddrCode, owner.wCode);
    // A row of dashes in the address table is treated as no address.
    if (s != "----") put(2, SJIS("所住:%s"), s);
  }
  if (pItems[ITEM_CATEGORY] && z.wGenkyoTimoku != 0) put(3, SJIS("現況:%s"), DispString(106, z.wGenkyoTimoku));
  if (pItems[ITEM_REGAREA] && z.dKoboMen > 0 && std::isfinite(z.dKoboMen)) {
    const double v = Svy_MarRtn(z.dKoboMen, nDecimal, nRule);
    // Tested again after rounding, since a small area can round to 0 and is then left out. The
    // digits for the text are held within 0 to 10, so a setting of 12 prints 10.
    if (v > 0) put(4, SJIS("公簿:%s㎡"), DtoA(v, std::min(std::max(nDecimal, 0), 10)));
  }
  if (pItems[ITEM_REALESTATE]) {
    // One byte longer than the field and zero-filled, so a number that fills the whole field still
    // ends with a terminator.
    char buf[sizeof z.szFudosanNo + 1] = {};
    std::memcpy(buf, z.szFudosanNo, sizeof z.szFudosanNo);
    put(7, SJIS("不番:%s"), CString(buf));
  }
  if (pItems[ITEM_COORDAREA] || pItems[ITEM_TRIAREA]) {
    // The area calculator is built only when one of the two computed areas is asked for.
    TMen_Nt men(&rec, 0, m_pZaDB.get());
    CString s;
    if (pItems[ITEM_COORDAREA] && men.CheckKY() == 0) {
      // The total that includes arcs is used when the parcel has arcs and their setup succeeds;
      // otherwise the plain coordinate area is taken.
      int ok = men.CheckArcFlag() && men.Arc_Setup() ? men.TOTAL_Men_NtStr(s, nDecimal, nRule)
                                                     : men.ZM_Men_NtStr(s, nDecimal, nRule);
      if (ok) put(5, SJIS("座面:%s㎡"), s);
    }
    if (pItems[ITEM_TRIAREA] && men.Check3T() == 0 && men.S3T_Men_NtStr(s, nDecimal, nRule))
      put(6, SJIS("三面:%s㎡"), s);
  }
}

// ---------------------------------------------------------------- triangle lines

void SvyPartZu::MakeKakutiSanLn(WORD wMode, SvyPzDocJkn* pJkn, unsigned char bLabelKind, const SvyKkData& rec,
                                WORD wSet, BYTE bWidth, BYTE bStyle, WORD wColor, WORD wStrColor, double dStrSize,
                                int bNoStore, int bLabel) {
  // Checked before any output, so a parcel with one unplaced corner leaves no partial net of
  // triangles.
  if (!HasT3PointsXY(rec)) return;
  SanLnChk chk(rec, 1);
  unsigned char kind = bLabelKind;
  // Outside sheet mode the passed kind is replaced by the one that the selected label style names;
  // an unknown style gives 0.
  if (wMode != SVYPARTZU_SHEET && bLabel) {
    const CString s = pJkn ? pJkn->GetExtSelectStr(kKakutiPrg, SJIS("三斜線"), SJIS("符号")) : CString();
    kind = s == SJIS("イロハ") ? 1 : s == SJIS("ＡＢＣ") ? 2 : s == SJIS("アイウ") ? 3 : s == SJIS("１２３") ? 4 : 0;
  }
  for (int t = 0; t < rec.GetT3Cnt(); ++t) {
    DWORD v[3] = {};
    rec.GetT3(t, v[0], v[1], v[2]);
    PT p[3];
    for (int k = 0; k < 3; ++k)
      if (!PointPos(v[k], p[k])) p[k] = PT::None();
    // Sides are numbered through all triangles as t * 3 + k: side 1 of triangle 2 is number 7 and
    // runs from corner 1 to corner 2. The checker decides for each number whether the side is
    // drawn.
    for (int k = 0; k < 3; ++k)
      if (chk.IsDrawSide(t * 3 + k, v[k], v[(k + 1) % 3]))
        MakePartLn(wSet, p[k], p[(k + 1) % 3], wColor, bStyle, bWidth, bNoStore);
    // The label stands at the centroid: corners (0,0), (6,0) and (0,3) give (2,1).
    PT at((p[0].x + p[1].x + p[2].x) / 3, (p[0].y + p[1].y + p[2].y) / 3, PT_NONE);
    // A height is averaged only when all three corners have one, because PT_NONE is a marker and
    // would spoil the mean.
    if (p[0].z != PT_NONE && p[1].z != PT_NONE && p[2].z != PT_NONE) at.z = (p[0].z + p[1].z + p[2].z) / 3;
    GENESTR label;
    // Sheet labels drop the height and have the fixed size 2.0; the others use the size from the
    // conditions.
    if (wMode == SVYPARTZU_SHEET) {
      label = GENESTR(PT(at.x, at.y, PT_NONE), Tamrel_No2Fugo(t, kind), 2.0, 0, 1.0, 0);
    } else if (bLabel) {
      label = GENESTR(at, Tamrel_No2Fugo(t, kind), dStrSize, 0, 1.0, 0);
    } else {
      // Without labels the sides of this triangle are already drawn, and only the text is skipped.
      continue;
    }
    CentrePlace(label);
    // Keeps bits 3 to 6 of the flag, sets bit 0 and clears the rest: 0xFF becomes 0x79.
    label.SetFlag((BYTE)((label.GetFlag() & 0x78) | 0x01));
    MakePartStr(wSet, label, wStrColor, bNoStore);
  }
}
