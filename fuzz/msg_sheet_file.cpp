// The message-sheet reader on arbitrary file bytes, through the INI reader: a sheet read
// from any file keeps its values inside their buffers and a size that can be seen, writing
// it back leaves a file that reads the same, and the same bytes as the kinds' colour file
// give a colour of three bytes.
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
  std::string colors = svy::ToOsPath(TrelkIni().GetTrelkPath(TRELKPATH_USERSETTING) + "\\MSGDLGBAR.INI");
  if (FILE* c = fopen(colors.c_str(), "wb")) {
    fwrite(data, 1, size, c);
    fclose(c);
  }
  COLORREF color = 0;
  ReadMsgDlgBarIniColor(color, size & 1);
  if (color > 0xFFFFFF) abort();
  MsgDlgBar sheet("MsgDlg0000.ini", "", 0, 0, TRUE);
  if (sheet.m_strText.GetLength() > 254 || sheet.m_strCreateTime.GetLength() > 254) abort();
  if (sheet.m_nWidth < 1 || sheet.m_nHeight < 1 || sheet.m_color > 0xFFFFFF) abort();
  if (sheet.SaveSettings()) {
    MsgDlgBar again("MsgDlg0000.ini", "", 0, 0, TRUE);
    if (again.m_nLeft != sheet.m_nLeft || again.m_nTop != sheet.m_nTop || again.m_color != sheet.m_color ||
        again.m_nWidth != sheet.m_nWidth || again.m_nHeight != sheet.m_nHeight)
      abort();
  }
  return 0;
}
