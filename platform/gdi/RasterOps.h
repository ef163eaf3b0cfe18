// The raster operations of GDI on 32-bit pixels: binary ones (pen or brush P against the
// destination D, SetROP2) and ternary ones (pattern P, source S and destination D, BitBlt).
// Each is a truth table applied bit by bit, so one formula serves every channel at once.
#pragma once
#include <cstdint>

#include "gdi/WinGdi.h"

namespace svy::gdi {

// R2_BLACK … R2_WHITE: bit ((P << 1) | D) of (rop - 1) is the result bit.
inline uint32_t Rop2(int rop, uint32_t p, uint32_t d) {
  switch (rop) {
    case R2_COPYPEN: return p;
    case R2_XORPEN: return p ^ d;
    case R2_NOTXORPEN: return ~(p ^ d);
    case R2_NOT: return ~d;
    case R2_MASKPEN: return p & d;
    case R2_MERGEPEN: return p | d;
    case R2_NOP: return d;
    default: break;
  }
  unsigned t = (unsigned)(rop - 1) & 15;
  uint32_t r = 0;
  if (t & 1) r |= ~p & ~d;
  if (t & 2) r |= ~p & d;
  if (t & 4) r |= p & ~d;
  if (t & 8) r |= p & d;
  return r;
}

// Whether the result depends on the destination (XOR, NOT, MASK …) or not (COPY, BLACK …).
inline bool Rop2UsesDest(int rop) {
  unsigned t = (unsigned)(rop - 1) & 15;
  return ((t >> 1) & 5) != (t & 5);
}

// An operation that undoes itself when applied twice (XOR with something, NOT): on paper, where
// what is underneath is not known, such an operation draws nothing, so that drawing twice leaves
// no trace there either.
inline bool Rop2SelfInverse(int rop) {
  unsigned t = (unsigned)(rop - 1) & 15;
  return ((t & 1) != ((t >> 1) & 1)) && (((t >> 2) & 1) != ((t >> 3) & 1)) && rop != R2_NOP;
}

inline uint8_t Rop3Code(DWORD rop) { return (uint8_t)((rop >> 16) & 0xFF); }
inline bool Rop3UsesP(DWORD rop) {
  uint8_t b = Rop3Code(rop);
  return (b >> 4) != (b & 0xF);
}
inline bool Rop3UsesS(DWORD rop) {
  uint8_t b = Rop3Code(rop);
  return ((b >> 2) & 0x33) != (b & 0x33);
}
inline bool Rop3UsesD(DWORD rop) {
  uint8_t b = Rop3Code(rop);
  return ((b >> 1) & 0x55) != (b & 0x55);
}

inline bool Rop3SelfInverse(DWORD rop) {
  uint8_t b = Rop3Code(rop);
  for (int k = 0; k < 8; k += 2)
    if (((b >> k) & 1) == ((b >> (k + 1)) & 1)) return false;
  return b != 0xAA;
}

// Bit ((P << 2) | (S << 1) | D) of the operation's code is the result bit.
inline uint32_t Rop3(uint8_t code, uint32_t p, uint32_t s, uint32_t d) {
  switch (code) {
    case 0xCC: return s;
    case 0xEE: return s | d;
    case 0x88: return s & d;
    case 0x66: return s ^ d;
    case 0x44: return s & ~d;
    case 0x33: return ~s;
    case 0x11: return ~(s | d);
    case 0xC0: return p & s;
    case 0xBB: return ~s | d;
    case 0xF0: return p;
    case 0xFB: return p | ~s | d;
    case 0x5A: return p ^ d;
    case 0x55: return ~d;
    case 0x00: return 0;
    case 0xFF: return 0xFFFFFFFFu;
    case 0xAA: return d;
    default: break;
  }
  uint32_t r = 0;
  for (int k = 0; k < 8; ++k) {
    if (!((code >> k) & 1)) continue;
    r |= ((k & 4) ? p : ~p) & ((k & 2) ? s : ~s) & ((k & 1) ? d : ~d);
  }
  return r;
}

}  // namespace svy::gdi
