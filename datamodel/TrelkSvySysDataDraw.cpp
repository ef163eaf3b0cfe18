// Drawing, search, selection and snap of the binder's part drawings: the members of the
// binder survey data that walk the current part document's maps and hand each part or point
// to the part-drawing store.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "datamodel/CVSvyObjMap.h"
#include "datamodel/TrelkSvySysData.h"
#include "dem/DemDrawData.h"
#include "dem/DemFunc.h"
#include "dem/DemSnapData.h"
#include "geometry/ARC.h"
#include "geometry/CRCL.h"
#include "geometry/Clothoid.h"
#include "geometry/GeoFunc.h"
#include "geometry/LN.h"
#include "geometry/MTRX.h"
#include "geometry/POLY.h"
#include "geometry/RECTX.h"
#include "partdrawing/PzDrawValues.h"
#include "partdrawing/SVYPZJKN.h"
#include "partdrawing/TPartzuObject.h"
#include "partdrawing/TPartzuObjectARC.h"
#include "partdrawing/TPartzuObjectClo.h"
#include "partdrawing/TPartzuObjectKA.h"
#include "partdrawing/TPartzuObjectLN.h"
#include "partdrawing/TPartzuObjectPOLY.h"
#include "partdrawing/TPartzuObjectSet.h"
#include "partdrawing/TSvyPartzuDB.h"
#include "partdrawing/TZahyouMap.h"
#include "zadb/SvyZaRec.h"

