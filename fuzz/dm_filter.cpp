// Fuzz target of the DM filter stream of a CAD document: a filter is taken only whole, and
// one taken saves and loads back to the same switches.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "ole/Storage.h"
#include "dem/DmDbDocManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  DmDbDocManager m;
  m.GetDmFilterManager()->SetBaseDrawSw(0, FALSE);
  const DmFilterManager before = *m.GetDmFilterManager();
  if (!m.ParseDmFilter(data, size)) {
    if (!(*m.GetDmFilterManager() == before)) abort();
    return 0;
  }
  IStorage* stg = nullptr;
  if (svy::StgCreateInMemory(&stg) != S_OK) abort();
  DmDbDocManager again;
  if (!m.SaveDmFilter(stg) || !again.LoadDmFilter(stg)) abort();
  if (!(*again.GetDmFilterManager() == *m.GetDmFilterManager())) abort();
  stg->Release();
  return 0;
}
