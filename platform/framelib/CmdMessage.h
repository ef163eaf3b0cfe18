// The host's command messages: what a command reports per part (or for the whole run, part
// 0) to the output pane. Kept in the order given, with their kind, so that the output pane
// stand-in and scripts show them.
#pragma once
#include <vector>

#include "mfc/CString.h"
#include "win32/WinTypes.h"

struct CMDMESSAGE {
  DWORD dwPart = 0;
  int nKind = 0;   // 0 a message, 1 an error
  int nLevel = 0;  // an error's level as the command gives it
  CString strText;
};

void CmdMessage(DWORD dwPart, LPCTSTR lpszText);
void CmdErrMessage(DWORD dwPart, LPCTSTR lpszText, int nLevel);

namespace svy {
const std::vector<CMDMESSAGE>& CmdMessages();
void ClearCmdMessages();
}  // namespace svy
