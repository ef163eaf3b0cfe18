/*
 * Answers validity, bounds, distance and point queries straight from centre and radius.
 */
#include "geometry/CRCL.h"

#include <cmath>

#include "geometry/GeoFunc.h"

BOOL CRCL::IsOK() const { return std::isfinite(cp.x) && std::isfinite(cp.y) && std::isfinite(r) && r > 0.0; }

RECTX CRCL::GetRect() const { return RECTX(cp.x - r, cp.y - r, cp.x + r, cp.y + r); }

double CRCL::Dst(const PT& p) const { return std::fabs(cp.Dist(p) - r); }

// The tolerance keeps points on the outline inside despite rounding.
BOOL CRCL::PtIn(const PT& p) const { return cp.Dist(p) <= r + GEO_EPS_LEN; }

PT CRCL::PtAt(double ang) const { return PT(cp.x + r * std::cos(ang), cp.y + r * std::sin(ang), PT_NONE); }
