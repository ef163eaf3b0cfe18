#include "partdrawing/SanLnChk.h"

#include <algorithm>
#include <climits>

#include "partdb/SvyKkData.h"

SanLnChk::SanLnChk(const SvyKkData& rec, int bChk) : m_bChk(bChk) {
  const int t3 = rec.GetT3Cnt();
  m_sw.assign((size_t)t3 * 3, 1);
  struct Tri {
    DWORD v[3];
    bool ok;
  };
  std::vector<Tri> tris((size_t)t3);
  for (int t = 0; t < t3; ++t)
    tris[(size_t)t].ok = rec.GetT3(t, tris[(size_t)t].v[0], tris[(size_t)t].v[1], tris[(size_t)t].v[2]);
  // an index of the readable triangles' sides by their points (and of their points, for a
  // side whose two ends are one point), with the triangle's number, ascending: a side is left
  // to a later triangle when the last entry of its key belongs to one
  std::vector<std::pair<uint64_t, int>> index;
  index.reserve((size_t)t3 * 6);
  for (int t = 0; t < t3; ++t) {
    const Tri& tr = tris[(size_t)t];
    if (!tr.ok) continue;
    for (int k = 0; k < 3; ++k) {
      DWORD a = tr.v[k], b = tr.v[(k + 1) % 3];
      index.push_back({PointKey(a), t});
      if (a != b) index.push_back({Pair(a, b), t});
    }
  }
  std::sort(index.begin(), index.end());
  auto last = [&](uint64_t key) {
    auto it = std::upper_bound(index.begin(), index.end(), std::make_pair(key, INT_MAX));
    return it != index.begin() && (it - 1)->first == key ? (it - 1)->second : -1;
  };
  for (int t = 0; t < t3; ++t) {
    const Tri& tr = tris[(size_t)t];
    if (!tr.ok) continue;
    for (int k = 0; k < 3; ++k) {
      DWORD a = tr.v[k], b = tr.v[(k + 1) % 3];
      if (last(a == b ? PointKey(a) : Pair(a, b)) > t) m_sw[(size_t)t * 3 + k] = 0;
    }
  }
  const int n = rec.GetKkCnt();
  if (bChk && n > 1) {
    const int last = rec.Get_Cls0Opn1() == 1 ? n - 2 : n - 1;
    for (int s = 0; s <= last; ++s) {
      if (rec.FindKkArc(s) >= 0) continue;
      DWORD a = 0, b = 0;
      if (!rec.GetKk(s % n, a) || !rec.GetKk((s + 1) % n, b)) continue;
      m_pairs.push_back(Pair(a, b));
    }
    std::sort(m_pairs.begin(), m_pairs.end());
  }
}

int SanLnChk::IsDrawSide(int nSide, DWORD a, DWORD b) const {
  if (m_bChk && std::binary_search(m_pairs.begin(), m_pairs.end(), Pair(a, b))) return 0;
  if (nSide < 0 || nSide >= (int)m_sw.size()) return 0;
  return m_sw[(size_t)nSide];
}
