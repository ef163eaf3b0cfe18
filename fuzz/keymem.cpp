// Fuzz target of the "@KEY" block: the bytes as a block taken over from an element. A block
// that is taken answers every lookup inside its bytes, changes in place and archives its
// residual-area item or fails with 0; the same bytes as an element's figure block give their
// items or 0.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "datamodel/CKeyMem.h"
#include "datamodel/SvyCadFig.h"
#include "dem/DEM.h"
#include "dem/DEMEXT.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > SvyCadFig::FIG_MAXBLOCK) return 0;
  {
    // an exact-size heap copy, so that a read past the end is caught
    void* p = std::malloc(size ? size : 1);
    if (size) std::memcpy(p, data, size);
    CKeyMem km;
    if (!km.Attach(p, SvyCadFig::FIG_MAXBLOCK, (DWORD)size)) {
      std::free(p);
    } else {
      BYTE buf[64];
      for (DWORD key = 0; key <= 0x100; key = key ? key << 1 : 1) {
        km.GetLen(key);
        km.GetData(key, buf, sizeof buf);
      }
      SvyCadFig::CZanQsk z;
      CKeyMem::CObAdapter<SvyCadFig::CZanQsk> a(z);
      km.GetObject(SvyCadFig::FIG_ZANQSK, a);
      km.SetData(SvyCadFig::FIG_ADDR, "abcdefgh", 8);
      km.SetData(SvyCadFig::FIG_CZCODE, "x", 1);
      km.Remove(SvyCadFig::FIG_ZSKIDX);
      if (km.GetTotalSize() > SvyCadFig::FIG_MAXBLOCK) std::abort();
    }
  }
  // the same bytes on an element's extension object (no host: system 0)
  DEM dem;
  dem.Init(DemInitData());
  DEMEXT e(&dem);
  if (!e.SetData(DEMEXT_HEAD{(WORD)size, 0, SvyCadFig::FIG_EXTCODE}, data, (DWORD)size) || !e.Append()) return 0;
  ULONG v = 0;
  SvyCadFig::CQskPlace q;
  SvyCadFig::CZanQsk z;
  SvyCadFig::GetAddr(&e, v);
  SvyCadFig::GetQskPlace(&e, q);
  SvyCadFig::GetZanQsk(&e, z);
  SvyCadFig::SetSanFugo(&e, 7);
  return 0;
}