namespace {

// Parts with this program number are the ones painted in the paint-only passes, and they are drawn
// before the others so that later lines lie over them.
constexpr WORD PRG_PARCEL = 101;
// Parts with this program number are drawn after the parcels and before the rest.
constexpr WORD PRG_166 = 166;

// The store's calls take the conditions as a non-const pointer, while most methods here receive
// them const. The cast only bridges that; nothing in this file changes conditions it received as
// const.
SVYPZJKN* Mut(const SVYPZJKN* j) { return const_cast<SVYPZJKN*>(j); }

// every key of a map, in its iteration order
std::vector<DWORD> Keys(const CVSvyObjMap* m) {
  // The keys are copied out first, so callers loop over a fixed list and hold no map position
  // while they call the store. A null map gives an empty list, which spares callers a test of
  // their own.
  std::vector<DWORD> out;
  if (!m) return out;
  POSITION pos = m->GetStartPosition();
  DWORD no = 0, code = 0;
  while (pos && m->GetNext(pos, no, code)) out.push_back(no);
  return out;
}

// a point and radius brought into store coordinates
struct InStore {
  PT pt;
  double r;
  RECTX rect;
  InStore(double radius, const PT& p, const MTRX& m) {
    // The inverse matrix turns the caller's space into store coordinates. With a matrix that
    // doubles lengths, a radius of 10 becomes 5 here, so every later distance test runs in store
    // units.
    const MTRX inv = ~m;
    pt = inv.XY(p);
    r = inv.D(radius);
    // The square around the point is the coarse filter; the radius itself is tested afterwards.
    rect = RECTX(pt.x - r, pt.y - r, pt.x + r, pt.y + r);
    rect.Sort();
  }
};

RECTX BoundOf(const POLY& poly) {
  RECTX r = poly.GetRectPlyln();
  // Overlap compares x1 and y1 as the low sides and x2 and y2 as the high ones, so the corners
  // must be in order.
  r.Sort();
  return r;
}

// the overlap of a stored extent and a search rectangle: an empty one always overlaps
bool Overlap(const RECTX& ext, const RECTX& s) {
  if (ext.IsEmpty() || s.IsEmpty()) return true;
  // Touching edges count as overlap: an extent from 0 to 10 and a search from 10 to 20 meet, since
  // 10 <= 10.
  return s.x1 <= ext.x2 && ext.x1 <= s.x2 && s.y1 <= ext.y2 && ext.y1 <= s.y2;
}

// the view rectangle of a draw data in store coordinates; false when clipping is off
bool ViewRect(const DemDrawData* dd, RECTX& view) {
  const RECTX& clip = dd->GetClipRect();
  // Written as a negated "less than", so a NaN bound also means no clipping. While V3DViewDrawing
  // is set nothing is clipped either, and the caller then draws without testing extents.
  if (!(clip.x2 < DEMDRAW_NOCLIP) || V3DViewDrawing != 0) return false;
  POLY poly;
  // All the corners go through the inverse draw matrix, not just two: under a rotated view the
  // clip rectangle is a tilted shape in the store, and its bounding box still covers all of it.
  clip.GetPlygn(poly);
  (~dd->GetDrawMtrx()).XY(poly);
  view = BoundOf(poly);
  return true;
}

// the end of an index range: the list's size, or last + 1 when that is smaller
INT_PTR RangeEnd(const CDWordArray& a, int last) {
  const INT_PTR n = a.GetSize();
  // For a list of 10, last 4 gives 5, last 20 gives 10 and a negative last gives 10, the whole
  // list.
  return last >= 0 && (INT_PTR)last + 1 < n ? (INT_PTR)last + 1 : n;
}

// The points filed in the store's grid cells that a store rectangle covers, then those outside
// the grid's range. False when the rectangle is empty, reaches beyond the grid's range or covers
// too many cells: the caller then walks the map.
bool GridCandidates(const TSvyPartzuDB* db, const RECTX& r, std::vector<DWORD>& out) {
  const TZahyouMap* zm = db->GetZahyouMap();
  if (!zm || r.IsEmpty()) return false;
  auto cell = [](double v, long& q) {
    // Cells are 20 units wide and the quotient is cut toward zero: 45 falls in cell 2, -25 in cell
    // -1, and both -15 and 15 in cell 0. This must agree with how the store files its points, or
    // candidates would be missed.
    const double t = std::trunc(v / 20.0);
    // A cell number must fit 16 bits to form a key. The negated test also rejects NaN.
    if (!(t >= -32768.0 && t <= 32767.0)) return false;
    q = (long)t;
    return true;
  };
  long c1, c2, r1, r2;
  if (!cell(r.x1, c1) || !cell(r.x2, c2) || !cell(r.y1, r1) || !cell(r.y2, r2)) return false;
  if ((c2 - c1 + 1) * (r2 - r1 + 1) > 4096) return false;
  out.clear();
  for (long row = r1; row <= r2; row++)
    for (long col = c1; col <= c2; col++) {
      // Row in the high word, column in the low one. The casts keep a negative cell as its 16-bit
      // pattern: row -1, column 2 gives 0xFFFF0002.
      const DWORD key = ((DWORD)(WORD)(short)row << 16) | (WORD)(short)col;
      if (const CDWordArray* list = zm->GetCell(key))
        for (INT_PTR i = 0; i < list->GetSize(); i++) out.push_back((*list)[i]);
    }
  // Points outside the grid belong to no cell, so they are all added and left to the caller's
  // exact test.
  const CDWordArray& outside = zm->GetOutsideList();
  for (INT_PTR i = 0; i < outside.GetSize(); i++) out.push_back(outside[i]);
  return true;
}

// The candidates the map holds, in the order its walk gives them, each once.
std::vector<DWORD> InMapOrder(const CVSvyObjMap* m, const std::vector<DWORD>& cand) {
  std::vector<std::pair<ULONGLONG, DWORD>> ordered;
  ordered.reserve(cand.size());
  for (DWORD k : cand) {
    ULONGLONG order = 0;
    // A key the map does not hold is dropped here, since the store's index may know more than the
    // current document's map.
    if (m->GetOrder(k, order)) ordered.emplace_back(order, k);
  }
  std::sort(ordered.begin(), ordered.end());
  // A repeated key gets the same order each time, so its pairs are neighbours after the sort.
  // Candidates 7, 3, 7 with orders 4, 1, 4 become (1,3), (4,7), (4,7) and leave 3, 7. The order
  // matters to callers: the nearest-point search settles equal distances by it.
  ordered.erase(std::unique(ordered.begin(), ordered.end()), ordered.end());
  std::vector<DWORD> out;
  out.reserve(ordered.size());
  for (const auto& o : ordered) out.push_back(o.second);
  return out;
}

// The parts of the map whose stored extent may meet a store rectangle (with bTexts also every
// part with a text, whose extent in a view may reach further), in the map's order: the parts a
// walk over the whole map would pass the same tests with. The whole map where the store's index
// cannot answer.
std::vector<DWORD> PartsNear(TSvyPartzuDB* db, const CVSvyObjMap* m, const RECTX& r, BOOL bTexts) {
  std::vector<DWORD> cand;
  if (!m) return cand;
  return db->QueryParts(r, bTexts, cand) ? InMapOrder(m, cand) : Keys(m);
}

// The same for the points of the map filed in the store's grid.
std::vector<DWORD> PointsNear(const TSvyPartzuDB* db, const CVSvyObjMap* m, const RECTX& r) {
  std::vector<DWORD> cand;
  if (!m) return cand;
  return GridCandidates(db, r, cand) ? InMapOrder(m, cand) : Keys(m);
}

}  // namespace

