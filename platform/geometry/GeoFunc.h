// Free functions of the geometry library: angles, rounding, number text, point-in-polygon and
// the crossing tests between lines, circles, arcs and clothoids.
//
// Angle convention (see PT.h): x is north, y is east; an angle runs from +x towards +y, so a
// line's angle is its bearing, clockwise from north on a survey sheet. All angles are radians
// unless a name says degrees.
#pragma once

#include "geometry/PT.h"
#include "mfc/CString.h"
#include "win32/WinTypes.h"

struct LN;
struct CRCL;
class ARC;
class POLY;
class Clothoid;

inline constexpr double f_pi = 3.14159265358979323846;

// the zero test of the library: |v| below 1e-10
inline constexpr double GEO_ZERO = 1e-10;
// two points closer than this are one point; a point this near an edge lies on it
inline constexpr double GEO_EPS_LEN = 1e-9;
// two sizes differing by less than this part of the larger are one size
inline constexpr double GEO_EPS_REL = 1e-9;
// two angles (radians) closer than this are one angle
inline constexpr double GEO_EPS_ANG = 1e-12;
// the rounding noise of a computed product against its operands: a cross product, a
// discriminant or a sum of radii off by this part of its scale is still exact
inline constexpr double GEO_EPS_NOISE = 1e-12;
// a search along a figure ends when its bracket is this part of the length (at least 1)
inline constexpr double GEO_EPS_SEARCH = 1e-13;

// the answer of the crossing counts when the two figures lie on each other
inline constexpr int GEO_CRS_SAME = 0xFFFF;

BOOL _f_iszero(double v);

// an angle brought into [0, 2π)
double f_c_angle(double ang);
// acos with its argument held to [-1, 1], so that rounding noise cannot give NaN
double f_acos(double v);
// nearest integer, halves away from zero, held to the range of int
int f_round(double v);
// the count of steps that `v` asks for: rounded up and held to [lo, hi] before it becomes
// an int, so that a huge or infinite value gives hi and NaN gives lo
int f_step_count(double v, int lo, int hi);

double RadToDeg(double rad);
double DegToRad(double deg);

// distance in x and y
double f_length(double dx, double dy);
double f_length(const PT& a, const PT& b);

// the direction of a line from its start to its end point, in [0, 2π); 0 for a line of no length
double LN_GetAng(const LN& ln);

// Rounding at decimals places (negative: tens, hundreds, …) by mode, symmetric about zero:
// mode 0 rounds any remainder up (切り上げ), mode k of 1 to 8 drops a next digit of k or less and
// carries one above it (4: 四捨五入, 5: 五捨六入), mode 9 drops the remainder (切り捨て).
// Other modes round as mode 4.
double _Round(double v, int decimals, int mode);

// the number as text with exactly that many decimals (0 to 15), rounded half away from zero;
// never "-0"
CString DtoA(double v, int decimals);

// Where p lies against a polygon (closed through its first point, arc markers honoured):
// 1 inside, 0 outside, 2 on its outline. Fewer than three vertices: 0.
int PtInPolygon(const PT& p, const POLY& poly);

// whether the segment reaches into the closed disc of the circle
BOOL IsCrs(const LN& ln, const CRCL& c);

// Crossing points of two segments: 1 and the point when they cross (ends included), 0 when they
// do not, GEO_CRS_SAME when they overlap along a piece.
int GetCrsPt(const LN& a, const LN& b, PT& p);

// Crossings of circle outlines with figures: the count (0 to 2), the points into pts when given
// (room for two), GEO_CRS_SAME when the outlines lie on each other.
int GetCrs(const CRCL& c, const ARC& a, PT* pts = nullptr);
int GetCrs(const CRCL& a, const CRCL& b, PT* pts = nullptr);
int GetCrs(const CRCL& c, const LN& ln, PT* pts = nullptr);

// Crossings of a clothoid with the outline of a circle: the count; up to max points into pts.
int CLTH_CRSCAL(const Clothoid& cl, const CRCL& c, PT* pts = nullptr, int max = 0);
