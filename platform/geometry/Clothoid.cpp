/*
 * Evaluates a piece of a clothoid, a curve whose curvature grows in proportion to the length from
 * its origin. L1 and L2 are signed lengths from that origin, and the piece may run either way
 * between them. Prepare fits the standard curve to the start point and tangent; Eval then turns
 * Fresnel's coordinates into world points. Bounds, distance and polyline conversion all sample the
 * curve through these, so Prepare must run after any change to the parameters.
 */
#include "geometry/Clothoid.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "geometry/GeoFunc.h"
#include "geometry/LN.h"
#include "geometry/POLY.h"

namespace {

constexpr double kMaxTurn = 64.0;  // radians from the origin; no road curve comes near it
constexpr int kMaxSamples = 200000;
constexpr double kMaxFresnelTurn = 4096.0;  // Fresnel's own bound, far past any curve's

// Gauss-Legendre, 8 points on [-1, 1]
constexpr double kGlX[4] = {0.1834346424956498, 0.5255324099163290, 0.7966664774136267, 0.9602898564975363};
constexpr double kGlW[4] = {0.3626837833783620, 0.3137066458778873, 0.2223810344533745, 0.1012285362903763};

void SeriesFresnel(double u, double tau, double& x, double& y) {
  // x = u Σ (-1)^n τ^2n / ((4n+1)(2n)!), y = u Σ (-1)^n τ^(2n+1) / ((4n+3)(2n+1)!)
  double sx = 0.0, sy = 0.0, term = 1.0;
  for (int k = 0; k < 200; ++k) {
    // The term is τ^k/k!, built up step by step; even k feed x and odd k feed y.
    if (k > 0) term *= tau / k;
    const double v = ((k / 2) % 2 ? -term : term) / (2 * k + 1);
    if (k % 2 == 0) sx += v;
    else sy += v;
    // Terms may still grow while k is below τ, so a small one ends the sum only after that.
    if (k > tau && term < 1e-18) break;
  }
  x = u * sx;
  y = u * sy;
}

void PutLe64(BYTE* p, double v) {
  uint64_t u;
  std::memcpy(&u, &v, 8);
  // Shifting fixes the byte order whatever the host's own order is.
  for (int i = 0; i < 8; ++i) p[i] = static_cast<BYTE>(u >> (8 * i));
}

double GetLe64(const BYTE* p) {
  uint64_t u = 0;
  for (int i = 0; i < 8; ++i) u |= static_cast<uint64_t>(p[i]) << (8 * i);
  double v;
  std::memcpy(&v, &u, 8);
  return v;
}

}  // namespace

void Clothoid::Fresnel(double u, double A, double& x, double& y) {
  const double a2 = 2.0 * A * A;
  const double tau = u * u / a2;
  // beyond any turn a curve can have (and for values that are no numbers) there is no point
  if (!(tau <= kMaxFresnelTurn) || !std::isfinite(u)) {
    x = y = std::numeric_limits<double>::quiet_NaN();
    return;
  }
  // the series loses digits as τ grows; past τ = 4 the rest is integrated in panels over
  // which the phase turns at most half a radian
  if (tau <= 4.0) {
    SeriesFresnel(u, tau, x, y);
    return;
  }
  const double sg = u < 0.0 ? -1.0 : 1.0;
  // Both integrals are odd in u, so the sign is carried through the panel limits.
  const double uc = sg * std::sqrt(4.0 * a2);
  SeriesFresnel(uc, 4.0, x, y);
  const int panels = f_step_count((tau - 4.0) / 0.5, 1, (int)(2 * kMaxFresnelTurn));
  double ua = uc;
  for (int k = 1; k <= panels; ++k) {
    // Panels are even in τ, not in u; the last ends at u itself, so no rounding of the root shifts
    // the end.
    const double tk = (k == panels) ? tau : 4.0 + 0.5 * k;
    const double ub = (k == panels) ? u : sg * std::sqrt(tk * a2);
    const double h = (ub - ua) / 2.0, mid = (ua + ub) / 2.0;
    // The nodes are symmetric, so four stored values and both signs give all eight.
    for (int i = 0; i < 4; ++i)
      for (int s = -1; s <= 1; s += 2) {
        const double w = mid + s * h * kGlX[i];
        const double ph = w * w / a2;
        x += h * kGlW[i] * std::cos(ph);
        y += h * kGlW[i] * std::sin(ph);
      }
    ua = ub;
  }
}

void Clothoid::Set(const PT& sp, double t, double A, double L1, double L2, BYTE dir, double epZ) {
  m_sp = sp;
  m_t = t;
  m_A = A;
  m_L1 = L1;
  m_L2 = L2;
  m_dir = dir;
  Prepare();
  // Eval needs what Prepare has just set. PtAt would not do here, since at full length it returns
  // m_ep, which is still being computed.
  m_ep = m_ok ? Eval(Length()) : PT::None();
  m_ep.z = epZ;
}

