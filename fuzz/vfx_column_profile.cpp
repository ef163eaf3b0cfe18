// A list view's column widths read from an application profile of arbitrary bytes: the list
// takes them only when every width is there and sane.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "mfc/CListCtrl.h"
#include "mfc/CWinApp.h"
#include "suite/VfxUtil.h"

namespace {
std::string Folder() {
  static std::string f = [] {
    char tmpl[] = "/tmp/svyfuzzcolsXXXXXX";
    const char* d = mkdtemp(tmpl);
    std::string dir = d ? d : "/tmp";
    setenv("SVY_SETTINGS_DIR", dir.c_str(), 1);
    return dir;
  }();
  return f;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string os = Folder() + "/fuzzcols.ini";
  FILE* f = fopen(os.c_str(), "wb");
  if (!f) return 0;
  fwrite(data, 1, size, f);
  fclose(f);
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
