// A plane transformation of the geometry library.
//
// Nine coefficients m[3][3] for a row vector: (X, Y, 1) = (x, y, 1) · m, so
//   X = m[0][0]·x + m[1][0]·y + m[2][0],   Y = m[0][1]·x + m[1][1]·y + m[2][1].
// Every building operation applies after what the matrix already does, and a product A * B is
// "A, then B". The 16-bit kind word records which kinds of operation went in (MTRX_KIND_…); it
// is kept for the stored form and for quick tests, the coefficients alone decide the mapping.
//
// Survey coordinates take x as north and y as east; paper takes X to the right and Y up. Axis()
// turns the one into the other by exchanging the two axes (north becomes paper up).
#pragma once

#include <cstddef>
#include <cstdint>

#include "geometry/PT.h"
#include "win32/WinTypes.h"

class POLY;

inline constexpr WORD MTRX_KIND_MOVE = 0x0001;
inline constexpr WORD MTRX_KIND_ZOOM = 0x0002;
inline constexpr WORD MTRX_KIND_SCALE = 0x0004;
inline constexpr WORD MTRX_KIND_TURN = 0x0008;
inline constexpr WORD MTRX_KIND_AXIS = 0x0010;

struct MTRX {
  // the stored form: the nine coefficients row by row as little-endian 64-bit IEEE numbers,
  // then the kind word as little-endian 16 bits; 74 bytes
  static constexpr size_t STORE_SIZE = 74;

  double m[3][3];
  WORD kind;

  MTRX() { Init(); }
  // becomes the identity
  MTRX& Init();

  MTRX& Move(double dx, double dy);
  MTRX& Move(const PT& d) { return Move(d.x, d.y); }
  MTRX& Zoom(double s);
  MTRX& Scale(double sx, double sy);
  // turn by ang radians in the positive direction (+x towards +y) about the origin
  MTRX& Turn(double ang);
  // the survey axis normalisation: x and y exchanged
  MTRX& Axis();

  MTRX& operator*=(const MTRX& b);
  friend MTRX operator*(const MTRX& a, const MTRX& b) {
    MTRX r = a;
    return r *= b;
  }
  // the inverse; a matrix that has none (determinant zero or not a number) gives the identity
  MTRX operator~() const;
  // whether the matrix can be inverted
  BOOL IsRegular() const;
  BOOL IsIdentity() const;

  // a point mapped; z is carried along
  PT XY(const PT& p) const;
  void XY(double& x, double& y) const;
  // every vertex of the polygon mapped (arc markers stay markers)
  void XY(POLY& poly) const;
  // a length mapped: scaled by the square root of the area scale
  double D(double len) const;

  void ToBytes(BYTE out[STORE_SIZE]) const;
  // FALSE, and the matrix unchanged, when fewer than 74 bytes are given or a coefficient is
  // not a finite number
  BOOL FromBytes(const BYTE* in, size_t size);

  friend bool operator==(const MTRX& a, const MTRX& b);
  friend bool operator!=(const MTRX& a, const MTRX& b) { return !(a == b); }
};