void TrelkSvySysData::DrawPartzu(DemDrawData* pDD, SVYPZJKN* pJkn) {
  TSvyPartzuDB* db = GetPartzuDB();
  // BeginDraw is tested last, so no early return leaves a begun drawing without its EndDraw.
  if (!db || !pDD || !pJkn || !db->BeginDraw(pDD, 1)) return;
  RECTX view;
  const bool clip = ViewRect(pDD, view);
  auto visible = [&](DWORD part) {
    if (!clip) return true;
    // While clipping, a part without a stored extent is left out; without clipping the extent is
    // not asked for.
    const RECTX* ext = db->GetPartArea(part);
    return ext && Overlap(*ext, view);
  };
  if (CVSvyObjMap* pm = GetPMap()) {
    const std::vector<DWORD> parts = Keys(pm);
    const unsigned char paint = pJkn->GetPaintMode();
    // The parcels are painted before any outline is drawn, so the fills cannot cover the lines of
    // the passes below. Selection plays no part here: sel is read but 0 is passed on.
    pJkn->SetPaintMode(2);
    for (DWORD p : parts) {
      int sel = 0;
      if (ToPrgNo(p) == PRG_PARCEL && db->IsDrawPart(p, pJkn, &sel) && visible(p)) db->DrawPart(p, pJkn, 0);
    }
    pJkn->SetPaintMode(1);
    // Unselected parts go first and selected ones second, so a selection ends up on top. Within
    // each pass the order is parcels, program 166, then the rest. An unselected part of program
    // 300 is therefore drawn before a selected parcel, though after an unselected one.
    for (int pass = 0; pass < 2; pass++)
      for (int group = 0; group < 3; group++)
        for (DWORD p : parts) {
          const WORD prg = ToPrgNo(p);
          const int g = prg == PRG_PARCEL ? 0 : prg == PRG_166 ? 1 : 2;
          if (g != group) continue;
          int sel = 0;
          if (!db->IsDrawPart(p, pJkn, &sel) || (sel != 0) != (pass == 1) || !visible(p)) continue;
          db->DrawPart(p, pJkn, sel);
        }
    // The conditions belong to the caller, so the mode it had set is put back.
    pJkn->SetPaintMode(paint);
  }
  // Points come after the parts and so lie over them; display mode 2 leaves them out. The address
  // 0xFFFFFFFF stands for no single point.
  if (pJkn->GetDispMode() != 2) db->DrawZa(0xFFFFFFFF, pJkn, 1, 0);
  db->EndDraw();
}

// Draws in list order, without the grouping, the selection pass or the IsDrawPart test of
// DrawPartzu; each part is passed on as unselected.
void TrelkSvySysData::DrawPartArray(const CDWordArray& parts, DemDrawData* pDD, const SVYPZJKN* pJkn, int nFirst,
                                    int nLast) {
  TSvyPartzuDB* db = GetPartzuDB();
  if (!db || !pDD || !db->BeginDraw(pDD, 0)) return;
  RECTX view;
  const bool clip = ViewRect(pDD, view);
  const INT_PTR end = RangeEnd(parts, nLast);
  for (INT_PTR i = nFirst < 0 ? 0 : nFirst; i < end; i++) {
    const DWORD p = parts[i];
    // Neither value is a part number, so such entries are passed over and the rest of the list is
    // still drawn.
    if (p == 0 || p == 0xFFFFFFFF) continue;
    if (clip) {
      const RECTX* ext = db->GetPartArea(p);
      if (!ext || !Overlap(*ext, view)) continue;
    }
    db->DrawPart(p, Mut(pJkn), 0);
  }
  db->EndDraw();
}

void TrelkSvySysData::DrawZahyouArray(const CDWordArray& addrs, DemDrawData* pDD, const SVYPZJKN* pJkn, int nFirst,
                                      int nLast) {
  TSvyPartzuDB* db = GetPartzuDB();
  if (!db || !pDD || !pJkn || !db->BeginDraw(pDD, 0)) return;
  const INT_PTR end = RangeEnd(addrs, nLast);
  for (INT_PTR i = nFirst < 0 ? 0 : nFirst; i < end; i++) {
    const DWORD a = addrs[i];
    // An entry of 0xFFFFFFFF must not get through: DrawPartzu hands DrawZa that very value when it
    // means no single point.
    if (a == 0 || a == 0xFFFFFFFF) continue;
    db->DrawZa(a, Mut(pJkn), pJkn->GetDispMode(), 0);
  }
  db->EndDraw();
}

