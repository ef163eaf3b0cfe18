// Opening a compound file from outside bytes: it opens or fails with a storage
// code, and whatever opens can be walked, saved and opened again unchanged.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "ole/Storage.h"

namespace {

// Totals of one walk. The hash runs on through names and stream bytes in the order met, so order
// counts: 65 then 2 gives 65 * 31 + 2 = 2017, but 2 then 65 gives 127.
struct Walk {
  size_t elements = 0;
  size_t bytes = 0;
  uint32_t hash = 0;
};

void WalkStorage(IStorage* stg, Walk& w, int depth) {
  IEnumSTATSTG* e = nullptr;
  if (FAILED(stg->EnumElements(0, nullptr, 0, &e))) std::abort();
  STATSTG st;
  ULONG got = 0;
  while (e->Next(1, &st, &got) == S_OK && got == 1) {
    ++w.elements;
    for (const OLECHAR* p = st.pwcsName; *p; ++p) w.hash = w.hash * 31 + *p;
    if (st.type == STGTY_STREAM) {
      IStream* s = nullptr;
      if (FAILED(stg->OpenStream(st.pwcsName, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &s))) std::abort();
      uint8_t buf[4096];
      ULONG n = 0;
      size_t total = 0;
      // A read that fails midway also ends the loop; the size check below then catches the
      // shortfall.
      while (SUCCEEDED(s->Read(buf, sizeof buf, &n)) && n > 0) {
        for (ULONG i = 0; i < n; ++i) w.hash = w.hash * 31 + buf[i];
        total += n;
      }
      if (total != st.cbSize.QuadPart) std::abort();
      w.bytes += total;
      s->Release();
    } else if (depth < 64) {
      // The root is depth 0. Storages listed at depth 64 are counted and hashed but not entered,
      // which bounds the recursion; both walks stop at the same level, so their totals stay
      // comparable.
      IStorage* sub = nullptr;
      if (FAILED(stg->OpenStorage(st.pwcsName, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0, &sub)))
        std::abort();
      WalkStorage(sub, w, depth + 1);
      sub->Release();
    }
    // The name belongs to the caller and is freed only after its last use in opening the element.
    CoTaskMemFree(st.pwcsName);
  }
  e->Release();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  IStorage* stg = nullptr;
  HRESULT hr = svy::StgOpenStorageOnBytes(data, size, STGM_READ | STGM_SHARE_EXCLUSIVE, &stg);
  if (FAILED(hr)) {
    // Only these two codes count as a refusal; any other failure aborts.
    if (hr != STG_E_INVALIDHEADER && hr != STG_E_DOCFILECORRUPT) std::abort();
    return 0;
  }
  Walk first;
  WalkStorage(stg, first, 0);
  std::vector<uint8_t> saved;
  if (FAILED(svy::StgSaveToBytes(stg, saved))) std::abort();
  stg->Release();
  IStorage* again = nullptr;
  if (FAILED(svy::StgOpenStorageOnBytes(saved.data(), saved.size(), STGM_READ | STGM_SHARE_EXCLUSIVE, &again)))
    std::abort();
  Walk second;
  WalkStorage(again, second, 0);
  again->Release();
  if (first.elements != second.elements || first.bytes != second.bytes || first.hash != second.hash) std::abort();
  return 0;
}
