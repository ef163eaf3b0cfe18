/*
 * Finds the best point to snap to near the cursor. DEMPAGE::SnapPt walks the divisions of a page,
 * sets each one's matrix and offers the figures of its elements. Each search method first passes
 * the figure's box through Enter, then derives candidate points in the figure's units and gives
 * them to Offer, which compares them in device pixels and keeps the best. GetResault belongs at
 * the end, since it turns to the grid only when no figure gave a point.
 */
#include "dem/DemSnapData.h"

#include <cmath>

#include "dem/DEM.h"
#include "dem/DEMDIVISION.h"
#include "dem/DEMELM.h"
#include "dem/DEMPAGE.h"
#include "dem/DemFunc.h"
#include "dem/DemStore.h"
#include "geometry/GeoFunc.h"

namespace {
// z is left out, since the points built here carry PT_NONE there.
bool Finite(const PT& p) { return std::isfinite(p.x) && std::isfinite(p.y); }
}  // namespace

DemSnapData::DemSnapData(DEM* dem, DEMOBJ* obj, WORD pageOrder, const MTRX& view, WORD mode, const POINT& point,
                         const DEM_GRIDDATA* grid, int limit)
    : DemObjFuncData(DEMFUNC_SNAP, dem),
      m_pObj(obj),
      m_wPageOrder(pageOrder),
      m_view(view),
      m_mtrx(view),
      m_wMode(mode),
      m_point(point),
      m_nLimit(limit) {
  if (grid) {
    m_grid = *grid;
    m_bGrid = TRUE;
  }
  // A cursor at (100, 50) gives x 92 to 108 and y 42 to 58. This must be set before Update, which
  // maps the rectangle back to the figures' units.
  m_screen = RECT{point.x - DEMSNAP_APERTURE, point.y - DEMSNAP_APERTURE, point.x + DEMSNAP_APERTURE,
                  point.y + DEMSNAP_APERTURE};
  Update();
}

void DemSnapData::SetScreenRect(const RECT& r) {
  // Offer compares against left, right, top and bottom in that order, so swapped corners are put
  // right first.
  m_screen =
      RECT{std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right), std::max(r.top, r.bottom)};
  Update();
}

void DemSnapData::SetElmMtrx(const MTRX& m, BOOL set) {
  m_elm = m;
  // The product takes a figure's point to the page and on to the device in one step.
  m_mtrx = m_elm * m_view;
  m_bElmSet = set ? TRUE : FALSE;
  Update();
}

// Refreshes the two values derived from the matrix and the screen rectangle; it has to run after a
// change to either, or figures would be tested against the old place.
void DemSnapData::Update() {
  m_calcWorld = CalcWorldRect();
  const MTRX inv = ~m_mtrx;
  m_cursor = inv.XY(PT(m_point.x, m_point.y, PT_NONE));
}

RECTX DemSnapData::CalcWorldRect() const {
  // A matrix without an inverse cannot map the screen back.
  if (!m_mtrx.IsRegular()) return RECTX::Empty();
  RECTX r = DemSRectToRectx(m_screen);
  POLY p;
  r.GetPlygn(p);
  // All four corners are mapped and boxed again, because the matrix may turn them: a square of
  // side 16 turned by 45 degrees gets a box about 22.6 wide. Offer's test in device pixels cuts
  // off the excess.
  p.Transform(~m_mtrx);
  RECTX w = p.GetRectPlyln();
  w.Sort();
  return w;
}

bool DemSnapData::Enter(const RECTX& box) {
  const RECTX& w = m_pWorld ? *m_pWorld : m_calcWorld;
  if (box.IsEmpty() || !box.Test(w)) return false;
  // Figures whose box misses the rectangle were turned away above and do not use up the limit.
  if (m_nExamined >= m_nLimit) return false;
  m_nExamined++;
  return true;
}

bool DemSnapData::Offer(const PT& p, WORD mode, BYTE fig, int index) {
  if (!(m_wMode & mode) || !Finite(p)) return false;
  const PT d = m_mtrx.XY(p);
  if (!Finite(d)) return false;
  if (d.x < m_screen.left || d.x > m_screen.right || d.y < m_screen.top || d.y > m_screen.bottom) return false;
  const double dist = std::hypot(d.x - m_point.x, d.y - m_point.y);
  const int tier = mode == DEMSNAP_ON ? 1 : 0;
  // Tier comes before distance: an end 6 pixels away replaces a point on a figure 1 pixel away,
  // but a second end at 6 pixels does not replace the first.
  if (m_res.bFound && (tier > m_tier || (tier == m_tier && !(dist < m_res.dDist)))) return false;
  m_res.bFound = TRUE;
  m_res.pt = m_elm.XY(p);
  m_res.ptElm = p;
  m_res.wMode = mode;
  m_res.bFigure = fig;
  m_res.ulObjNo = m_curObj;
  m_res.ulDivNo = m_curDiv;
  m_res.nIndex = index;
  m_res.dDist = dist;
  m_tier = tier;
  return true;
}