int TrelkSvySysData::DrawAlphaPaint(VDocPrintData* pPrintData, PFN_PZALPHAPAINT pfn, long lData, const MTRX& mtrx,
                                    SVYPZJKN* pJkn) {
  TSvyPartzuDB* db = GetPartzuDB();
  if (!db || !pJkn) return 0;
  CVSvyObjMap* pm = GetPMap();
  // Without a part map there is nothing to paint, which counts as success; only a missing store or
  // missing conditions give 0 before the walk.
  if (!pm) return 1;
  // the paint mode goes back afterwards, or the next drawing would only paint
  const unsigned char paint = pJkn->GetPaintMode();
  pJkn->SetPaintMode(2);
  int rc = 1;
  for (DWORD p : Keys(pm)) {
    int sel = 0;
    if (ToPrgNo(p) != PRG_PARCEL || !db->IsDrawPart(p, pJkn, &sel)) continue;
    // The first part that fails ends the walk. It leaves by break and not by return, so that the
    // paint mode below is still restored.
    if (!db->DrawAlphaPaint(p, pPrintData, pfn, lData, mtrx, pJkn)) {
      rc = 0;
      break;
    }
  }
  pJkn->SetPaintMode(paint);
  return rc;
}

int TrelkSvySysData::SearchPart(double r, const PT& pt, const MTRX& mtrx, CDWordArray& out, const SVYPZJKN* pJkn) {
  out.RemoveAll();
  TSvyPartzuDB* db = GetPartzuDB();
  if (!db) return 0;
  InStore s(r, pt, mtrx);
  // Parts with texts are asked for too, because the extent tested in the loop is the one under
  // these conditions, which may reach beyond the stored extent the index works with.
  for (DWORD p : PartsNear(db, GetPMap(), s.rect, TRUE)) {
    int sel = 0;
    if (!db->IsDrawPart(p, Mut(pJkn), &sel)) continue;
    RECTX ext(0, 0, 0, 0);
    if (!db->GetPartArea(p, Mut(pJkn), &ext) || !ext.Test(s.rect)) continue;
    // A fresh copy for each part keeps the search radius the same for the next one, whatever the
    // call does with its argument.
    double rr = s.r;
    if (db->GetPartDst(p, s.pt, rr, Mut(pJkn), nullptr)) out.Add(p);
  }
  return (int)out.GetSize();
}

int TrelkSvySysData::SearchPart(const POLY& poly, const MTRX& mtrx, CDWordArray& out, int bCrs, const SVYPZJKN* pJkn) {
  out.RemoveAll();
  TSvyPartzuDB* db = GetPartzuDB();
  if (!db) return 0;
  POLY q(poly);
  // A polygon of fewer than three vertices encloses nothing and is taken to mean no limit: every
  // part the conditions draw is listed. The bound then stays unset and is not read.
  const bool all = poly.GetNum() < 3;
  RECTX bound;
  if (!all) {
    (~mtrx).XY(q);
    bound = BoundOf(q);
  }
  for (DWORD p : all ? Keys(GetPMap()) : PartsNear(db, GetPMap(), bound, TRUE)) {
    int sel = 0;
    if (!db->IsDrawPart(p, Mut(pJkn), &sel)) continue;
    if (!all) {
      RECTX ext(0, 0, 0, 0);
      if (!db->GetPartArea(p, Mut(pJkn), &ext) || !Overlap(ext, bound)) continue;
      // The bounding box lets through parts that lie only in its corners; this test against the
      // polygon itself decides.
      if (!db->IsInPart(p, q, bCrs, Mut(pJkn), 0)) continue;
    }
    out.Add(p);
  }
  return (int)out.GetSize();
}

int TrelkSvySysData::SearchZa(double r, const PT& pt, const MTRX& mtrx, CDWordArray& out, const SVYPZJKN* pJkn) {
  out.RemoveAll();
  TSvyPartzuDB* db = GetPartzuDB();
  CVSvyObjMap* zm = GetZMap();
  if (!db || !zm) return 0;
  InStore s(r, pt, mtrx);
  for (DWORD a : PointsNear(db, zm, s.rect)) {
    SvyZaRec rec;
    int sel = 0;
    // The order of the tests matters: GetZaRec fills the record whose position the distance test
    // reads, and a point that fails an early test costs no more work.
    double d = 0;
    if (zm->CanDraw(a) && db->GetZaRec(a, rec) && db->IsDrawZa(a, Mut(pJkn), &sel) &&
        Dem_PtDst(s.pt, s.r, rec.GetPT(), &d))
      out.Add(a);
  }
  return (int)out.GetSize();
}

