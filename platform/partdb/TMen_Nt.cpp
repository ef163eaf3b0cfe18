/*
 * Computes parcel areas from point codes, which Pos turns into coordinates through the point
 * database. The checks come first and the area methods rely on them, reading points afterwards
 * without testing again. PolygonArea gives a signed area, Arc_Setup corrects it by the arc
 * segments and keeps the result in m_dTotal, and Text drops the sign, rounds and formats.
 * TOTAL_Men_NtStr and TotalArea need a successful Arc_Setup before them.
 */
#include "partdb/TMen_Nt.h"

#include <cmath>

#include "geometry/ARC.h"
#include "geometry/GeoFunc.h"
#include "partdb/SvyKkData.h"
#include "suite/SvyMarRtn.h"
#include "zadb/CSvyZaDB.h"

TMen_Nt::TMen_Nt(const SvyKkData* pRec, int nFlag, const CSvyZaDB* pZaDB)
    : m_pRec(pRec), m_pZaDB(pZaDB), m_nFlag(nFlag) {}

// A missing database, an unknown point and a point without coordinates all give false, with pt
// left as it was.
bool TMen_Nt::Pos(unsigned long addr, PT& pt) const {
  SvyZaRec r;
  if (!m_pZaDB || !m_pZaDB->GetRec(addr, r) || !r.HasXY()) return false;
  pt = PT(r.X(), r.Y());
  return true;
}

int TMen_Nt::CheckKY() {
  if (!m_pRec || m_pRec->GetKkCnt() < 3) return 1;
  for (int i = 0; i < m_pRec->GetKkCnt(); ++i) {
    DWORD a = 0;
    PT p;
    if (!m_pRec->GetKk(i, a) || !Pos(a, p)) return 2;
  }
  return 0;
}

int TMen_Nt::CheckArcFlag() {
  if (!m_pRec) return 0;
  for (int i = 0; i < m_pRec->GetKkCnt(); ++i)
    if (m_pRec->FindKkArc(i) >= 0) return 1;
  return 0;
}

// Signed: positive for a counter-clockwise outline in x and y, negative for a clockwise one.
// Arc_Setup needs that sign.
double TMen_Nt::PolygonArea() {
  if (CheckKY() != 0) return 0.0;
  const int n = m_pRec->GetKkCnt();
  std::vector<PT> pts((size_t)n);
  for (int i = 0; i < n; ++i) {
    DWORD a = 0;
    m_pRec->GetKk(i, a);
    Pos(a, pts[(size_t)i]);
  }
  // about the first point, to keep the products of large survey coordinates small
  double s = 0.0;
  // Sums a fan of triangles from the first point. The square (0,0), (10,0), (10,10), (0,10) gives
  // 100 + 100 = 200, halved to 100.
  for (int i = 1; i + 1 < n; ++i) {
    PT u = pts[(size_t)i] - pts[0], v = pts[(size_t)i + 1] - pts[0];
    s += u.x * v.y - v.x * u.y;
  }
  return s * 0.5;
}

int TMen_Nt::Arc_Setup() {
  // Reset first, so that a failed run does not leave an earlier total in use.
  m_bArcReady = false;
  if (CheckKY() != 0) return 0;
  const int n = m_pRec->GetKkCnt();
  double total = PolygonArea();
  for (int i = 0; i < n; ++i) {
    int k = m_pRec->FindKkArc(i);
    if (k < 0) continue;
    // In an open outline the line from the last point back to the first is no boundary side, so
    // its arc is ignored.
    if (m_pRec->Get_Cls0Opn1() == 1 && i == n - 1) continue;
    CSvyKkArc arc;
    DWORD a = 0, b = 0;
    PT pa, pb;
    if (!m_pRec->GetKkArc(k, arc) || !m_pRec->GetKk(i, a) || !m_pRec->GetKk((i + 1) % n, b) || !Pos(a, pa) ||
        !Pos(b, pb) || !std::isfinite(arc.m_r))
      return 0;
    // A negative radius swaps the ends and is passed on as positive: -10 on side a to b becomes an
    // arc of radius 10 from b to a.
    ARC g = arc.m_r < 0 ? ARC(pb, pa, -arc.m_r, arc.m_dir == 0, true) : ARC(pa, pb, arc.m_r, arc.m_dir == 0, true);
    if (!g.IsOK()) return 0;
    const double r = g.R(), th = g.Sweep();
    // Sector less triangle: radius 10 and a half circle give 50 * (pi - 0), about 157.08.
    const double seg = r * r * 0.5 * (th - std::sin(th));
    // a bulge to the left of the side a -> b takes the segment out of a counter-clockwise
    // outline, one to the right adds it
    PT mid = g.GetCenterPt();
    double side = (pb.x - pa.x) * (mid.y - pa.y) - (pb.y - pa.y) * (mid.x - pa.x);
    // Holds for clockwise outlines too: their total is negative and their outside lies to the
    // left, so subtracting an outward bulge enlarges the absolute area.
    total += side > 0 ? -seg : seg;
  }
  m_dTotal = total;
  m_bArcReady = true;
  return 1;
}

int TMen_Nt::Check3T() {
  if (!m_pRec || m_pRec->GetT3Cnt() == 0) return 1;
  for (int i = 0; i < m_pRec->GetT3Cnt(); ++i) {
    DWORD a = 0, b = 0, c = 0;
    PT p;
    if (!m_pRec->GetT3(i, a, b, c) || !Pos(a, p) || !Pos(b, p) || !Pos(c, p)) return 2;
  }
  return 0;
}

double TMen_Nt::TriangleArea() {
  if (Check3T() != 0) return 0.0;
  double sum = 0.0;
  for (int i = 0; i < m_pRec->GetT3Cnt(); ++i) {
    DWORD a = 0, b = 0, c = 0;
    PT pa, pb, pc;
    m_pRec->GetT3(i, a, b, c);
    Pos(a, pa), Pos(b, pb), Pos(c, pc);
    PT u = pb - pa, v = pc - pa;
    // The absolute value is taken per triangle, so triangles listed in opposite senses add up
    // instead of cancelling.
    sum += std::fabs(u.x * v.y - v.x * u.y) * 0.5;
  }
  return sum;
}

int TMen_Nt::Text(double area, CString& str, int nDecimal, int nRule) {
  str.Empty();
  area = std::fabs(area);
  // Tested before rounding, so a tiny area still gets a text even if it rounds to zero.
  if (!std::isfinite(area) || area <= 0.0) return 0;
  if (nDecimal < 0) nDecimal = 0;
  if (nDecimal > 10) nDecimal = 10;
  str = DtoA(Svy_MarRtn(area, nDecimal, nRule), nDecimal);
  return 1;
}

int TMen_Nt::ZM_Men_NtStr(CString& str, int nDecimal, int nRule) {
  if (CheckKY() != 0) {
    str.Empty();
    return 0;
  }
  return Text(PolygonArea(), str, nDecimal, nRule);
}

int TMen_Nt::TOTAL_Men_NtStr(CString& str, int nDecimal, int nRule) {
  // Uses the total stored by Arc_Setup; changes to the record after that call do not show until it
  // runs again.
  if (!m_bArcReady) {
    str.Empty();
    return 0;
  }
  return Text(m_dTotal, str, nDecimal, nRule);
}

int TMen_Nt::S3T_Men_NtStr(CString& str, int nDecimal, int nRule) {
  if (Check3T() != 0) {
    str.Empty();
    return 0;
  }
  return Text(TriangleArea(), str, nDecimal, nRule);
}
