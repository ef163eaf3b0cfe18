#include "partdrawing/SanLnChk.h"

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
  // the last readable triangle that has a point among its vertices, and a pair of different points
  std::unordered_map<DWORD, int> lastWithPt;
  std::unordered_map<uint64_t, int> lastWithPair;
  for (int t = 0; t < t3; ++t) {
    const Tri& tr = tris[(size_t)t];
    if (!tr.ok) continue;
    for (int k = 0; k < 3; ++k) {
      lastWithPt[tr.v[k]] = t;
      DWORD a = tr.v[k], b = tr.v[(k + 1) % 3];
      if (a != b) lastWithPair[Pair(a, b)] = t;
    }
  }
  for (int t = 0; t < t3; ++t) {
    const Tri& tr = tris[(size_t)t];
    if (!tr.ok) continue;
    for (int k = 0; k < 3; ++k) {
      DWORD a = tr.v[k], b = tr.v[(k + 1) % 3];
      int last = -1;
      if (a == b) {
        last = lastWithPt[a];
      } else {
        auto it = lastWithPair.find(Pair(a, b));
        if (it != lastWithPair.end()) last = it->second;
      }
      if (last > t) m_sw[(size_t)t * 3 + k] = 0;
    }
  }
  const int n = rec.GetKkCnt();
  if (bChk && n > 1) {
    const int last = rec.Get_Cls0Opn1() == 1 ? n - 2 : n - 1;
    for (int s = 0; s <= last; ++s) {
      if (rec.FindKkArc(s) >= 0) continue;
      DWORD a = 0, b = 0;
      if (!rec.GetKk(s % n, a) || !rec.GetKk((s + 1) % n, b)) continue;
      m_pairs.insert(Pair(a, b));
    }
  }
}

int SanLnChk::IsDrawSide(int nSide, DWORD a, DWORD b) const {
  if (m_bChk && m_pairs.count(Pair(a, b))) return 0;
  if (nSide < 0 || nSide >= (int)m_sw.size()) return 0;
  return m_sw[(size_t)nSide];
}