// The conditions are not used: a point counts when its map entry can be drawn and it lies inside,
// without the IsDrawZa test of the radius searches. Fewer than three vertices list every such
// point.
int TrelkSvySysData::SearchZa(const POLY& poly, const MTRX& mtrx, CDWordArray& out, const SVYPZJKN*) {
  out.RemoveAll();
  TSvyPartzuDB* db = GetPartzuDB();
  CVSvyObjMap* zm = GetZMap();
  if (!db || !zm) return 0;
  POLY q(poly);
  const bool all = poly.GetNum() < 3;
  if (!all) (~mtrx).XY(q);
  for (DWORD a : all ? Keys(zm) : PointsNear(db, zm, BoundOf(q))) {
    SvyZaRec rec;
    if (zm->CanDraw(a) && db->GetZaRec(a, rec) && (all || Dem_PtInPlygn(rec.GetPT(), q))) out.Add(a);
  }
  return (int)out.GetSize();
}

ULONG TrelkSvySysData::SearchZa(double r, const PT& pt, const MTRX& mtrx, const SVYPZJKN* pJkn) {
  TSvyPartzuDB* db = GetPartzuDB();
  CVSvyObjMap* zm = GetZMap();
  if (!db || !zm) return 0xFFFFFFFF;
  InStore s(r, pt, mtrx);
  auto take = [&](DWORD a, double& d) {
    SvyZaRec rec;
    int sel = 0;
    return zm->CanDraw(a) && db->GetZaRec(a, rec) && db->IsDrawZa(a, Mut(pJkn), &sel) &&
           Dem_PtDst(s.pt, s.r, rec.GetPT(), &d);
  };
  ULONG best = 0xFFFFFFFF;
  // Larger than any distance a hit can have, so the first hit is always taken.
  double bestDst = 1e100;
  for (DWORD a : PointsNear(db, zm, s.rect)) {
    double d = 0;
    // The strict comparison keeps the earlier point on equal distances. Since the candidates come
    // in map order, the winner is the same whether the grid or the whole map supplied them.
    if (take(a, d) && d < bestDst) {
      bestDst = d;
      best = a;
    }
  }
  return best;
}

// Works only on the caller's candidates and keeps their order and repeats. It tests the stored
// extent and does not ask IsDrawPart, so the caller chooses candidates that are on view.
int TrelkSvySysData::SelectPart(double r, const PT& pt, const MTRX& mtrx, const CDWordArray& cand, CDWordArray& out,
                                const SVYPZJKN* pJkn, int nFirst, int nLast) {
  out.RemoveAll();
  TSvyPartzuDB* db = GetPartzuDB();
  if (!db) return 0;
  InStore s(r, pt, mtrx);
  const INT_PTR end = RangeEnd(cand, nLast);
  for (INT_PTR i = nFirst < 0 ? 0 : nFirst; i < end; i++) {
    const DWORD p = cand[i];
    const RECTX* ext = db->GetPartArea(p);
    double rr = s.r;
    if (ext && ext->Test(s.rect) && db->GetPartDst(p, s.pt, rr, Mut(pJkn), nullptr)) out.Add(p);
  }
  return (int)out.GetSize();
}

// Unlike SearchPart, a polygon of fewer than three vertices has no special meaning here; it goes
// through the same tests as any other.
int TrelkSvySysData::SelectPart(const POLY& poly, const MTRX& mtrx, const CDWordArray& cand, int bCrs, CDWordArray& out,
                                const SVYPZJKN* pJkn, int nFirst, int nLast) {
  out.RemoveAll();
  TSvyPartzuDB* db = GetPartzuDB();
  if (!db) return 0;
  POLY q(poly);
  (~mtrx).XY(q);
  const RECTX bound = BoundOf(q);
  const INT_PTR end = RangeEnd(cand, nLast);
  for (INT_PTR i = nFirst < 0 ? 0 : nFirst; i < end; i++) {
    const DWORD p = cand[i];
    const RECTX* ext = db->GetPartArea(p);
    if (ext && Overlap(*ext, bound) && db->IsInPart(p, q, bCrs, Mut(pJkn), 0)) out.Add(p);
  }
  return (int)out.GetSize();
}

