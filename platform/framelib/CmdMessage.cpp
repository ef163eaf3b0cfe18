/*
 * Collects messages and errors in one list shared by the whole process, in call order, until it is
 * cleared; a null text is stored as an empty one.
 */
#include "framelib/CmdMessage.h"

namespace {
std::vector<CMDMESSAGE>& Messages() {
  static std::vector<CMDMESSAGE> s_messages;
  return s_messages;
}
void Add(DWORD dwPart, int nKind, int nLevel, LPCTSTR lpszText) {
  CMDMESSAGE m;
  m.dwPart = dwPart;
  m.nKind = nKind;
  m.nLevel = nLevel;
  m.strText = lpszText ? lpszText : "";
  Messages().push_back(m);
}
}  // namespace

void CmdMessage(DWORD dwPart, LPCTSTR lpszText) { Add(dwPart, 0, 0, lpszText); }
void CmdErrMessage(DWORD dwPart, LPCTSTR lpszText, int nLevel) { Add(dwPart, 1, nLevel, lpszText); }

// This is a live reference: later messages appear in it and clearing empties it.
const std::vector<CMDMESSAGE>& svy::CmdMessages() { return Messages(); }
void svy::ClearCmdMessages() { Messages().clear(); }