int DemSnapData::SrchPt(const PT& p) {
  if (!Enter(RECTX(p, p))) return 0;
  return Offer(p, DEMSNAP_POINT, DEMSNAP_FIG_PT, -1) ? 1 : 0;
}

int DemSnapData::SrchLine(const LN& ln) {
  if (!Finite(ln.sp) || !Finite(ln.ep) || !Enter(ln.GetRect())) return 0;
  // The offers are joined with |= so that each one runs; a short-circuit would drop later, nearer
  // candidates.
  bool got = Offer(ln.sp, DEMSNAP_END, DEMSNAP_FIG_LN, -1);
  got |= Offer(ln.ep, DEMSNAP_END, DEMSNAP_FIG_LN, -1);
  got |= Offer(ln.MidPt(), DEMSNAP_MID, DEMSNAP_FIG_LN, -1);
  if (m_wMode & DEMSNAP_ON) {
    PT n;
    ln.Dst(m_cursor, &n);
    got |= Offer(n, DEMSNAP_ON, DEMSNAP_FIG_LN, -1);
  }
  return got ? 1 : 0;
}

namespace {
// the point of an arc nearest to q, when q's direction from the centre lies in the sweep
bool ArcFoot(const ARC3& a, const PT& q, PT& out) {
  const double d = a.Cp().Dist(q);
  // At the centre the cursor has no direction, so there is no foot.
  if (!(d > 0)) return false;
  const double ang = std::atan2(q.y - a.Cp().y, q.x - a.Cp().x);
  if (!a.InSweep(ang)) return false;
  out = PT(a.Cp().x + a.R() * std::cos(ang), a.Cp().y + a.R() * std::sin(ang), PT_NONE);
  return true;
}
// Half the sweep is added to the start angle instead of averaging the end angles: from 350 degrees
// with a sweep of 40 the middle is at 370, that is 10, while the average of 350 and 30 would be
// 190, on the far side.
PT ArcMid(const ARC3& a) {
  const double th = a.th1() + a.Sweep() * 0.5;
  return PT(a.Cp().x + a.R() * std::cos(th), a.Cp().y + a.R() * std::sin(th), PT_NONE);
}
}  // namespace

int DemSnapData::SrchArc(const ARC3& arc) {
  if (!arc.IsOK() || !Enter(arc.GetRect())) return 0;
  bool got = Offer(arc.P1(), DEMSNAP_END, DEMSNAP_FIG_ARC, -1);
  got |= Offer(arc.P3(), DEMSNAP_END, DEMSNAP_FIG_ARC, -1);
  got |= Offer(ArcMid(arc), DEMSNAP_MID, DEMSNAP_FIG_ARC, -1);
  got |= Offer(arc.Cp(), DEMSNAP_CENTER, DEMSNAP_FIG_ARC, -1);
  if (m_wMode & DEMSNAP_ON) {
    PT n;
    // Outside the sweep the nearest point of the arc is the nearer of its two ends.
    if (!ArcFoot(arc, m_cursor, n)) n = m_cursor.Dist(arc.P1()) <= m_cursor.Dist(arc.P3()) ? arc.P1() : arc.P3();
    got |= Offer(n, DEMSNAP_ON, DEMSNAP_FIG_ARC, -1);
  }
  return got ? 1 : 0;
}

int DemSnapData::SrchCrcl(const CRCL& c) {
  if (!c.IsOK()) return 0;
  // the centre is a point of the circle's snap even when the outline lies far off
  RECTX box = c.GetRect();
  if (!Enter(box)) return 0;
  bool got = Offer(c.cp, DEMSNAP_CENTER, DEMSNAP_FIG_CRCL, -1);
  if (m_wMode & DEMSNAP_ON) {
    const double d = c.cp.Dist(m_cursor);
    // The cursor is moved along its radius onto the outline: centre (0, 0), radius 5 and cursor
    // (6, 8) give d = 10 and the point (3, 4). At the centre itself the whole outline is equally
    // near, so the point at angle 0 is taken and no division by zero occurs.
    const PT n = d > 0 ? PT(c.cp.x + (m_cursor.x - c.cp.x) * c.r / d, c.cp.y + (m_cursor.y - c.cp.y) * c.r / d, PT_NONE)
                       : PT(c.cp.x + c.r, c.cp.y, PT_NONE);
    got |= Offer(n, DEMSNAP_ON, DEMSNAP_FIG_CRCL, -1);
  }
  return got ? 1 : 0;
}

