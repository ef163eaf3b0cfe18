// The area texts of a parcel: its area from the coordinates of its boundary points (the
// polygon, and with the segments of its arc sides), and from its triangles, rounded and
// written as the sheets write areas (suite/SvyMarRtn.h, geometry DtoA).
//
// Made on a parcel record and the binder's coordinate-point database; the record and the
// database must outlive the object. Every check returns 0 when the computation can be made:
//   CheckKY   1: fewer than three boundary points, 2: a boundary point without a position
//   Check3T   1: no triangles, 2: a triangle vertex without a position
// The text operations return 1 and the text, or 0 and an empty text.
#pragma once
#include <vector>

#include "geometry/PT.h"
#include "mfc/CString.h"

class CSvyZaDB;
class SvyKkData;

class TMen_Nt {
 public:
  TMen_Nt(const SvyKkData* pRec, int nFlag, const CSvyZaDB* pZaDB);
  TMen_Nt(const TMen_Nt&) = delete;
  TMen_Nt& operator=(const TMen_Nt&) = delete;
  virtual ~TMen_Nt() = default;
  int GetFlag() const { return m_nFlag; }

  int CheckKY();
  // nonzero when a boundary side is an arc
  int CheckArcFlag();
  // computes the segments of the arc sides; nonzero when every arc side makes an arc
  int Arc_Setup();
  int Check3T();

  // the polygon's area (arc sides taken as chords)
  int ZM_Men_NtStr(CString& str, int nDecimal, int nRule);
  // the polygon's area with the arc segments (after Arc_Setup)
  int TOTAL_Men_NtStr(CString& str, int nDecimal, int nRule);
  // the sum of the triangles' areas
  int S3T_Men_NtStr(CString& str, int nDecimal, int nRule);

  // the values before rounding (0 when they cannot be computed)
  double PolygonArea();
  double TotalArea() const { return m_bArcReady ? m_dTotal : 0.0; }
  double TriangleArea();

 private:
  bool Pos(unsigned long addr, PT& pt) const;
  static int Text(double area, CString& str, int nDecimal, int nRule);

  const SvyKkData* m_pRec;
  const CSvyZaDB* m_pZaDB;
  int m_nFlag;
  bool m_bArcReady = false;
  double m_dTotal = 0.0;
};
