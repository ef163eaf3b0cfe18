// The region of a polygon (closed through its first point; arc markers honoured), for clipping.
#pragma once

#include "geometry/F_RGN.h"
#include "geometry/POLY.h"

class F_PLYGN_RGN : public F_RGN {
 public:
  explicit F_PLYGN_RGN(const POLY& poly);

  int PtIn(const PT& p) const override;

 protected:
  void CrsParams(const LN& ln, std::vector<double>& ts) const override;

 private:
  POLY m_poly;
  std::vector<POLY_EDGE> m_edges;
};