int TrelkSvySysData::SelectZahyou(const POLY& poly, const MTRX& mtrx, const CDWordArray& cand, CDWordArray& out,
                                  int nFirst, int nLast) {
  out.RemoveAll();
  TSvyPartzuDB* db = GetPartzuDB();
  if (!db) return 0;
  POLY q(poly);
  (~mtrx).XY(q);
  const INT_PTR end = RangeEnd(cand, nLast);
  for (INT_PTR i = nFirst < 0 ? 0 : nFirst; i < end; i++) {
    SvyZaRec rec;
    // A candidate whose record cannot be read is passed over without ending the selection.
    if (db->GetZaRec(cand[i], rec) && Dem_PtInPlygn(rec.GetPT(), q)) out.Add(cand[i]);
  }
  return (int)out.GetSize();
}

// The nearest candidate within the radius, or 0xFFFFFFFF when none is. On equal distances the one
// earlier in the list wins.
ULONG TrelkSvySysData::SelectZahyou(double r, const PT& pt, const MTRX& mtrx, const CDWordArray& cand, int nFirst,
                                    int nLast) {
  TSvyPartzuDB* db = GetPartzuDB();
  if (!db) return 0xFFFFFFFF;
  InStore s(r, pt, mtrx);
  ULONG best = 0xFFFFFFFF;
  double bestDst = 1e100;
  const INT_PTR end = RangeEnd(cand, nLast);
  for (INT_PTR i = nFirst < 0 ? 0 : nFirst; i < end; i++) {
    SvyZaRec rec;
    double d = 0;
    if (db->GetZaRec(cand[i], rec) && Dem_PtDst(s.pt, s.r, rec.GetPT(), &d) && d < bestDst) {
      bestDst = d;
      best = cand[i];
    }
  }
  return best;
}

int TrelkSvySysData::PartIsInCrcl(ULONG ulPart, const CRCL& c) {
  TSvyPartzuDB* db = GetPartzuDB();
  const RECTX* ext = db ? db->GetPartArea(ulPart) : nullptr;
  if (!ext) return 0;
  // The circle is already in store coordinates. The answer rests on the square around it and the
  // part's stored extent; the part's own lines are not looked at.
  RECTX sq(c.cp.x - c.r, c.cp.y - c.r, c.cp.x + c.r, c.cp.y + c.r);
  sq.Sort();
  return ext->Test(sq) ? 1 : 0;
}

int TrelkSvySysData::PartIsInPgn(ULONG ulPart, const POLY& poly) {
  TSvyPartzuDB* db = GetPartzuDB();
  const RECTX* ext = db ? db->GetPartArea(ulPart) : nullptr;
  // The extent test comes first because it is cheap; the exact test runs only for parts it lets
  // through.
  if (!ext || !ext->Test(BoundOf(poly))) return 0;
  return db->IsInPart(ulPart, poly, 1, nullptr, 1) ? 1 : 0;
}

int TrelkSvySysData::ZahyouIsInCrcl(ULONG ulAddr, const CRCL& c) {
  TSvyPartzuDB* db = GetPartzuDB();
  SvyZaRec rec;
  return db && db->GetZaRec(ulAddr, rec) && Dem_PtInCrcl(rec.GetPT(), c) ? 1 : 0;
}

int TrelkSvySysData::ZahyouIsInPgn(ULONG ulAddr, const POLY& poly) {
  TSvyPartzuDB* db = GetPartzuDB();
  SvyZaRec rec;
  return db && db->GetZaRec(ulAddr, rec) && Dem_PtInPlygn(rec.GetPT(), poly) ? 1 : 0;
}

int TrelkSvySysData::GetPartAreaU(ULONG ulPart, RECTX& rect) {
  TSvyPartzuDB* db = GetPartzuDB();
  const RECTX* ext = db ? db->GetPartArea(ulPart) : nullptr;
  if (!ext) return 0;
  // The rectangle is copied out, so the caller keeps no pointer into the store. On a return of 0
  // it is left untouched.
  rect = *ext;
  return 1;
}

int TrelkSvySysData::GetPartViewAreaU(RECTX& rect, const SVYPZJKN* pJkn) {
  TSvyPartzuDB* db = GetPartzuDB();
  CVSvyObjMap* pm = GetPMap();
  if (!db || !pm) return 0;
  bool found = false;
  for (DWORD p : Keys(pm)) {
    int sel = 0;
    const RECTX* ext = db->IsDrawPartDetails(p, Mut(pJkn), &sel) ? db->GetPartArea(p) : nullptr;
    if (!ext) continue;
    // The first extent replaces what the caller had in the rectangle; joining it instead would let
    // old contents widen the result.
    if (!found) rect = *ext;
    else rect |= *ext;
    found = true;
  }
  return found ? 1 : 0;
}

