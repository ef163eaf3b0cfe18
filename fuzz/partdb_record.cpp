// Reads a part record image from arbitrary bytes. A damaged image must be refused
// whole (the record empty), never read past its end; an accepted one must write back
// byte for byte, and every field the visitor names must read.
#include <cstddef>
#include <cstdint>
#include <string>

#include "partdb/PartData.h"
#include "partdb/SvyKkData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PartData d;
  if (!d.SetImage(data, size)) {
    if (d.GetRecTypeNum() != 0 || !d.GetName().IsEmpty()) __builtin_trap();
    return 0;
  }
  std::string again = d.GetImage();
  if (again.size() != size || again.compare(0, size, reinterpret_cast<const char*>(data), size) != 0) __builtin_trap();
  for (int r = 0; r < d.GetRecTypeNum(); ++r) {
    bool fix = d.GetRecType(r) == PARTRT_FIX;
    int n = fix ? 1 : d.GetRepCnt(r);
    for (int f = 0; f < d.GetFieldNum(r); ++f) {
      DWORD code = d.GetFieldCode(r, f);
      for (int i = 0; i < n && i < 64; ++i) {
        DWORD w;
        double x;
        CString t;
        bool ok =
            fix ? (d.GetFixFieldData(r, code, w) || d.GetFixFieldData(r, code, x) || d.GetFixFieldData(r, code, t))
                : (d.GetRepFieldData(r, i, code, w) || d.GetRepFieldData(r, i, code, x) ||
                   d.GetRepFieldData(r, i, code, t));
        if (!ok) __builtin_trap();
      }
    }
  }
  d.GetHeader().GetReportNoName(3);
  SvyKkData k;
  if (k.Assign(d)) {
    DWORD a, b, c;
    CSvyKkArc arc;
    for (int i = 0; i < k.GetKkCnt() && i < 64; ++i) {
      k.GetKk(i, a);
      if (k.FindKkArc(i) >= 0 && !k.GetKkArc(i, arc)) __builtin_trap();
    }
    for (int i = 0; i < k.GetT3Cnt() && i < 64; ++i) k.GetT3(i, a, b, c);
    SVY_KKDB_ZOKUSEI z;
    if (k.GetZoku(z) && z.szFudosanNo[sizeof z.szFudosanNo - 1] != 0) __builtin_trap();
    SVY_KKDB_TK tk;
    k.Get_TK(tk);
  }
  return 0;
}
