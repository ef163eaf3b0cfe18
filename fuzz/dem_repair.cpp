// Fuzz target of the document-file check and the extension-record readers: a model loaded
// from the bytes is checked, and every element's records are read, whatever its trees hold.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "dem/DEM.h"
#include "dem/DEMELM.h"
#include "dem/DemExtRec.h"
#include "dem/DmExtElm.h"
#include "documents/DocFileRepair.h"
#include "suite/DmExtRec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // the record readers on the raw bytes
  CDMElementRec e;
  CDMGrupRec g;
  CDMAttrRecTbl t;
  e.FromBytes(data, size);
  g.FromBytes(data, size);
  t.FromBytes(data, size);

  DEM dem;
  DemInitData init;
  dem.Init(init);
  if (dem.LoadFromBytes(data, size) != DEM_OK) return 0;
  CheckDocRepairNeed(&dem);
  std::vector<ULONG> elms;
  dem.Store().ForEach([&](const DemRecHead* h) {
    if (h->kind == DEMOBJ_ELEMENT && h->IsLive()) elms.push_back(h->no);
  });
  for (ULONG no : elms) {
    DEMELM elm(&dem, no);
    GetDM_ExtElm(&elm, e, 0);
    GetDM_ExtElm(&elm, g);
    GetDM_ExtElm(&elm, t);
    DEM_SUNPODATA a;
    DEM_HIKILN b;
    DEM_BALLOON c;
    DEM_EXTNAME d;
    DEM_CONTDATA f;
    DEM_SUNPOHOJOLN h;
    DEM_ORDERDATA o;
    GetSunpoData(&elm, a);
    GetHikiLn(&elm, b);
    GetBalloon(&elm, c);
    GetElmExtName(&elm, d);
    GetContData(&elm, f);
    GetSunpoHojoLn(&elm, h);
    GetOrderData(&elm, o);
  }
  RebuildDmExtData(&dem);
  CheckDocRepairNeed(&dem);
  return 0;
}
