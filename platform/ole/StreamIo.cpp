/*
 * Values are packed into a small array low byte first and go through StmWriteAll or StmReadExact,
 * where a null stream, a failed call and a short count become false.
 */
#include "ole/StreamIo.h"

namespace svy {

bool StmWriteAll(IStream* pStm, const void* p, ULONG n) {
  if (!pStm) return false;
  if (n == 0) return true;
  ULONG done = 0;
  return pStm->Write(p, n, &done) == S_OK && done == n;
}

bool StmWriteU16(IStream* pStm, WORD v) {
  BYTE b[2] = {BYTE(v), BYTE(v >> 8)};
  return StmWriteAll(pStm, b, 2);
}

bool StmWriteU32(IStream* pStm, DWORD v) {
  BYTE b[4] = {BYTE(v), BYTE(v >> 8), BYTE(v >> 16), BYTE(v >> 24)};
  return StmWriteAll(pStm, b, 4);
}

bool StmReadExact(IStream* pStm, void* p, ULONG n) {
  if (!pStm) return false;
  if (n == 0) return true;
  ULONG got = 0;
  HRESULT hr = pStm->Read(p, n, &got);
  // A stream may answer a short read with S_FALSE, which passes SUCCEEDED, so the count has to be
  // tested as well.
  return SUCCEEDED(hr) && got == n;
}

bool StmReadU16(IStream* pStm, WORD& v) {
  BYTE b[2];
  if (!StmReadExact(pStm, b, 2)) return false;
  v = WORD(b[0] | (b[1] << 8));
  return true;
}

bool StmReadU32(IStream* pStm, DWORD& v) {
  BYTE b[4];
  if (!StmReadExact(pStm, b, 4)) return false;
  v = DWORD(b[0]) | DWORD(b[1]) << 8 | DWORD(b[2]) << 16 | DWORD(b[3]) << 24;
  return true;
}

bool StmRemaining(IStream* pStm, ULONGLONG& left) {
  if (!pStm) return false;
  LARGE_INTEGER zero;
  zero.QuadPart = 0;
  ULARGE_INTEGER pos;
  STATSTG st;
  if (FAILED(pStm->Seek(zero, STREAM_SEEK_CUR, &pos))) return false;
  if (FAILED(pStm->Stat(&st, STATFLAG_NONAME))) return false;
  // A position past the end gives 0; subtracting 12 from a size of 10 would wrap to a huge
  // unsigned number.
  left = st.cbSize.QuadPart > pos.QuadPart ? st.cbSize.QuadPart - pos.QuadPart : 0;
  return true;
}

bool StmSkip(IStream* pStm, ULONGLONG n) {
  ULONGLONG left = 0;
  // Seek can move past the end of a stream, so the bound is tested first.
  if (!StmRemaining(pStm, left) || left < n) return false;
  LARGE_INTEGER d;
  d.QuadPart = (LONGLONG)n;
  return SUCCEEDED(pStm->Seek(d, STREAM_SEEK_CUR, nullptr));
}

}  // namespace svy
