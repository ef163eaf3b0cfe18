// The side filter of a parcel's triangle lines: a side that two triangles share is drawn
// once (by the later triangle), and with the boundary check a side that lies on a straight
// boundary side of the parcel is not drawn at all (the outline draws it). Sides and
// boundary sides are found through sorted indexes, so the filter grows with the triangles,
// not with their square.
#pragma once
#include <cstdint>
#include <vector>

#include "win32/WinTypes.h"

class SvyKkData;

class SanLnChk {
 public:
  SanLnChk(const SvyKkData& rec, int bChk);
  virtual ~SanLnChk() = default;

  // side 3t (first to second vertex), 3t + 1 (second to third), 3t + 2 (third to first)
  // of triangle t, from point a to point b: 1 when it is drawn
  int IsDrawSide(int nSide, DWORD a, DWORD b) const;
  int GetSwCount() const { return (int)m_sw.size(); }
  int GetPairCount() const { return (int)m_pairs.size(); }

 private:
  // a pair of different points, the smaller first; a single point has a key no pair has
  static uint64_t Pair(DWORD a, DWORD b) { return a < b ? ((uint64_t)a << 32) | b : ((uint64_t)b << 32) | a; }
  static uint64_t PointKey(DWORD a) { return ((uint64_t)a << 32) | a; }
  std::vector<int32_t> m_sw;
  std::vector<uint64_t> m_pairs;  // the straight boundary sides, ascending
  int m_bChk;
};
