// Fuzz target of the arc expansion of polygons: the bytes as a tolerance and a vertex list
// (three doubles each; a first byte of a vertex's x chooses an arc marker). The expansion must
// give null or a polygon without markers, never read outside the list.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "partdrawing/ExpandPolyArcs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < sizeof(double)) return 0;
  double tol;
  std::memcpy(&tol, data, sizeof tol);
  data += sizeof tol;
  size -= sizeof tol;
  const size_t n = size / (1 + 3 * sizeof(double));
  if (n > 4000) return 0;
  POLY src((unsigned short)n);
  for (size_t i = 0; i < n; ++i) {
    const uint8_t* v = data + i * (1 + 3 * sizeof(double));
    PT p;
    std::memcpy(&p.x, v + 1, sizeof(double));
    std::memcpy(&p.y, v + 1 + sizeof(double), sizeof(double));
    std::memcpy(&p.z, v + 1 + 2 * sizeof(double), sizeof(double));
    src.Add((v[0] & 3) == 0 ? POLY::ArcMark() : p);
  }
  std::unique_ptr<POLY> out(ExpandPolyArcs(src, tol));
  if (out && (out->GetNum() < 3 || out->IsWithArc())) __builtin_trap();
  return 0;
}
