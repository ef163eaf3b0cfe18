// A list view's column widths read from an application profile of arbitrary bytes: the list
// takes them only when every width is there and sane.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "fuzz/FuzzScratch.h"
#include "mfc/CListCtrl.h"
#include "mfc/CWinApp.h"
#include "suite/VfxUtil.h"

namespace {
std::string Folder() { return fuzz::ScratchFolder("svyfuzzcols", "SVY_SETTINGS_DIR"); }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string os = Folder() + "/fuzzcols.ini";
  if (!fuzz::WriteInput(os, data, size)) return 0;
  static CWinApp* app = new CWinApp("fuzzcols");
  static CWnd* host = [] {
    auto* w = new CWnd;
    w->CreateEx(0, "Static", "", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr);
    return w;
  }();
  (void)app;
  CListCtrl list;
  if (!list.Create(WS_CHILD | LVS_REPORT, CRect(0, 0, 300, 200), host, 1)) return 0;
  for (int i = 0; i < 4; ++i) list.InsertColumn(i, "c", LVCFMT_LEFT, 50);
  VfxLoadListViewColumnProfile(&list, "SvyFrame\\SvyKktListCtrl");
  for (int i = 0; i < 4; ++i) {
    int w = list.GetColumnWidth(i);
    if (w < 0 || w > kVfxMaxColumnWidth) __builtin_trap();
  }
  list.DestroyWindow();
  return 0;
}
