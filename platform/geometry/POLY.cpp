/*
 * Stores a figure as one flat vertex array in which an arc is a marker followed by a through
 * point, and turns that array into explicit sides when geometry is needed. A list is given its
 * capacity by the constructor or Alloc and then filled by Add and AddArc, which refuse rather than
 * grow. GetEdges decodes the markers, and the extent is built on its sides. Code that reads
 * coordinates tests IsArcMark first, because a marker's -1e100 would otherwise count as a
 * position.
 */
#include "geometry/POLY.h"

#include <algorithm>

#include "geometry/ARC3.h"
#include "geometry/LN.h"
#include "geometry/MTRX.h"

POLY::POLY(unsigned short max) { Alloc(max); }

// Takes over the capacity as well as the vertices, so the copy has the same room left for Add.
POLY::POLY(const POLY& o) : m_max(o.m_max), m_num(o.m_num) {
  if (m_max) m_pt.reset(new PT[m_max]);
  for (int i = 0; i < m_num; ++i) m_pt[i] = o.m_pt[i];
}

POLY::POLY(POLY&& o) noexcept : m_max(o.m_max), m_num(o.m_num), m_pt(std::move(o.m_pt)) {
  // The source becomes a list of capacity 0, so a later Add on it returns FALSE instead of writing
  // through the moved pointer.
  o.m_max = 0;
  o.m_num = 0;
}

POLY& POLY::operator=(const POLY& o) {
  if (this != &o) {
    // The copy is made before anything here changes, so a failed allocation leaves this list as it
    // was.
    POLY t(o);
    *this = std::move(t);
  }
  return *this;
}

POLY& POLY::operator=(POLY&& o) noexcept {
  if (this != &o) {
    m_max = o.m_max;
    m_num = o.m_num;
    m_pt = std::move(o.m_pt);
    o.m_max = 0;
    o.m_num = 0;
  }
  return *this;
}

POLY::~POLY() = default;

void POLY::Alloc(unsigned short max) {
  m_pt.reset(max ? new PT[max] : nullptr);
  m_max = max;
  m_num = 0;
}

BOOL POLY::Add(const PT& p) {
  if (m_num >= m_max) return FALSE;
  m_pt[m_num++] = p;
  return TRUE;
}

BOOL POLY::AddArc(const PT& through) {
  if (m_num == 0 || IsArcMark(m_pt[m_num - 1]) || m_max - m_num < 2) return FALSE;
  // After A, marker, B the last vertex is a through point, so a second arc is refused until Add
  // has supplied the end vertex.
  if (m_num >= 2 && IsArcMark(m_pt[m_num - 2])) return FALSE;  // an arc needs its end vertex first
  m_pt[m_num++] = ArcMark();
  m_pt[m_num++] = through;
  return TRUE;
}

BOOL POLY::IsWithArc() const {
  for (int i = 0; i < m_num; ++i)
    if (IsArcMark(m_pt[i])) return TRUE;
  return FALSE;
}

void POLY::GetEdges(std::vector<POLY_EDGE>& edges, BOOL closed) const {
  edges.clear();
  const int n = m_num;
  int i = 0;
  while (i < n && IsArcMark(m_pt[i])) ++i;  // a leading marker has no start vertex
  if (i >= n) return;
  const int first = i;
  bool closedByArc = false;
  while (i < n) {
    const PT& a = m_pt[i];
    int j = i + 1;
    if (j >= n) break;
    if (IsArcMark(m_pt[j])) {
      if (j + 1 >= n) break;  // marker at the end: no through point
      const PT& through = m_pt[j + 1];
      if (IsArcMark(through)) {
        i = j + 1;
        continue;
      }
      if (j + 2 >= n) {  // marker at n - 2: the arc closes the figure
        // A, B, marker, C gives the side A-B and then the arc from B through C to A, even when
        // closed is FALSE.
        edges.push_back({a, m_pt[first], through, true});
        closedByArc = true;
        break;
      }
      const PT& c = m_pt[j + 2];
      if (IsArcMark(c)) {
        i = j + 2;
        continue;
      }
      edges.push_back({a, c, through, true});
      // The arc's end vertex is also the start of the next side.
      i = j + 2;
    } else {
      edges.push_back({a, m_pt[j], PT(), false});
      i = j;
    }
  }
  if (closed && !closedByArc && !edges.empty()) {
    const PT& last = edges.back().b;
    const PT& start = m_pt[first];
    // The new side is built as a temporary, copying last before push_back can reallocate the
    // vector that last refers into.
    if (last.x != start.x || last.y != start.y) edges.push_back({last, start, PT(), false});
  }
}

RECTX POLY::GetRectPlyln() const {
  RECTX r = RECTX::Empty();
  std::vector<POLY_EDGE> edges;
  GetEdges(edges, FALSE);
  for (int i = 0; i < m_num; ++i)
    if (!IsArcMark(m_pt[i])) r |= m_pt[i];
  for (const auto& e : edges)
    if (e.arc) {
      // Three points that form no valid arc add no bulge; their own positions are already in r.
      const ARC3 a(e.a, e.m, e.b);
      if (a.IsOK()) r |= a.GetRect();
    }
  return r;
}

// A straight closing side lies within the box of its two ends, so closing the figure cannot
// enlarge the extent.
RECTX POLY::GetRectPlygn() const { return GetRectPlyln(); }

void POLY::Transform(const MTRX& mx) {
  for (int i = 0; i < m_num; ++i)
    if (!IsArcMark(m_pt[i])) m_pt[i] = mx.XY(m_pt[i]);
}

// Capacity is left out of the comparison, as are a marker's y and z.
bool operator==(const POLY& a, const POLY& b) {
  if (a.m_num != b.m_num) return false;
  for (int i = 0; i < a.m_num; ++i) {
    const bool ma = POLY::IsArcMark(a.m_pt[i]), mb = POLY::IsArcMark(b.m_pt[i]);
    if (ma != mb) return false;
    if (!ma && a.m_pt[i] != b.m_pt[i]) return false;
  }
  return true;
}
