// Fuzz target of the launchers' command archives: a table read from any bytes fails with
// an exception of the class library or is read whole, and a table read whole is stored
// and read back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "launcher/CWinsCmdTbl.h"
#include "mfc/CArchive.h"
#include "mfc/CMemFile.h"

namespace {

bool Load(CWinsCmdTbl& t, const std::string& bytes) {
  std::string copy = bytes;
  CMemFile f(reinterpret_cast<BYTE*>(copy.data()), (UINT)copy.size());
  try {
    CArchive ar(&f, CArchive::load, 128);
    t.Serialize(ar);
    ar.Close();
  } catch (CException* e) {
    e->Delete();
    return false;
  }
  return true;
}

std::string Store(CWinsCmdTbl& t) {
  CMemFile f;
  {
    CArchive ar(&f, CArchive::store);
    t.Serialize(ar);
    ar.Close();
  }
  std::string out((size_t)f.GetLength(), '\0');
  f.SeekToBegin();
  f.Read(out.data(), (UINT)out.size());
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CWinsCmdTbl t;
  if (!Load(t, std::string((const char*)data, size))) return 0;
  const std::string once = Store(t);
  CWinsCmdTbl again;
  if (!Load(again, once) || Store(again) != once) abort();
  return 0;
}
