// Fuzz target of the DM code-record file: any bytes give a tree no deeper than the limit
// whose every record is a group or a code, and a search never fails on it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "suite/CDMCodeRec.h"

namespace {
void Walk(const CDMCodeRec& r, int depth) {
  if (depth > CDMCODEREC_MAXDEPTH) abort();
  for (int i = 0; i < r.GetRecSize(); ++i) {
    const CDMCodeRec* c = r.GetRecord(i);
    if (!c) abort();
    if (c->GetKind() == DMCODEREC_GROUP) Walk(*c, depth + 1);
    else if (c->GetKind() != DMCODEREC_CODE || c->GetRecSize()) abort();
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CDMCodeRec r;
  r.ReadBytes(std::string((const char*)data, size));
  Walk(r, 0);
  r.SerchRecord(1101, 0, 0);
  return 0;
}
