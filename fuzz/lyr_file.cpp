// Fuzz target of the layer-division file: the bytes as a ".Lyr" archive. Loading appends what
// it read or fails with an exception of the class library; every name read ends within its
// field, and what was read stores and loads back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "datamodel/SvyDefDivision.h"
#include "mfc/CArchive.h"
#include "mfc/CException.h"
#include "mfc/CMemFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<BYTE> body(data, data + size);
  CMemFile mf(body.empty() ? nullptr : body.data(), (UINT)body.size());
  SvyDefDivision d;
  bool ok = true;
  try {
    CArchive ar(&mf, CArchive::load, 4096);
    d.Serialize(ar);
    ar.Close();
  } catch (CException* e) {
    e->Delete();
    ok = false;
  }
  for (int i = 0; i < d.GetCount(); i++) {
    DEFDIVISION_DATA r;
    d.Get(i, r);
    if (strnlen(r.szName, sizeof r.szName) >= sizeof r.szName) std::abort();
  }
  d.BrankID();
  d.GetMaxLenID();
  if (!ok) return 0;
  CMemFile out;
  {
    CArchive ar(&out, CArchive::store, 4096);
    d.Serialize(ar);
    ar.Close();
  }
  out.SeekToBegin();
  SvyDefDivision again;
  CArchive ar(&out, CArchive::load, 4096);
  again.Serialize(ar);
  ar.Close();
  if (again.GetCount() != d.GetCount()) std::abort();
  for (int i = 0; i < d.GetCount(); i++) {
    DEFDIVISION_DATA a, b;
    d.Get(i, a);
    again.Get(i, b);
    if (a.dwID != b.dwID || std::strcmp(a.szName, b.szName) != 0) std::abort();
  }
  return 0;
}
