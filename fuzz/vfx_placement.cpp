// A dialog's placement memory read from arbitrary file bytes: a stored rectangle is used only
// when it is whole, of a sane size and on a monitor, and then lies inside the work area.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "fuzz/FuzzScratch.h"
#include "suite/iSizControl.h"

namespace {
std::string Folder() { return fuzz::ScratchFolder("svyfuzzplace", "SVY_SETTINGS_DIR"); }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string os = Folder() + "/VCmd0_1.ini";
  if (!fuzz::WriteInput(os, data, size)) return 0;
  iSizControl s("VCmd0_1.ini", "tamrel.dll", 601);
  RECT r{};
  int show = 0;
  if (s.GetDefault(&r, &show)) {
    // on the screen, inside the (default) work area of 1920 x 1040
    if (r.left < 0 || r.top < 0 || r.right > 1920 || r.bottom > 1040 || r.right <= r.left || r.bottom <= r.top)
      __builtin_trap();
  }
  return 0;
}