void Clothoid::Prepare() {
  m_ok = false;
  m_x1 = m_y1 = m_phi0 = 0.0;
  const double vals[] = {m_sp.x, m_sp.y, m_t, m_A, m_L1, m_L2};
  for (double v : vals)
    if (!std::isfinite(v)) return;
  if (!(m_A > 0.0) || m_dir > 1) return;
  // Two finite lengths can still differ by an infinite amount, hence the second test.
  if (!(std::fabs(m_L2 - m_L1) > GEO_EPS_LEN) || !std::isfinite(m_L2 - m_L1)) return;
  // the turn from the origin, refused when it overflows too (huge A and lengths give NaN)
  const double umax = std::max(std::fabs(m_L1), std::fabs(m_L2));
  const double a2 = 2.0 * m_A * m_A;
  if (!std::isfinite(a2) || !(a2 > 0.0) || !(umax * umax / a2 <= kMaxTurn)) return;
  Fresnel(m_L1, m_A, m_x1, m_y1);
  const double sg = m_dir ? -1.0 : 1.0;
  m_y1 *= sg;
  const double tau1 = m_L1 * m_L1 / (2.0 * m_A * m_A);
  // Rotation that makes the tangent at L1 equal m_t. A piece running towards smaller u travels
  // against the standard curve, which adds half a turn that is taken off here and put back in
  // AngAt.
  m_phi0 = m_t - sg * tau1 - (m_L2 < m_L1 ? f_pi : 0.0);
  m_ok = true;
}

BOOL Clothoid::IsOK() const { return m_ok; }

double Clothoid::Length() const { return std::fabs(m_L2 - m_L1); }

// With L1 = 80 and L2 = 30, s = 10 gives u = 70.
double Clothoid::UAt(double s) const { return m_L2 >= m_L1 ? m_L1 + s : m_L1 - s; }

PT Clothoid::PtAt(double s) const {
  if (!m_ok) return PT::None();
  // The ends come back exactly as stored, free of evaluation error.
  if (s <= 0.0) return m_sp;
  if (s >= Length()) return m_ep;
  return Eval(s);
}

PT Clothoid::Eval(double s) const {
  double x, y;
  Fresnel(UAt(s), m_A, x, y);
  if (m_dir) y = -y;
  const double dx = x - m_x1, dy = y - m_y1;
  const double c = std::cos(m_phi0), sn = std::sin(m_phi0);
  return PT(m_sp.x + dx * c - dy * sn, m_sp.y + dx * sn + dy * c, PT_NONE);
}

double Clothoid::AngAt(double s) const {
  if (!m_ok) return 0.0;
  s = std::clamp(s, 0.0, Length());
  const double u = UAt(s);
  const double sg = m_dir ? -1.0 : 1.0;
  // With A = 100, L1 = 0, L2 = 50 and m_dir 0, the tangent at the end is m_t + 2500/20000, or
  // 0.125 rad further on.
  return f_c_angle(m_phi0 + sg * u * u / (2.0 * m_A * m_A) + (m_L2 < m_L1 ? f_pi : 0.0));
}

double Clothoid::RAt(double s) const {
  if (!m_ok) return 1e100;
  const double u = UAt(std::clamp(s, 0.0, Length()));
  // At the origin the curve is straight; 1e100 stands for an infinite radius.
  return u == 0.0 ? 1e100 : m_A * m_A / std::fabs(u);
}

int Clothoid::SampleCount(double step) const {
  // turn of the tangent over the piece
  const double a2 = 2.0 * m_A * m_A;
  const double t1 = m_L1 * m_L1 / a2, t2 = m_L2 * m_L2 / a2;
  // Across the origin the tangent turns back and then forth again, so the turns add up. For A =
  // 100 from -50 to 50 that is 0.125 + 0.125, where a difference would give 0.
  const double turn = (m_L1 < 0.0) != (m_L2 < 0.0) ? t1 + t2 : std::fabs(t2 - t1);
  return f_step_count(turn / step, 16, kMaxSamples);
}

RECTX Clothoid::GetRect() const {
  if (!m_ok) return RECTX::Empty();
  // a chord of length ds strays at most ds²·κ/8 from the curve; sample so that this stays
  // within 1e-4 and widen the box by it
  const double len = Length();
  const double kmax = std::max(std::fabs(m_L1), std::fabs(m_L2)) / (m_A * m_A);
  // A length of 50 with κ = 0.005 asks for 50·√6.25 = 125 steps of 0.4, and 0.4²·0.005/8 is 1e-4.
  const int n = std::max(SampleCount(0.01), f_step_count(len * std::sqrt(kmax / 8e-4), 16, kMaxSamples));
  RECTX r = RECTX::Empty();
  for (int i = 0; i <= n; ++i) r |= (i == n ? m_ep : Eval(len * i / n));
  // Taken from the final n, so the margin still fits when the count was capped.
  const double ds = len / n;
  r.Enlarge(ds * ds * kmax / 8.0 + GEO_EPS_LEN);
  return r;
}

