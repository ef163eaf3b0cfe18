/*
 * Finds another program's window by a title read from the registry and sends it coded messages.
 * The constructor looks the window up once and registers the message number before the first Send;
 * without a window Send returns 0.
 */
#include "launcher/CCabinetMsgLink.h"

#include "framelib/Tlk.h"
#include "mfc/CWnd.h"
#include "win32/Registry.h"
#include "win32/WinUser.h"

CString CCabinetMsgLink::ReadWindowName() {
  HKEY key = nullptr;
  if (RegOpenKeyEx(HKEY_CURRENT_USER, WINS_CABINET_REGKEY, 0, KEY_READ, &key) != ERROR_SUCCESS) return CString();
  BYTE buf[260] = {};
  DWORD size = sizeof buf, type = 0;
  const LONG r = RegQueryValueEx(key, "WindowName", nullptr, &type, buf, &size);
  RegCloseKey(key);
  // Registry strings may be stored without their ending zero, so it is checked before buf is read
  // as a C string.
  if (r != ERROR_SUCCESS || size == 0 || size > sizeof buf || buf[size - 1] != 0) return CString();
  if (type == REG_SZ || type == REG_EXPAND_SZ) return CString((const char*)buf);
  // A list ends in two zeros, or is a lone zero when empty; its first string is taken.
  if (type == REG_MULTI_SZ && (size == 1 || buf[size - 2] == 0)) return CString((const char*)buf);
  return CString();
}

CCabinetMsgLink::CCabinetMsgLink(int bFramed) : m_bFramed(bFramed) {
  const CString name = ReadWindowName();
  if (!name.IsEmpty()) m_hWnd = ::FindWindowA(nullptr, name);
  m_nMsg = ::RegisterWindowMessage(WINS_CABINET_MSGNAME);
  if (m_bFramed) Send(103, 0);
  CWnd* main = TlkGetMainWnd();
  Send(4, (LPARAM)(main ? main->GetSafeHwnd() : nullptr));
}

CCabinetMsgLink::~CCabinetMsgLink() {
  if (m_bFramed) Send(104, 0);
}

LRESULT CCabinetMsgLink::Send(WPARAM wCode, LPARAM lParam) const {
  return m_hWnd ? ::SendMessage(m_hWnd, m_nMsg, wCode, lParam) : 0;
}

void CCabinetMsgLink::SendText(WPARAM wCode, LPCTSTR lpszText) const {
  // SendMessage returns only after the receiver is done, so the atom can be deleted right after
  // it.
  const ATOM atom = ::GlobalAddAtom(lpszText);
  if (!atom) return;
  Send(wCode, (LPARAM)atom);
  ::GlobalDeleteAtom(atom);
}
