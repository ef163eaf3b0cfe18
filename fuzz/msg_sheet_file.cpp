// The message-sheet reader on arbitrary file bytes: a sheet read from any file keeps its
// values inside their buffers, and writing it back leaves a file that reads the same.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "frame/MsgDlgBar.h"
#include "suite/TrelkIni.h"
#include "win32/OsPath.h"

namespace {
std::string ProductRoot() {
  static std::string root = [] {
    char tmpl[] = "/tmp/svyfuzzsheetXXXXXX";
    const char* d = mkdtemp(tmpl);
    std::string r = d ? d : "/tmp";
    setenv("SVY_PRODUCT_ROOT", r.c_str(), 1);
    TrelkIni::CreateProductFolders({});
    return r;
  }();
  return root;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ProductRoot();
  std::string os = svy::ToOsPath(MsgDlgBar::KindFolder(TRUE) + "\\MsgDlg0000.ini");
  FILE* f = fopen(os.c_str(), "wb");
  if (!f) return 0;
  fwrite(data, 1, size, f);
  fclose(f);
  MsgDlgBar sheet("MsgDlg0000.ini", "", 0, 0, TRUE);
  if (sheet.m_strText.GetLength() > 254) abort();
  if (sheet.SaveSettings()) {
    MsgDlgBar again("MsgDlg0000.ini", "", 0, 0, TRUE);
    if (again.m_nLeft != sheet.m_nLeft || again.m_nTop != sheet.m_nTop || again.m_color != sheet.m_color) abort();
  }
  return 0;
}
