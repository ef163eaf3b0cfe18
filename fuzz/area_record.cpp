// Fuzz target of the area record on a survey area's division: a block is taken only when
// it is a whole record, and a record taken in the new form is written back to the same
// bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "documents/CVTamrelSubData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SVY_AREACREATEDATA rec;
  if (!CVTamrelSubData::ParseAreaRecord(data, (DWORD)size, rec)) {
    if (rec.poly.GetNum() != 0) abort();  // a refused block leaves the record as it was
    return 0;
  }
  const int n = rec.poly.GetNum();
  if (n < 3 || n > 1999) abort();
  DWORD tag = 0;
  std::memcpy(&tag, data, 4);
  if (tag == SVYAREAREC_TAG) {
    std::vector<BYTE> again = CVTamrelSubData::MakeAreaRecord(rec.poly, rec.pt1, rec.pt2, rec.dwWord1, rec.dwWord2);
    if (again.size() != size || std::memcmp(again.data(), data, size) != 0) abort();
  }
  return 0;
}
