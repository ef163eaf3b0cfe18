// Loads every attribute record and set from arbitrary bytes. The first byte picks the
// class, the next two the schema handed to a sub-record; the rest is the archive.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "attributes/CADJKN_FONT.h"
#include "attributes/SVYCAD_ROUNDJKN.h"
#include "attributes/SvyCadDrawJkn.h"
#include "attributes/SvyCadJknStr.h"
#include "attributes/SvyCadJkn_LnAttr.h"
#include "mfc/CArchive.h"
#include "mfc/CMemFile.h"

namespace {

template <class T>
void LoadHeaded(CArchive& ar) {
  T obj;
  obj.Serialize(ar);
  // What was loaded must store again whole.
  CMemFile out;
  CArchive st(&out, CArchive::store);
  obj.Serialize(st);
  st.Close();
}

template <class T>
void LoadSub(CArchive& ar, unsigned long schema) {
  T obj;
  obj.Serialize(ar, schema);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  const unsigned kind = data[0];
  const unsigned long schema = data[1] | (unsigned(data[2]) << 8);
  // An exact-size copy, so that a read past the end is caught by the sanitizer.
  std::vector<BYTE> body(data + 3, data + size);
  if (kind % 16 == 15) {
    SVYCAD_ROUNDJKN r;
    r.SetImage(body.data(), (UINT)body.size());
    return 0;
  }
  CMemFile mf(body.empty() ? nullptr : body.data(), (UINT)body.size());
  try {
    CArchive ar(&mf, CArchive::load);
    switch (kind % 16) {
      case 5: LoadHeaded<SVYCAD_ROUNDJKN>(ar); break;
      case 6: { CADJKN_FONT f; f.Serialize(ar); break; }
      case 7: LoadSub<SvyCadJkn_LnAttr>(ar, schema); break;
      case 8: LoadSub<SvyCadJknStr>(ar, schema); break;
      case 9: LoadSub<SvyCadDrawJkn>(ar, schema); break;
    }
    ar.Close();
  } catch (CException* e) {
    e->Delete();
  }
  return 0;
}
