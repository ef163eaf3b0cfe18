// The message-sheet reader on arbitrary file bytes, through the INI reader: a sheet read
// from any file keeps its values inside their buffers and a size that can be seen, writing
// it back leaves a file that reads the same, and the same bytes as the kinds' colour file
// give a colour of three bytes.
#include <stdlib.h>

#include <cstdint>
#include <string>

#include "frame/MsgDlgBar.h"
#include "fuzz/FuzzScratch.h"
#include "suite/TrelkIni.h"
#include "win32/OsPath.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool made = [] {
    fuzz::ScratchFolder("svyfuzzsheet", "SVY_PRODUCT_ROOT", true);
    TrelkIni::CreateProductFolders({});
    return true;
  }();
  (void)made;
  // the same bytes as a sheet file and as the kinds' colour file
  if (!fuzz::WriteInput(svy::ToOsPath(MsgDlgBar::KindFolder(TRUE) + "\\MsgDlg0000.ini"), data, size)) return 0;
  if (!fuzz::WriteInput(svy::ToOsPath(TrelkIni().GetTrelkPath(TRELKPATH_USERSETTING) + "\\MSGDLGBAR.INI"), data, size))
    return 0;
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
