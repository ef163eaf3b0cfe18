// Fuzz target of the drawing-element model loader: whatever the bytes, loading gives a result
// code and either the whole model or none; a loaded model saves to bytes that load again to
// the same model. The same bytes go to the attribute-set reader.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "dem/DEM.h"
#include "dem/DEMOBJ.h"
#include "dem/DemAttr.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  DEM dem;
  DemInitData init;
  dem.Init(init);
  const std::string empty = dem.DumpCanonical();
  int rc = dem.LoadFromBytes(data, size);
  if (rc != DEM_OK) {
    if (dem.DumpCanonical() != empty) std::abort();  // a failed load leaves the model as it was
  } else {
    // walk every tree from the roots
    DEMOBJ root(&dem, DEM_ROOTNO), xroot(&dem, DEM_EXTROOTNO);
    for (DEMOBJ* top : {&root, &xroot}) {
      top->ResetChild();
      while (DEMOBJ* o = top->GetNextChild()) {
        o->GetChildCount();
        delete o;
      }
    }
    std::vector<BYTE> again;
    dem.SaveToBytes(again);
    DEM second;
    second.Init(init);
    if (second.LoadFromBytes(again.data(), again.size()) != DEM_OK) std::abort();
    if (second.DumpCanonical() != dem.DumpCanonical()) std::abort();
  }
  DemAttr attr(1, 1, 1, 1, 1, 1, 1);
  attr.FromBytes(data, size);
  return 0;
}
