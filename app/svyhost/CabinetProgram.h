// The suite's document-cabinet program as svyhost and the tests run it: a hidden top-level
// window whose title the program writes as "WindowName" under its registry key, so that the
// launcher finds it, and which records each "PELORIN MSGWIN" message it is sent: the code
// (wParam), lParam and, for the texts of codes 2 and 3, the atom's text.
#pragma once
#include <string>
#include <vector>

#include "win32/WinTypes.h"
#include "win32/WinUser.h"

namespace svyhost {

// The cabinet program's key under HKEY_CURRENT_USER, until the base-system environment
// forms it from its own registry root.
inline constexpr char CABINET_REGKEY[] = "Software\\Trelk\\PELORIN2";
inline constexpr char CABINET_MSGNAME[] = "PELORIN MSGWIN";
inline constexpr char CABINET_WINDOWNAME[] = "PELORIN2 svyhost";

class CabinetProgram {
 public:
  struct Message {
    WPARAM code = 0;
    LPARAM lParam = 0;
    std::string atomText;  // CP932; empty unless code 2 or 3 named an atom
  };

  CabinetProgram() = default;
  CabinetProgram(const CabinetProgram&) = delete;
  CabinetProgram& operator=(const CabinetProgram&) = delete;
  ~CabinetProgram();

  // Makes the window titled `title` and writes the title under `regKey`.
  bool Create(const char* title, const char* regKey = CABINET_REGKEY);
  void Destroy();
  HWND Window() const { return m_hWnd; }
  const std::vector<Message>& Messages() const { return m_messages; }
  void Clear() { m_messages.clear(); }

 private:
  static LRESULT WndProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);
  HWND m_hWnd = nullptr;
  UINT m_msg = 0;
  std::vector<Message> m_messages;
};

}  // namespace svyhost
