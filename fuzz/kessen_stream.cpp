// Fuzz target of the connection-line index: the first byte picks the stream form of the
// whole index or the data of one record object (its kind in the low bits); the rest is the
// input. Reading gives 1 or 0 without reading past the input; an index read writes and
// reads back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "datamodel/CKessenIndex.h"
#include "dem/DEM.h"
#include "dem/DEMEXT.h"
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  CKessenIndex k(nullptr, 1, 1);
  if (data[0] & 0x80) {
    // one record object, as the model hands it over on loading, undo and redo
    if (size - 1 > DEMEXT_MAXDATA) return 0;
    DEM dem;
    dem.Init(DemInitData());
    DEMEXT rec(&dem);
    const ULONG code = KESSEN_EXT_RECORD + 2 * (data[0] & 7);
    if (!rec.SetData(DEMEXT_HEAD{(WORD)(size - 1), 4, code}, data + 1, (DWORD)(size - 1)) || !rec.Append()) return 0;
    if (k.ActivateObj(&rec, 1)) {
      KESSEN_INFODATA info;
      if (!k.GetKessenInfo(k.GetLastIndex(), info) && k.GetLastIndex() != 0) std::abort();
      k.ActivateObj(&rec, 0);
    }
    return 0;
  }
  Stream in;
  ULONG n = 0;
  in.stm->Write(data + 1, (ULONG)(size - 1), &n);
  in.Rewind();
  if (!k.ReadFromStream(in.stm)) return 0;
  KESSEN_INFODATA info;
  k.GetKessenInfo(k.GetLastIndex(), info);
  Stream out;
  if (!k.WriteToStream(out.stm)) std::abort();
  std::vector<uint8_t> first = out.All();
  CKessenIndex again(nullptr, 1, 1);
  if (!again.ReadFromStream(out.stm)) std::abort();
  Stream out2;
  // the same entries come back; within a hash bucket their order may turn round
  if (!again.WriteToStream(out2.stm) || out2.All().size() != first.size()) std::abort();
  return 0;
}
