/*
 * Reads a table format file whole into memory, without looking at its content, and builds the path
 * of the folder that holds the formats of one type.
 */
#include "suite/VHyoMaker.h"

#include "mfc/CException.h"
#include "mfc/CFile.h"
#include "suite/TrelkIni.h"

int VHyoMaker::Load(const char* path) {
  // Emptied first, so that a failed load leaves no earlier format behind.
  m_format.clear();
  CFile file;
  if (!path || !*path || !file.Open(path, CFile::modeRead | CFile::shareDenyWrite)) return -1;
  try {
    const ULONGLONG len = file.GetLength();
    if (len > 0x7FFFFFFF) return -2;
    std::vector<BYTE> buf((size_t)len);
    if (len && file.Read(buf.data(), (UINT)len) != (UINT)len) return -2;
    // Swapped in only after a complete read; a short read never reaches m_format.
    m_format.swap(buf);
  } catch (CException* e) {
    e->Delete();
    return -2;
  }
  return 0;
}

CString GetSvyHyoFolderName(int hyoType) {
  CString folder;
  folder.Format("%s\\SvyHyo\\Type%d\\", TrelkIni().GetSystemDefDataPath(TRELKSYS_CAD).GetString(), hyoType);
  return folder;
}
