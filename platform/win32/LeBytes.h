// Little-endian bytes of the stored formats: loose reads and writes at an offset, a checked
// reader that refuses every read running past the bytes there are (once failed it reads
// nothing more), and a writer appending to a byte string or vector.
#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "win32/WinTypes.h"

namespace svy {

inline WORD GetLe16(const void* p) {
  const BYTE* b = static_cast<const BYTE*>(p);
  return (WORD)(b[0] | (b[1] << 8));
}
inline DWORD GetLe32(const void* p) {
  const BYTE* b = static_cast<const BYTE*>(p);
  return (DWORD)b[0] | ((DWORD)b[1] << 8) | ((DWORD)b[2] << 16) | ((DWORD)b[3] << 24);
}
inline void PutLe16(void* p, WORD v) {
  BYTE* b = static_cast<BYTE*>(p);
  b[0] = (BYTE)v, b[1] = (BYTE)(v >> 8);
}
inline void PutLe32(void* p, DWORD v) {
  BYTE* b = static_cast<BYTE*>(p);
  for (int i = 0; i < 4; i++) b[i] = (BYTE)(v >> (8 * i));
}

class LeReader {
 public:
  LeReader(const void* p, size_t n) : m_p(static_cast<const BYTE*>(p)), m_n(p ? n : 0) {}
  explicit LeReader(const std::string& s) : LeReader(s.data(), s.size()) {}
  bool Ok() const { return m_ok; }
  void Fail() { m_ok = false; }
  // every byte read and nothing failed
  bool Done() const { return m_ok && m_pos == m_n; }
  size_t Left() const { return m_ok ? m_n - m_pos : 0; }
  size_t Pos() const { return m_pos; }
  bool Need(size_t k) {
    if (!m_ok || k > m_n - m_pos) m_ok = false;
    return m_ok;
  }
  const BYTE* Take(size_t k) {
    if (!Need(k)) return nullptr;
    const BYTE* r = m_p + m_pos;
    m_pos += k;
    return r;
  }
  BYTE U8() {
    const BYTE* b = Take(1);
    return b ? b[0] : 0;
  }
  WORD U16() {
    const BYTE* b = Take(2);
    return b ? GetLe16(b) : 0;
  }
  DWORD U32() {
    const BYTE* b = Take(4);
    return b ? GetLe32(b) : 0;
  }
  // the eight bytes of a double as they are (any bit pattern)
  double F64Bits() {
    const DWORD lo = U32(), hi = U32();
    const uint64_t u = ((uint64_t)hi << 32) | lo;
    double d;
    std::memcpy(&d, &u, 8);
    return d;
  }

 private:
  const BYTE* m_p;
  size_t m_n;
  size_t m_pos = 0;
  bool m_ok = true;
};

// Buf: std::string or std::vector<BYTE>.
template <class Buf>
class LeWriter {
 public:
  explicit LeWriter(Buf& out) : m_out(out) {}
  void U8(BYTE v) { m_out.push_back((typename Buf::value_type)v); }
  void U16(WORD v) { U8((BYTE)v), U8((BYTE)(v >> 8)); }
  void U32(DWORD v) { U16((WORD)v), U16((WORD)(v >> 16)); }
  void F64(double d) {
    uint64_t u;
    std::memcpy(&u, &d, 8);
    U32((DWORD)u), U32((DWORD)(u >> 32));
  }
  void Bytes(const void* p, size_t n) {
    const auto* b = static_cast<const typename Buf::value_type*>(p);
    m_out.insert(m_out.end(), b, b + n);
  }
  Buf& Out() { return m_out; }

 private:
  Buf& m_out;
};

}  // namespace svy
