// Loads a drawing kind (from an archive and through the stream wrapper), a drawing
// style or a sheet record from arbitrary bytes. The first byte picks the class; the rest
// is the archive. Whatever was read, also after a failure, must store again.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "attributes/SvyZumenKind.h"
#include "mfc/CArchive.h"
#include "mfc/CMemFile.h"
#include "ole/Storage.h"

namespace {

template <class T>
void StoreAgain(T& obj) {
  CMemFile out;
  CArchive st(&out, CArchive::store);
  obj.Serialize(st);
  st.Close();
}

template <class T>
void LoadAndStore(const std::vector<BYTE>& body) {
  T obj;
  std::vector<BYTE> copy = body;
  CMemFile mf(copy.empty() ? nullptr : copy.data(), (UINT)copy.size());
  try {
    CArchive ar(&mf, CArchive::load);
    obj.Serialize(ar);
    ar.Close();
  } catch (CException* e) {
    e->Delete();
  }
  StoreAgain(obj);
}

void ThroughStream(const std::vector<BYTE>& body) {
  IStorage* stg = nullptr;
  IStream* stm = nullptr;
  if (svy::StgCreateInMemory(&stg) != S_OK) return;
  if (stg->CreateStream(svy::OleName("S"), STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_CREATE, 0, 0, &stm) == S_OK) {
    ULONG n = 0;
    if (!body.empty()) stm->Write(body.data(), (ULONG)body.size(), &n);
    LARGE_INTEGER zero{};
    stm->Seek(zero, STREAM_SEEK_SET, nullptr);
    SvyZumenKind kind;
    kind.ReadFromStream(stm);
    stm->Seek(zero, STREAM_SEEK_SET, nullptr);
    kind.WriteToStream(stm);
    stm->Release();
  }
  stg->Release();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  // An exact-size copy, so that a read past the end is caught by the sanitizer.
  const std::vector<BYTE> body(data + 1, data + size);
  try {
    switch (data[0] % 10) {
      case 0: LoadAndStore<SvyZumenKind>(body); break;
      case 1: ThroughStream(body); break;
      case 2: LoadAndStore<SVY_SAKUZUJKN>(body); break;
      case 3: LoadAndStore<SvyPlcZkk>(body); break;
      case 4: LoadAndStore<SvyHoganZsk>(body); break;
      case 5: LoadAndStore<SvySinseZsk>(body); break;
      case 6: LoadAndStore<HeimenZsk>(body); break;
      case 7: LoadAndStore<DesiZsk>(body); break;
      case 8: LoadAndStore<JudanZsk>(body); break;
      case 9: LoadAndStore<OudanZsk>(body); break;
    }
  } catch (CException* e) {
    e->Delete();
  }
  return 0;
}
