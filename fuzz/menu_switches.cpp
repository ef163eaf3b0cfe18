// Fuzz target of the category bar's "MenuSw" block: the bytes read into the switch table
// through a loading archive. A bad block ends in a CException*, never a crash or a leak; the
// table then holds what was read, and stores again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "frame/CVSvyMenuSwMgr.h"
#include "mfc/CArchive.h"
#include "mfc/CException.h"
#include "mfc/CMemFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  // an exact-size heap copy, so that a read past the end is caught
  BYTE* copy = static_cast<BYTE*>(std::malloc(size ? size : 1));
  if (size) std::memcpy(copy, data, size);
  CVSvyMenuSwMgr sw;
  try {
    CMemFile file(copy, (UINT)size);
    CArchive ar(&file, CArchive::load, 4096);
    sw.Serialize(ar);
  } catch (CException* e) {
    e->Delete();
  }
  std::free(copy);
  // what was read stores as a block of its own
  CMemFile out(1024);
  {
    CArchive ar(&out, CArchive::store, 4096);
    sw.Serialize(ar);
    ar.Close();
  }
  if (out.GetLength() < 8) std::abort();
  return 0;
}
