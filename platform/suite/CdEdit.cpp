/*
 * Queues starts of cdedit in one shared list, each with the program path, the file and any
 * non-empty text as arguments; an empty file name is refused.
 */
#include "suite/CdEdit.h"

#include "suite/TrelkIni.h"

CString GetOpenCdeditPath() { return TrelkIni().GetTrelkPath(TRELKPATH_PROGRAM) + "\\cdedit.exe"; }

namespace cdedit {
std::vector<Start>& Starts() {
  static std::vector<Start> s;
  return s;
}
}  // namespace cdedit

BOOL OpenCdedit(const CString& strFile, const CString& strText) {
  if (strFile.IsEmpty()) return FALSE;
  cdedit::Start s;
  s.program = GetOpenCdeditPath();
  s.args.push_back(strFile);
  if (!strText.IsEmpty()) s.args.push_back(strText);
  cdedit::Starts().push_back(s);
  return TRUE;
}
