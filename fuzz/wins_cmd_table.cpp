// Fuzz target of the launchers' command archives (the launcher's "tcW@" table and the CAD
// palette's "taW@" table): a table read from any bytes fails with an exception of the
// class library or is read whole, and a table read whole is stored and read back to the
// same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "launcher/CWinsCadCmdTbl.h"
#include "launcher/CWinsCmdTbl.h"
#include "mfc/CArchive.h"
#include "mfc/CMemFile.h"

namespace {

template <class Tbl>
bool Load(Tbl& t, const std::string& bytes) {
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

template <class Tbl>
std::string Store(Tbl& t) {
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

template <class Tbl>
void RoundTrip(const std::string& bytes) {
  Tbl t;
  if (!Load(t, bytes)) return;
  const std::string once = Store(t);
  Tbl again;
  if (!Load(again, once) || Store(again) != once) abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes((const char*)data, size);
  RoundTrip<CWinsCmdTbl>(bytes);
  RoundTrip<CWinsCadCmdTbl>(bytes);
  return 0;
}
