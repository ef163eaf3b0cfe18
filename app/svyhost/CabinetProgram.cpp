/*
 * Records the registered cabinet messages that reach one window. Create makes the window and
 * stores the object's pointer in it; WndProc reads that pointer back for each message and appends
 * to m_messages. Destroy ends the window but leaves the records, which stay until Clear.
 */
#include "svyhost/CabinetProgram.h"

#include <cstring>

#include "win32/Registry.h"

namespace svyhost {

namespace {
constexpr char kClass[] = "SvyCabinetProgram";
}

CabinetProgram::~CabinetProgram() { Destroy(); }

bool CabinetProgram::Create(const char* title, const char* regKey) {
  Destroy();
  WNDCLASS wc{};
  // The class is shared by the whole process, so a second object reuses it; registering the same
  // name twice would fail.
  if (!GetClassInfo(nullptr, kClass, &wc)) {
    wc = WNDCLASS{};
    wc.lpfnWndProc = &CabinetProgram::WndProc;
    wc.lpszClassName = kClass;
    if (!RegisterClass(&wc)) return false;
  }
  m_msg = RegisterWindowMessage(CABINET_MSGNAME);
  m_hWnd = CreateWindowEx(0, kClass, title, WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  if (!m_hWnd) return false;
  // Messages sent during CreateWindowEx still find a null pointer and go to DefWindowProc.
  SetWindowLongPtr(m_hWnd, GWLP_USERDATA, (LONG_PTR)this);
  HKEY key = nullptr;
  if (regKey && RegCreateKeyEx(HKEY_CURRENT_USER, regKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) ==
                    ERROR_SUCCESS) {
    RegSetValueEx(key, "WindowName", 0, REG_SZ, (const BYTE*)title, (DWORD)strlen(title) + 1);
    RegCloseKey(key);
  }
  return true;
}

void CabinetProgram::Destroy() {
  if (m_hWnd && IsWindow(m_hWnd)) DestroyWindow(m_hWnd);
  m_hWnd = nullptr;
}

LRESULT CabinetProgram::WndProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<CabinetProgram*>(GetWindowLongPtr(hWnd, GWLP_USERDATA));
  // The test of msg keeps WM_NULL, which is 0, from matching an m_msg that is still 0.
  if (self && msg == self->m_msg && msg) {
    Message m{wParam, lParam, {}};
    if ((wParam == 2 || wParam == 3) && lParam) {
      char buf[256] = {};
      if (GlobalGetAtomName((ATOM)lParam, buf, sizeof buf)) m.atomText = buf;
    }
    self->m_messages.push_back(m);
    return 1;
  }
  return DefWindowProc(hWnd, msg, wParam, lParam);
}

}  // namespace svyhost
