/*
 * Builds and applies 3×3 transforms of the plane on row vectors (x, y, 1), so the offsets stand in
 * the third row. Move, Zoom, Scale, Turn and Axis each add their step after what the matrix
 * already does and return it for chaining, which makes the order of calls matter. kind gathers
 * marks of the steps used; XY maps a point from the nine numbers alone.
 */
#include "geometry/MTRX.h"

#include <cmath>
#include <cstring>
#include <utility>

#include "geometry/POLY.h"

MTRX& MTRX::Init() {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) m[i][j] = (i == j) ? 1.0 : 0.0;
  kind = 0;
  return *this;
}

MTRX& MTRX::Move(double dx, double dy) {
  // (x, y, 1)·m·T with T the move: adds dx, dy to what the third column gives
  for (int i = 0; i < 3; ++i) {
    m[i][0] += m[i][2] * dx;
    m[i][1] += m[i][2] * dy;
  }
  kind |= MTRX_KIND_MOVE;
  return *this;
}

// The offsets are scaled too: Move(10, 0) then Zoom(2) sends the origin to x = 20, the other order
// to x = 10.
MTRX& MTRX::Zoom(double s) {
  for (int i = 0; i < 3; ++i) {
    m[i][0] *= s;
    m[i][1] *= s;
  }
  kind |= MTRX_KIND_ZOOM;
  return *this;
}

MTRX& MTRX::Scale(double sx, double sy) {
  for (int i = 0; i < 3; ++i) {
    m[i][0] *= sx;
    m[i][1] *= sy;
  }
  kind |= MTRX_KIND_SCALE;
  return *this;
}

// A positive angle turns +x towards +y: a quarter turn sends (1, 0) to (0, 1).
MTRX& MTRX::Turn(double ang) {
  const double c = std::cos(ang), s = std::sin(ang);
  for (int i = 0; i < 3; ++i) {
    const double a = m[i][0], b = m[i][1];
    m[i][0] = a * c - b * s;
    m[i][1] = a * s + b * c;
  }
  kind |= MTRX_KIND_TURN;
  return *this;
}

MTRX& MTRX::Axis() {
  for (int i = 0; i < 3; ++i) std::swap(m[i][0], m[i][1]);
  kind |= MTRX_KIND_AXIS;
  return *this;
}

MTRX& MTRX::operator*=(const MTRX& b) {
  double r[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) r[i][j] = m[i][0] * b.m[0][j] + m[i][1] * b.m[1][j] + m[i][2] * b.m[2][j];
  // The product is complete in r before m is overwritten, so a *= a works too.
  std::memcpy(m, r, sizeof m);
  kind = static_cast<WORD>(kind | b.kind);
  return *this;
}

static double Det(const double m[3][3]) {
  return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
         m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

BOOL MTRX::IsRegular() const {
  const double d = Det(m);
  return std::isfinite(d) && d != 0.0;
}

BOOL MTRX::IsIdentity() const {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      if (m[i][j] != ((i == j) ? 1.0 : 0.0)) return FALSE;
  return TRUE;
}

MTRX MTRX::operator~() const {
  MTRX r;
  const double d = Det(m);
  // With no inverse the result is a default-constructed MTRX and no error is signalled; IsRegular
  // makes the same test beforehand.
  if (!std::isfinite(d) || d == 0.0) return r;
  r.m[0][0] = (m[1][1] * m[2][2] - m[1][2] * m[2][1]) / d;
  r.m[0][1] = (m[0][2] * m[2][1] - m[0][1] * m[2][2]) / d;
  r.m[0][2] = (m[0][1] * m[1][2] - m[0][2] * m[1][1]) / d;
  r.m[1][0] = (m[1][2] * m[2][0] - m[1][0] * m[2][2]) / d;
  r.m[1][1] = (m[0][0] * m[2][2] - m[0][2] * m[2][0]) / d;
  r.m[1][2] = (m[0][2] * m[1][0] - m[0][0] * m[1][2]) / d;
  r.m[2][0] = (m[1][0] * m[2][1] - m[1][1] * m[2][0]) / d;
  r.m[2][1] = (m[0][1] * m[2][0] - m[0][0] * m[2][1]) / d;
  r.m[2][2] = (m[0][0] * m[1][1] - m[0][1] * m[1][0]) / d;
  r.kind = kind;
  return r;
}

void MTRX::XY(double& x, double& y) const {
  double X = x * m[0][0] + y * m[1][0] + m[2][0];
  double Y = x * m[0][1] + y * m[1][1] + m[2][1];
  const double w = x * m[0][2] + y * m[1][2] + m[2][2];
  // w stays 1 after Init and the steps above; when it is 0, X and Y are left undivided.
  if (w != 1.0 && w != 0.0) {
    X /= w;
    Y /= w;
  }
  x = X;
  y = Y;
}

PT MTRX::XY(const PT& p) const {
  PT r = p;
  XY(r.x, r.y);
  return r;
}

void MTRX::XY(POLY& poly) const { poly.Transform(*this); }

// The factor is the root of the area scale: Scale(2, 8) turns a length of 3 into 12, whatever its
// direction.
double MTRX::D(double len) const { return len * std::sqrt(std::fabs(m[0][0] * m[1][1] - m[0][1] * m[1][0])); }

static void PutLe64(BYTE* p, double v) {
  uint64_t u;
  std::memcpy(&u, &v, 8);
  for (int i = 0; i < 8; ++i) p[i] = static_cast<BYTE>(u >> (8 * i));
}

static double GetLe64(const BYTE* p) {
  uint64_t u = 0;
  for (int i = 0; i < 8; ++i) u |= static_cast<uint64_t>(p[i]) << (8 * i);
  double v;
  std::memcpy(&v, &u, 8);
  return v;
}

void MTRX::ToBytes(BYTE out[STORE_SIZE]) const {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) PutLe64(out + 8 * (3 * i + j), m[i][j]);
  out[72] = static_cast<BYTE>(kind & 0xFF);
  out[73] = static_cast<BYTE>(kind >> 8);
}

BOOL MTRX::FromBytes(const BYTE* in, size_t size) {
  if (!in || size < STORE_SIZE) return FALSE;
  double r[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      r[i][j] = GetLe64(in + 8 * (3 * i + j));
      if (!std::isfinite(r[i][j])) return FALSE;
    }
  // Copied only once all nine values have proved finite, so a failed read leaves the matrix as it
  // was.
  std::memcpy(m, r, sizeof m);
  kind = static_cast<WORD>(in[72] | (in[73] << 8));
  return TRUE;
}

bool operator==(const MTRX& a, const MTRX& b) {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      if (a.m[i][j] != b.m[i][j]) return false;
  // kind counts here but not in IsIdentity, so two matrices that map points alike can still be
  // unequal.
  return a.kind == b.kind;
}
