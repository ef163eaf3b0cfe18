// A clothoid (spiral of linearly changing curvature) between two points.
//
// The curve is a piece of the clothoid of parameter A (A² = radius × length from its origin,
// where the curvature is zero). Its own parameter u is the signed arc length from that origin;
// the piece runs from u = L1 (the start point sp) to u = L2 (the end point ep), either way, and
// through the origin when L1 and L2 differ in sign. t is the direction of travel at sp. dir 0:
// the curve turns in the positive direction (+x towards +y, to the right on a survey sheet) as
// u grows; dir 1: the other way. The tangent direction at u is then φ0 ± u² / (2A²).
//
// The stored form (81 bytes, little-endian, packed):
//   0 sp.x, 8 sp.y, 16 sp.z, 24 ep.x, 32 ep.y, 40 ep.z, 48 A, 56 L1, 64 L2, 72 t (64-bit IEEE
//   each), 80 dir (8 bits).
// The end point is computed when the curve is set and stored as it stands; a stored curve is
// read back exactly as written.
#pragma once

#include <cstddef>

#include "geometry/PT.h"
#include "geometry/RECTX.h"
#include "win32/WinTypes.h"

class POLY;

class Clothoid {
 public:
  static constexpr size_t STORE_SIZE = 81;

  Clothoid() = default;
  Clothoid(const PT& sp, double t, double A, double L1, double L2, BYTE dir, double epZ = PT_NONE) {
    Set(sp, t, A, L1, L2, dir, epZ);
  }
  void Set(const PT& sp, double t, double A, double L1, double L2, BYTE dir, double epZ = PT_NONE);

  // finite values, A above zero, a length above zero, dir 0 or 1, and a tangent that turns
  // less than 64 radians from the origin
  BOOL IsOK() const;
  const PT& Sp() const { return m_sp; }
  const PT& Ep() const { return m_ep; }
  double A() const { return m_A; }
  double L1() const { return m_L1; }
  double L2() const { return m_L2; }
  double T() const { return m_t; }
  BYTE Dir() const { return m_dir; }
  double Length() const;

  // the point s along the curve from sp (0 to Length()); the ends are sp and ep themselves
  PT PtAt(double s) const;
  // the direction of travel at s
  double AngAt(double s) const;
  // the radius of curvature at s (1e100 where the curvature is zero)
  double RAt(double s) const;

  RECTX GetRect() const;
  // distance from p to the curve, and the nearest point when asked for
  double Dst(const PT& p, PT* nearest = nullptr) const;
  // the curve as a polyline whose chords stay within tol of it (tol <= 0: one chord per degree
  // of turn); FALSE when the curve is not valid
  BOOL ToPoly(POLY& out, double tol) const;

  void ToBytes(BYTE out[STORE_SIZE]) const;
  // FALSE, and the curve unchanged, when fewer than 81 bytes are given
  BOOL FromBytes(const BYTE* in, size_t size);

  friend bool operator==(const Clothoid& a, const Clothoid& b);
  friend bool operator!=(const Clothoid& a, const Clothoid& b) { return !(a == b); }

  // the points of the clothoid x = ∫cos(w²/2A²), y = ∫sin(w²/2A²) from 0 to u; NaN for both
  // when u is no number or turns the tangent past any curve's turn (4096 radians)
  static void Fresnel(double u, double A, double& x, double& y);

 private:
  void Prepare();
  double UAt(double s) const;
  PT Eval(double s) const;
  // sample distances along the curve, the tangent turning at most step radians between two
  int SampleCount(double step) const;

  PT m_sp = PT::None();
  PT m_ep = PT::None();
  double m_A = 0.0;
  double m_L1 = 0.0;
  double m_L2 = 0.0;
  double m_t = 0.0;
  BYTE m_dir = 0;
  // derived: the local point at L1 and the turn of the local frame
  double m_x1 = 0.0;
  double m_y1 = 0.0;
  double m_phi0 = 0.0;
  bool m_ok = false;
};