double Clothoid::Dst(const PT& p, PT* nearest) const {
  if (!m_ok) {
    if (nearest) *nearest = m_sp;
    return m_sp.Dist(p);
  }
  // Golden section finds only a local minimum, so a coarse scan first picks the stretch to search.
  const int n = std::max(SampleCount(0.01), 64);
  const double len = Length();
  int best = 0;
  double bestD = 1e300;
  for (int i = 0; i <= n; ++i) {
    const double d = PtAt(len * i / n).Dist(p);
    if (d < bestD) {
      bestD = d;
      best = i;
    }
  }
  // golden section around the best sample
  double a = len * std::max(best - 1, 0) / n, b = len * std::min(best + 1, n) / n;
  const double g = 0.6180339887498949;
  double c = b - g * (b - a), d = a + g * (b - a);
  double fc = PtAt(c).Dist(p), fd = PtAt(d).Dist(p);
  // Each round shrinks the bracket by g and reuses one of the two inner distances, so it costs a
  // single new evaluation.
  for (int it = 0; it < 80 && b - a > GEO_EPS_SEARCH * std::max(1.0, len); ++it) {
    if (fc < fd) {
      b = d;
      d = c;
      fd = fc;
      c = b - g * (b - a);
      fc = PtAt(c).Dist(p);
    } else {
      a = c;
      c = d;
      fc = fd;
      d = a + g * (b - a);
      fd = PtAt(d).Dist(p);
    }
  }
  const double s = (a + b) / 2.0;
  PT q = PtAt(s);
  double dq = q.Dist(p);
  // The search only closes in on the bracket's ends, so when the nearest point is an end of the
  // curve the sample is the better answer.
  if (bestD < dq) {
    q = PtAt(len * best / n);
    dq = bestD;
  }
  if (nearest) *nearest = q;
  return dq;
}

BOOL Clothoid::ToPoly(POLY& out, double tol) const {
  if (!m_ok) return FALSE;
  const double len = Length();
  const double umax = std::max(std::fabs(m_L1), std::fabs(m_L2));
  int n;
  if (tol > 0.0) {
    if (umax == 0.0) {
      n = 1;
    } else {
      const double rmin = m_A * m_A / umax;
      // A chord ds strays ds²/(8r) from the curve; at the tightest radius 200 and tol 0.01 this
      // gives ds = 4.
      const double ds = std::sqrt(8.0 * rmin * tol);
      n = f_step_count(len / ds, 1, 65534);
    }
  } else {
    n = SampleCount(f_pi / 180.0);
  }
  // The cap keeps n + 1 within an unsigned short.
  n = std::clamp(n, 1, 65534);
  out.Alloc(static_cast<unsigned short>(n + 1));
  out.Add(m_sp);
  for (int i = 1; i < n; ++i) out.Add(PtAt(len * i / n));
  out.Add(m_ep);
  return TRUE;
}

void Clothoid::ToBytes(BYTE out[STORE_SIZE]) const {
  // FromBytes reads the same order, with the direction byte at offset 80, so a change here must be
  // made there too.
  const double v[10] = {m_sp.x, m_sp.y, m_sp.z, m_ep.x, m_ep.y, m_ep.z, m_A, m_L1, m_L2, m_t};
  for (int i = 0; i < 10; ++i) PutLe64(out + 8 * i, v[i]);
  out[80] = m_dir;
}

BOOL Clothoid::FromBytes(const BYTE* in, size_t size) {
  if (!in || size < STORE_SIZE) return FALSE;
  double v[10];
  for (int i = 0; i < 10; ++i) v[i] = GetLe64(in + 8 * i);
  m_sp = PT(v[0], v[1], v[2]);
  m_ep = PT(v[3], v[4], v[5]);
  m_A = v[6];
  m_L1 = v[7];
  m_L2 = v[8];
  m_t = v[9];
  m_dir = in[80];
  // The stored end point is kept, not recomputed. TRUE means only that the block was long enough;
  // IsOK tells whether the curve is usable.
  Prepare();
  return TRUE;
}

bool operator==(const Clothoid& a, const Clothoid& b) {
  // Derived values are left out, as they follow from these fields.
  return a.m_sp == b.m_sp && a.m_ep == b.m_ep && a.m_A == b.m_A && a.m_L1 == b.m_L1 && a.m_L2 == b.m_L2 &&
         a.m_t == b.m_t && a.m_dir == b.m_dir;
}