int TrelkSvySysData::GetPartDst(ULONG ulPart, const PT& pt, double r, const MTRX& mtrx, double* pDst,
                                const SVYPZJKN* pJkn) {
  TSvyPartzuDB* db = GetPartzuDB();
  if (!db) return 0;
  InStore s(r, pt, mtrx);
  double d = 0;
  if (!db->GetPartDst(ulPart, s.pt, s.r, Mut(pJkn), &d)) return 0;
  // The distance was measured in store units and goes back to the caller's space. With a matrix
  // that doubles lengths, r 10 searches within 5, and a store distance of 3 is reported as 6. The
  // target may be null when only the hit matters.
  if (pDst) *pDst = mtrx.D(d);
  return 1;
}

int TrelkSvySysData::GetPartInPart(ULONG ulPart, CDWordArray& out) {
  CVSvyObjMap* pm = GetPMap();
  // The answer comes from the list the map keeps for the part, not from reading records, so it is
  // only as current as that map. Without a map the list is left as it was.
  return pm ? pm->CopyNo2(ulPart, out) : 0;
}

int TrelkSvySysData::GetPartInZahyou(ULONG ulAddr, CDWordArray& out) {
  CVSvyObjMap* zm = GetZMap();
  return zm ? zm->CopyNo2(ulAddr, out) : 0;
}

void TrelkSvySysData::Snap(DemSnapData& snap, const SVYPZJKN* pJkn) {
  TSvyPartzuDB* db = GetPartzuDB();
  if (!db) return;
  POLY poly;
  // The screen rectangle is carried into store coordinates by its corners, then boxed again, so a
  // rotated view loses none of the area.
  DemSRectToRectx(snap.GetScreenRect()).GetPlygn(poly);
  (~snap.GetMtrx()).XY(poly);
  RECTX search = BoundOf(poly);
  // The snap data holds only a pointer, and the rectangle set next is a local of this method. The
  // former pointer must be put back before returning, or it would dangle.
  RECTX* before = snap.GetWorldRect();
  snap.SetWorldRect(&search);
  // The stored extent is what the loop tests, so parts with texts need not be added as they are in
  // SearchPart.
  for (DWORD p : PartsNear(db, GetPMap(), search, FALSE)) {
    int sel = 0;
    if (!db->IsDrawPart(p, Mut(pJkn), &sel)) continue;
    const RECTX* ext = db->GetPartArea(p);
    if (ext && Overlap(*ext, search)) db->SnapPart(p, snap, Mut(pJkn));
  }
  // a point outside the search rectangle offers nothing to the snap
  if (CVSvyObjMap* zm = GetZMap())
    for (DWORD a : PointsNear(db, zm, search)) {
      int sel = 0;
      if (zm->CanDraw(a) && db->IsDrawZa(a, Mut(pJkn), &sel)) db->SnapZa(a, snap, Mut(pJkn));
    }
  snap.SetWorldRect(before);
}

void TrelkSvySysData::SnapPart(ULONG ulPart, DemSnapData& snap, const SVYPZJKN* pJkn) {
  if (TSvyPartzuDB* db = GetPartzuDB()) db->SnapPart(ulPart, snap, Mut(pJkn));
}

