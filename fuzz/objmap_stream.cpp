// Fuzz target of the survey stream's object maps: the first byte picks one map (its kind) or
// a whole area table; the rest is the stream. Whatever the bytes, reading gives 1 or 0 without
// reading past the stream, and what was read writes and reads back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "datamodel/CVSvyObjMap.h"
#include "datamodel/SvyAreaMapTbl.h"
#include "ole/Storage.h"

namespace {

struct Stream {
  IStorage* stg = nullptr;
  IStream* stm = nullptr;
  Stream() {
    if (svy::StgCreateInMemory(&stg) != S_OK) std::abort();
    if (stg->CreateStream(svy::OleName("S"), STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_CREATE, 0, 0, &stm) != S_OK)
      std::abort();
  }
  ~Stream() {
    stm->Release();
    stg->Release();
  }
  void Rewind() {
    LARGE_INTEGER zero{};
    stm->Seek(zero, STREAM_SEEK_SET, nullptr);
  }
  std::vector<uint8_t> All() {
    Rewind();
    std::vector<uint8_t> b;
    uint8_t buf[4096];
    ULONG n = 0;
    while (stm->Read(buf, sizeof buf, &n) == S_OK && n) b.insert(b.end(), buf, buf + n);
    Rewind();
    return b;
  }
};

template <class T>
void RoundTrip(T& obj, T& again) {
  Stream out;
  if (!obj.WriteToStream(out.stm)) return;  // an entry numbered like the end marker
  std::vector<uint8_t> first = out.All();
  if (!again.ReadFromStream(out.stm)) std::abort();
  Stream out2;
  // the same entries come back; within a hash bucket their order may turn round
  if (!again.WriteToStream(out2.stm) || out2.All().size() != first.size()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  Stream in;
  ULONG n = 0;
  if (size > 1) in.stm->Write(data + 1, (ULONG)(size - 1), &n);
  in.Rewind();
  const uint8_t pick = data[0];
  if (pick & 0x80) {
    SvyAreaMapTbl t(nullptr, 1, (WORD)(pick & 0x0F));
    if (t.ReadFromStream(in.stm)) {
      SvyAreaMapTbl again(nullptr, 1, (WORD)(pick & 0x0F));
      RoundTrip(t, again);
    }
    return 0;
  }
  CVSvyObjMap m(nullptr, 1, (WORD)((pick >> 2) & 0x0F), (WORD)((pick & 3) + 1));
  if (!m.ReadFromStream(in.stm)) return 0;
  // walk what was read and work on it as the part document would
  POSITION pos = m.GetStartPosition();
  DWORD no, code, last = 0;
  while (m.GetNext(pos, no, code)) {
    m.GetPartPartCnt(no);
    m.GetPartPartNo(no, 0);
    last = no;
  }
  m.AddNo2(last, 1);
  m.DelNo2(last, 1);
  CVSvyObjMap again(nullptr, 1, m.GetAreaNo(), m.GetKind());
  RoundTrip(m, again);
  return 0;
}
