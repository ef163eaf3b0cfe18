// Little-endian byte writing and checked reading for the model's stored forms. The reader
// refuses every count and length that runs past the bytes that remain; once it has failed it
// reads nothing more.
#pragma once

#include <cstring>
#include <vector>

#include "dem/DemTypes.h"
#include "geometry/MTRX.h"
#include "geometry/PT.h"
#include "geometry/RECTX.h"
#include "mfc/CString.h"
#include "win32/LeBytes.h"
#include "win32/WinTypes.h"

// Appends to a vector, which it grows in large steps and trims to what was written when it
// goes.
class DemByteWriter {
 public:
  explicit DemByteWriter(std::vector<BYTE>& out) : m_out(out), m_len(out.size()) {}
  DemByteWriter(const DemByteWriter&) = delete;
  DemByteWriter& operator=(const DemByteWriter&) = delete;
  ~DemByteWriter() { m_out.resize(m_len); }
  void U8(BYTE v) { Bytes(&v, 1); }
  void U16(WORD v) {
    BYTE b[2] = {(BYTE)v, (BYTE)(v >> 8)};
    Bytes(b, 2);
  }
  void U32(DWORD v) {
    BYTE b[4] = {(BYTE)v, (BYTE)(v >> 8), (BYTE)(v >> 16), (BYTE)(v >> 24)};
    Bytes(b, 4);
  }
  void F64(double d) {
    uint64_t u;
    std::memcpy(&u, &d, 8);
    U32((DWORD)u);
    U32((DWORD)(u >> 32));
  }
  void Bytes(const void* p, size_t n) {
    if (!n) return;
    if (m_out.size() - m_len < n) {
      size_t want = m_out.size() * 2;
      if (want < m_len + n) want = m_len + n;
      if (want < 4096) want = 4096;
      m_out.resize(want);
    }
    std::memcpy(m_out.data() + m_len, p, n);
    m_len += n;
  }
  // text as a 16-bit length and its bytes (longer text is cut)
  void Str(const CString& s) {
    size_t n = s.GetLength() > 0xFFFF ? 0xFFFF : (size_t)s.GetLength();
    U16((WORD)n);
    Bytes(s.GetString(), n);
  }
  void Pt(const PT& p) {
    F64(p.x);
    F64(p.y);
    F64(p.z);
  }
  void Rect(const RECTX& r) {
    F64(r.x1);
    F64(r.y1);
    F64(r.x2);
    F64(r.y2);
  }
  void Mtrx(const MTRX& m) {
    BYTE b[MTRX::STORE_SIZE];
    m.ToBytes(b);
    Bytes(b, sizeof b);
  }
  // one stored field by its type; a record with a field list as its fields in order
  void Field(BYTE v) { U8(v); }
  void Field(WORD v) { U16(v); }
  void Field(DWORD v) { U32(v); }
  void Field(double v) { F64(v); }
  void Field(const CString& s) { Str(s); }
  void Field(const PT& p) { Pt(p); }
  void Field(const RECTX& r) { Rect(r); }
  void Field(const MTRX& m) { Mtrx(m); }
  template <DemFieldList R>
  void Field(const R& rec) {
    DemForEachField(rec, [&](const auto& x) { this->Field(x); });
  }
  size_t Size() const { return m_len; }
  // writes a 32-bit value over bytes already written
  void PatchU32(size_t at, DWORD v) { svy::PutLe32(m_out.data() + at, v); }

 private:
  std::vector<BYTE>& m_out;
  size_t m_len;
};

class DemByteReader : public svy::LeReader {
 public:
  DemByteReader(const BYTE* p, size_t n) : svy::LeReader(p, n) {}
  // a number that must be finite
  double F64() {
    const double d = F64Bits();
    if (!std::isfinite(d)) Fail();
    return Ok() ? d : 0.0;
  }
  CString Str() {
    WORD n = U16();
    const BYTE* b = Take(n);
    return b ? CString((const char*)b, (int)n) : CString();
  }
  PT Pt() {
    PT p;
    p.x = F64();
    p.y = F64();
    p.z = F64();
    return p;
  }
  RECTX Rect() {
    RECTX r;
    r.x1 = F64();
    r.y1 = F64();
    r.x2 = F64();
    r.y2 = F64();
    return r;
  }
  MTRX Mtrx() {
    MTRX m;
    const BYTE* b = Take(MTRX::STORE_SIZE);
    if (b && !m.FromBytes(b, MTRX::STORE_SIZE)) Fail();
    return m;
  }
  // the reading side of DemByteWriter::Field
  void Field(BYTE& v) { v = U8(); }
  void Field(WORD& v) { v = U16(); }
  void Field(DWORD& v) { v = U32(); }
  void Field(double& v) { v = F64(); }
  void Field(CString& s) { s = Str(); }
  void Field(PT& p) { p = Pt(); }
  void Field(RECTX& r) { r = Rect(); }
  void Field(MTRX& m) { m = Mtrx(); }
  template <DemFieldList R>
  void Field(R& rec) {
    DemForEachField(rec, [&](auto& x) { this->Field(x); });
  }
};