namespace {

// For parts of this program a vertex list stands for one line, from its first vertex to its last.
constexpr WORD PRG_CHORD = 257;

// a segment that meets the search circle: roughly by the boxes first, then exactly
bool MeetsCircle(const LN& ln, const CRCL& c) {
  RECTX box = c.GetRect();
  // The small margin keeps a segment that just touches the circle from being lost to rounding in
  // the rough test; the exact test still decides.
  box.Enlarge(1e-9);
  return box.IsCrsRough(ln) && IsCrs(ln, c);
}

// the first segment of a vertex list that meets the circle
bool FirstSegment(const POLY& p, const CRCL& c, LN& out) {
  for (int i = 0; i + 1 < (int)p.GetNum(); i++) {
    const LN ln(p[i], p[i + 1]);
    if (MeetsCircle(ln, c)) {
      out = ln;
      return true;
    }
  }
  return false;
}

// the candidate line an object yields near the circle
bool CandidateOf(const TPartzuObject* o, WORD prg, const CRCL& c, LN& out) {
  // The type tag tells which class the object is, so each static_cast is valid only under its own
  // case. Types not listed yield no line.
  switch (o->Type()) {
    case TPartzuObject::OBJ_LN: {
      const LN& ln = static_cast<const TPartzuObjectLN*>(o)->m_ln;
      if (!MeetsCircle(ln, c)) return false;
      out = ln;
      return true;
    }
    case TPartzuObject::OBJ_PLYLN:
    case TPartzuObject::OBJ_PLYGN: {
      const POLY& p = static_cast<const TPartzuObjectPOLY*>(o)->m_poly;
      if (p.GetNum() < 2) return false;
      if (prg == PRG_CHORD) {
        // With vertices A, B, C, D the candidate is A to D, and it is this chord that must meet
        // the circle. Passing near A to B alone is not enough.
        const LN chord(p[0], p[(int)p.GetNum() - 1]);
        if (!MeetsCircle(chord, c)) return false;
        out = chord;
        return true;
      }
      return FirstSegment(p, c, out);
    }
    case TPartzuObject::OBJ_KA: {
      const POLY& p = static_cast<const TPartzuObjectKA*>(o)->m_poly.m_poly;
      return p.GetNum() >= 2 && FirstSegment(p, c, out);
    }
    case TPartzuObject::OBJ_CLO: {
      const Clothoid& cl = static_cast<const TPartzuObjectClo*>(o)->m_clo;
      // The curve itself must meet the circle, but the line handed back joins its two ends and may
      // run outside the circle.
      if (CLTH_CRSCAL(cl, c) < 1) return false;
      out = LN(cl.Sp(), cl.Ep());
      return true;
    }
    case TPartzuObject::OBJ_ARC: {
      const ARC& a = static_cast<const TPartzuObjectARC*>(o)->m_arc;
      const int n = GetCrs(c, a);
      // As with the clothoid, the arc is what is tested and its chord is what is returned.
      if (n < 1 || n > 65534) return false;
      PT p1, p2;
      a.Get2Pt(p1, p2);
      out = LN(p1, p2);
      return true;
    }
    default: return false;
  }
}

}  // namespace

int TrelkSvySysData::SearchPartzuKsn(double r, const PT& pt, const MTRX& mtrx, CArray<CSvyPartzuKsn>& out,
                                     const SVYPZJKN* pJkn) {
  out.RemoveAll();
  TSvyPartzuDB* db = GetPartzuDB();
  if (!db) return 0;
  InStore s(r, pt, mtrx);
  const CRCL circle(s.pt, s.r);
  std::vector<CSvyPartzuKsn> found;
  for (DWORD p : PartsNear(db, GetPMap(), s.rect, FALSE)) {
    int sel = 0;
    if (!db->IsDrawPartDetails(p, Mut(pJkn), &sel)) continue;
    const RECTX* ext = db->GetPartArea(p);
    const TPartzuObjectSet* set = db->GetPartzuObjectSet(p);
    if (!ext || !ext->Test(s.rect) || !set) continue;
    const WORD prg = ToPrgNo(p);
    // An object whose line misses the circle, or has an end without a point, only passes the turn
    // to the next object of the part.
    for (int i = 0; i < set->GetNum(); i++) {
      LN ln;
      if (!CandidateOf(set->Get(i), prg, circle, ln)) continue;
      // the end nearer to the search point first (equal distances keep the stored order)
      PT a = ln.sp, b = ln.ep;
      if (b.Dist(s.pt) < a.Dist(s.pt)) std::swap(a, b);
      // SearchZa expects the caller's space, so the end goes back through the matrix. The
      // tolerance 0.1 is in that space too: with a matrix that doubles lengths it is 0.05 in the
      // store.
      const ULONG na = SearchZa(0.1, mtrx.XY(a), mtrx, pJkn);
      const ULONG nb = na == 0xFFFFFFFF ? 0xFFFFFFFF : SearchZa(0.1, mtrx.XY(b), mtrx, pJkn);
      if (na == 0xFFFFFFFF || nb == 0xFFFFFFFF) continue;
      found.push_back({na, nb});
      // One connection for each part is enough; the first object that gives two points ends the
      // search in it.
      break;
    }
  }
  // a pair met before, in either order, is not listed again
  for (size_t i = 0; i < found.size(); i++) {
    bool seen = false;
    // Neighbouring parts often share a line. With found pairs (3,8), (8,3), (3,9) the second
    // equals the first turned round, so (3,8) and (3,9) are listed, and the earliest part's
    // direction is kept.
    for (size_t k = 0; k < i && !seen; k++)
      seen = (found[k].dwNear == found[i].dwNear && found[k].dwFar == found[i].dwFar) ||
             (found[k].dwNear == found[i].dwFar && found[k].dwFar == found[i].dwNear);
    if (!seen) out.Add(found[i]);
  }
  return (int)out.GetSize();
}