int DemSnapData::SrchClothoid(const Clothoid& c) {
  if (!c.IsOK() || !Enter(c.GetRect())) return 0;
  bool got = Offer(c.Sp(), DEMSNAP_END, DEMSNAP_FIG_CLOTHOID, -1);
  got |= Offer(c.Ep(), DEMSNAP_END, DEMSNAP_FIG_CLOTHOID, -1);
  got |= Offer(c.PtAt(c.Length() * 0.5), DEMSNAP_MID, DEMSNAP_FIG_CLOTHOID, -1);
  if (m_wMode & DEMSNAP_ON) {
    PT n;
    c.Dst(m_cursor, &n);
    got |= Offer(n, DEMSNAP_ON, DEMSNAP_FIG_CLOTHOID, -1);
  }
  return got ? 1 : 0;
}

// The index recorded is a vertex number for ends but a side number for middles and points on the
// figure, so read nIndex together with wMode.
int DemSnapData::SrchPoly(const POLY& poly, int closed) {
  const int n = poly.GetNum();
  if (n == 0 || !Enter(poly.GetRectPlyln())) return 0;
  bool got = false;
  // the vertices, without the arc markers and the points the arcs pass through
  for (int i = 0; i < n; i++) {
    if (POLY::IsArcMark(poly[i])) {
      // Skips the marker, and the loop's own step skips the point after it: with a marker at 1,
      // vertices 0 and 3 are offered and 1 and 2 are not.
      i++;
      continue;
    }
    got |= Offer(poly[i], DEMSNAP_END, DEMSNAP_FIG_POLY, i);
  }
  if (!(m_wMode & (DEMSNAP_MID | DEMSNAP_ON))) return got ? 1 : 0;
  std::vector<POLY_EDGE> edges;
  poly.GetEdges(edges, closed);
  for (size_t k = 0; k < edges.size(); k++) {
    const POLY_EDGE& e = edges[k];
    ARC3 a;
    if (e.arc) a.Pt(e.a, e.m, e.b);
    // An arc side whose three points make no valid arc falls through and is treated as the
    // straight side from a to b.
    if (e.arc && a.IsOK()) {
      got |= Offer(ArcMid(a), DEMSNAP_MID, DEMSNAP_FIG_POLY, (int)k);
      if (m_wMode & DEMSNAP_ON) {
        PT f;
        if (!ArcFoot(a, m_cursor, f)) f = m_cursor.Dist(e.a) <= m_cursor.Dist(e.b) ? e.a : e.b;
        got |= Offer(f, DEMSNAP_ON, DEMSNAP_FIG_POLY, (int)k);
      }
      continue;
    }
    const LN ln(e.a, e.b);
    got |= Offer(ln.MidPt(), DEMSNAP_MID, DEMSNAP_FIG_POLY, (int)k);
    if (m_wMode & DEMSNAP_ON) {
      PT f;
      ln.Dst(m_cursor, &f);
      got |= Offer(f, DEMSNAP_ON, DEMSNAP_FIG_POLY, (int)k);
    }
  }
  return got ? 1 : 0;
}

int DemSnapData::GetResault(PT& pt) {
  if (!m_res.bFound && (m_wMode & DEMSNAP_GRID) && m_bGrid && m_grid.bSnap && m_grid.dPitchX > 0 &&
      m_grid.dPitchY > 0 && m_view.IsRegular()) {
    // the grid lies on the page: the cursor in the page's units
    const PT c = (~m_view).XY(PT(m_point.x, m_point.y, PT_NONE));
    // Rounds to the nearest whole number of pitches from the origin: with origin 0 and pitch 10,
    // 27 becomes round(2.7) * 10 = 30. The pitches were checked to be above zero, as they are
    // divisors.
    const PT g(m_grid.dOrgX + std::round((c.x - m_grid.dOrgX) / m_grid.dPitchX) * m_grid.dPitchX,
               m_grid.dOrgY + std::round((c.y - m_grid.dOrgY) / m_grid.dPitchY) * m_grid.dPitchY, PT_NONE);
    const PT d = m_view.XY(g);
    if (Finite(d) && d.x >= m_screen.left && d.x <= m_screen.right && d.y >= m_screen.top && d.y <= m_screen.bottom) {
      // m_tier is left as it is, so after a grid result a figure offered later still wins.
      m_res.bFound = TRUE;
      m_res.pt = g;
      m_res.ptElm = g;
      m_res.wMode = DEMSNAP_GRID;
      m_res.bFigure = DEMSNAP_FIG_GRID;
      m_res.ulObjNo = m_res.ulDivNo = DEM_NONE;
      m_res.nIndex = -1;
      m_res.dDist = std::hypot(d.x - m_point.x, d.y - m_point.y);
    }
  }
  if (!m_res.bFound) return 0;
  pt = m_res.pt;
  return 1;
}

