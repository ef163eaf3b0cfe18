// A point of the geometry library: x, y and a third coordinate.
//
// Axes, fixed once for the whole library: survey sheets take x as north and y as east
// (x up, y right on the sheet). Every angle of the library is measured from +x towards +y,
// that is atan2(dy, dx): with survey coordinates this is the bearing, clockwise from north.
// "Positive direction" below always means +x towards +y.
//
// 1e-16 in all three coordinates marks a missing point; 1e-16 in the third alone marks a
// point without height. The plane operations work on x and y and carry z along.
#pragma once

#include <cmath>

inline constexpr double PT_NONE = 1e-16;

struct PT {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
  PT() = default;
  PT(double ax, double ay, double az = 0.0) : x(ax), y(ay), z(az) {}

  // the missing point (1e-16, 1e-16, 1e-16)
  static PT None() { return PT(PT_NONE, PT_NONE, PT_NONE); }
  bool IsNone() const { return x == PT_NONE && y == PT_NONE && z == PT_NONE; }
  bool HasZ() const { return z != PT_NONE; }

  // distance in x and y
  double Dist(const PT& p) const { return std::hypot(p.x - x, p.y - y); }

  // this point turned about c by ang (radians, or degrees when deg) in the positive direction;
  // z is kept
  [[nodiscard]] PT Turn(const PT& c, double ang, bool deg = false) const {
    if (deg) ang = ang * (3.14159265358979323846 / 180.0);
    const double cs = std::cos(ang), sn = std::sin(ang);
    const double dx = x - c.x, dy = y - c.y;
    return PT(c.x + dx * cs - dy * sn, c.y + dx * sn + dy * cs, z);
  }

  // vector arithmetic on x and y; the left operand's z is kept
  PT& operator+=(const PT& p) {
    x += p.x;
    y += p.y;
    return *this;
  }
  PT& operator-=(const PT& p) {
    x -= p.x;
    y -= p.y;
    return *this;
  }
  PT& operator*=(double s) {
    x *= s;
    y *= s;
    return *this;
  }
  PT& operator/=(double s) {
    x /= s;
    y /= s;
    return *this;
  }
  friend PT operator+(PT a, const PT& b) { return a += b; }
  friend PT operator-(PT a, const PT& b) { return a -= b; }
  friend PT operator*(PT a, double s) { return a *= s; }
  friend PT operator*(double s, PT a) { return a *= s; }
  friend PT operator/(PT a, double s) { return a /= s; }
  PT operator-() const { return PT(-x, -y, z); }

  // exact comparison of all three coordinates (stored values are compared as stored)
  friend bool operator==(const PT& a, const PT& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
  friend bool operator!=(const PT& a, const PT& b) { return !(a == b); }
};
