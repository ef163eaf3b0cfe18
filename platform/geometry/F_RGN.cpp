/*
 * Cuts the stored line at the crossings a derived class reports through CrsParams and keeps the
 * stretches whose middle PtIn puts inside. SetLn drops the old pieces, so SetCrsPt must run before
 * ClipLn finds any.
 */
#include "geometry/F_RGN.h"

#include <algorithm>

#include "geometry/GeoFunc.h"

void F_RGN::SetLn(const LN& ln) {
  m_ln = ln;
  m_pieces.clear();
}

int F_RGN::SetCrsPt() {
  m_pieces.clear();
  const double len = m_ln.Length();
  if (!(len > GEO_EPS_LEN)) return 0;
  std::vector<double> ts;
  CrsParams(m_ln, ts);
  ts.push_back(0.0);
  ts.push_back(1.0);
  for (double& t : ts) t = std::clamp(t, 0.0, 1.0);
  std::sort(ts.begin(), ts.end());
  const double te = GEO_EPS_LEN / len;
  // each stretch between two crossings lies wholly in or out: its middle tells which
  double start = -1.0, end = -1.0;
  for (size_t i = 0; i + 1 < ts.size(); ++i) {
    const double a = ts[i], b = ts[i + 1];
    if (b - a <= te) continue;
    if (PtIn(m_ln.PtAt((a + b) / 2.0)) == 1) {
      // Inside stretches that touch are joined: cuts 0, 0.3, 0.7, 1 with the first two inside give
      // one piece, 0 to 0.7.
      if (start < 0.0 || a - end > te) {
        if (start >= 0.0) m_pieces.emplace_back(m_ln.PtAt(start), m_ln.PtAt(end));
        start = a;
      }
      end = b;
    }
  }
  if (start >= 0.0) m_pieces.emplace_back(m_ln.PtAt(start), m_ln.PtAt(end));
  return GetClipNum();
}

BOOL F_RGN::ClipLn(int index, LN& piece) const {
  if (index < 0 || index >= GetClipNum()) return FALSE;
  piece = m_pieces[index];
  return TRUE;
}