// ---------------------------------------------------------------------------------------------

namespace {

void SnapElements(DEM* dem, DemSnapData& sd, const DemRecHead* parent, ULONG divNo, DEMELM* checkElm, bool check,
                  int depth) {
  // Bounds the recursion: members of groups nested deeper than this are passed over.
  if (depth > 64) return;
  const DemStore& st = dem->Store();
  for (ULONG n = parent->first; n != DEM_NONE;) {
    const DemRecHead* h = st.Get(n);
    if (!h) break;
    // Moves on before the tests below, so that each continue goes to the next sibling.
    n = h->next;
    if (h->kind != DEMOBJ_ELEMENT || !h->IsLive()) continue;
    const DemElmRec& r = static_cast<const DemElmNode*>(h)->b;
    // A group that fails this test takes its members with it, as the recursion is never reached.
    if (!(r.wSw & DELM_SW_CRT) || (r.wSw & DELM_SW_HIDE)) continue;
    // One DEMELM serves all levels and holds another element after a group returns, so the code
    // below relies on h and r instead.
    if (check && (!checkElm->Open(h->no) || !sd.CheckObj(DEMFUNC_SNAP, checkElm))) continue;
    // Must come before the search, since Offer copies these numbers into the result.
    sd.SetCurObj(h->no, divNo);
    switch (r.bKind) {
      case DELM_KIND_GROUP: SnapElements(dem, sd, h, divNo, checkElm, check, depth + 1); break;
      case DELM_KIND_PT:
      case DELM_KIND_SYM: sd.SrchPt(r.pt[0]); break;
      case DELM_KIND_LN: sd.SrchLine(LN(r.pt[0], r.pt[1])); break;
      case DELM_KIND_ARC: sd.SrchArc(ARC3(r.pt[0], r.pt[1], r.pt[2])); break;
      case DELM_KIND_CRL: sd.SrchCrcl(CRCL(r.pt[0], r.V(0))); break;
      case DELM_KIND_PLN:
        if (r.var) sd.SrchPoly(r.var->poly, (r.wSw & DELM_SW_CLOSED) ? 1 : 0);
        break;
      case DELM_KIND_MPLN:
        if (r.var)
          for (const POLY& p : r.var->polys) sd.SrchPoly(p, (r.wSw & DELM_SW_CLOSED) ? 1 : 0);
        break;
      case DELM_KIND_STR:
        if (r.var) sd.SrchPt(r.var->str.pt);
        break;
      case DELM_KIND_CLOTHOID:
        if (r.var) sd.SrchClothoid(r.var->clothoid);
        break;
      default: break;
    }
  }
}

}  // namespace

int DEMPAGE::SnapPt(DemSnapData& sd) {
  if (!m_dem || sd.GetDem() != m_dem) return 0;
  const DemRecHead* self = Node();
  if (!self) return 0;
  const DemStore& st = m_dem->Store();
  // the page searches in each division's own units: the caller's matrix and rectangle wait
  const MTRX keepElm = sd.GetElmMtrx();
  const BOOL keepSet = sd.IsElmMtrxSet();
  RECTX* keepWorld = sd.GetWorldRect();
  // With no rectangle from the caller, Enter uses the one that SetElmMtrx works out anew for each
  // division.
  sd.SetWorldRect(nullptr);
  const bool check = sd.GetElmCheckFunc() || DemGetObjFuncSystemCheck();
  DEMDIVISION div(m_dem);
  DEMELM elm(m_dem);
  for (ULONG n = self->first; n != DEM_NONE;) {
    const DemRecHead* h = st.Get(n);
    if (!h) break;
    n = h->next;
    if (h->kind != DEMOBJ_DIVISION || !h->IsLive()) continue;
    if (static_cast<const DemDivNode*>(h)->b.wSw & DEMDIV_HIDE) continue;
    if (!div.Open(h->no)) continue;
    if (!sd.CheckObj(DEMFUNC_SNAP, &div)) continue;
    sd.SetElmMtrx(div.GetUPMtrx(1));
    SnapElements(m_dem, sd, h, h->no, &elm, check, 0);
  }
  sd.SetCurObj(DEM_NONE);
  // Setting the matrix back also recomputes the cursor and rectangle for the caller's units; the
  // result found stays.
  sd.SetElmMtrx(keepElm, keepSet);
  sd.SetWorldRect(keepWorld);
  // Also 1 when an earlier search with the same data found a point, so several pages can share one
  // search.
  return sd.IsFound() ? 1 : 0;
}
