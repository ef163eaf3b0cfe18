// A point list of the geometry library: a 16-bit capacity, a 16-bit count and the vertices.
//
// An arc stands in the list as a marker vertex (x = -1e100) followed by a point through which
// the arc passes: A, M, B, C is the arc from A through B to C. A marker at n - 2 has no end
// vertex of its own; its arc runs from vertex n - 3 through vertex n - 1 back to the first
// vertex. The other coordinates of a marker are not read.
#pragma once

#include <memory>
#include <vector>

#include "geometry/PT.h"
#include "geometry/RECTX.h"
#include "win32/WinTypes.h"

struct MTRX;

// x of the arc marker vertex (the double with the bits 0xD4B249AD2594C37D)
inline constexpr double POLY_ARC_MARK = -1e100;

// one side of a polygon: a straight piece from a to b, or the arc from a through m to b
struct POLY_EDGE {
  PT a;
  PT b;
  PT m;
  bool arc = false;
};

class POLY {
 public:
  explicit POLY(unsigned short max = 0);
  POLY(const POLY& o);
  POLY(POLY&& o) noexcept;
  POLY& operator=(const POLY& o);
  POLY& operator=(POLY&& o) noexcept;
  ~POLY();

  // empties the list and gives it room for max vertices
  void Alloc(unsigned short max);
  void RemoveAll() { m_num = 0; }

  unsigned short GetMax() const { return m_max; }
  unsigned short GetNum() const { return m_num; }
  const PT& operator[](int i) const { return m_pt[i]; }
  PT& operator[](int i) { return m_pt[i]; }
  const PT* GetPt() const { return m_pt.get(); }

  // appends a vertex; FALSE (nothing appended) when the list is full
  BOOL Add(const PT& p);
  // appends the arc marker and the through point; only after an ordinary vertex and with room
  // for both, else FALSE and nothing appended
  BOOL AddArc(const PT& through);

  static PT ArcMark() { return PT(POLY_ARC_MARK, 0.0, 0.0); }
  static bool IsArcMark(const PT& p) { return p.x == POLY_ARC_MARK; }
  BOOL IsWithArc() const;

  // the sides in order, straight pieces and arcs; closed adds the side back to the first vertex.
  // Markers out of place (first or last vertex, two in a row) are passed over.
  void GetEdges(std::vector<POLY_EDGE>& edges, BOOL closed) const;

  // the rectangle that the figure covers, arcs by their full bulge; Empty() for no vertex
  RECTX GetRectPlyln() const;
  RECTX GetRectPlygn() const;

  // every vertex mapped (markers stay markers; through points are mapped like vertices)
  void Transform(const MTRX& m);

  friend bool operator==(const POLY& a, const POLY& b);
  friend bool operator!=(const POLY& a, const POLY& b) { return !(a == b); }

 private:
  unsigned short m_max = 0;
  unsigned short m_num = 0;
  std::unique_ptr<PT[]> m_pt;
};
