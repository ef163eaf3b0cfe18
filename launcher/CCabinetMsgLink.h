// A short talk with the suite's document-cabinet program: its message window is found by
// the title the program keeps in the registry, and each code goes to it synchronously.
// Without the window the codes go nowhere and the caller's work goes on.
#pragma once
#include "mfc/CString.h"
#include "win32/WinTypes.h"

// The cabinet program's key under HKEY_CURRENT_USER, with its value "WindowName".
inline constexpr char WINS_CABINET_REGKEY[] = "Software\\Trelk\\PELORIN2";
inline constexpr char WINS_CABINET_MSGNAME[] = "PELORIN MSGWIN";

class CCabinetMsgLink {
 public:
  // Framed: code 103 now and 104 at the end. Then code 4 with the main window.
  explicit CCabinetMsgLink(int bFramed);
  ~CCabinetMsgLink();
  CCabinetMsgLink(const CCabinetMsgLink&) = delete;
  CCabinetMsgLink& operator=(const CCabinetMsgLink&) = delete;

  LRESULT Send(WPARAM wCode, LPARAM lParam) const;
  // The text as a global atom with the code; nothing when the atom cannot be added.
  void SendText(WPARAM wCode, LPCTSTR lpszText) const;
  HWND GetWindow() const { return m_hWnd; }

  // The registry's window name: at most 260 bytes of a string or multi-string value that
  // ends as one must; otherwise empty.
  static CString ReadWindowName();

 private:
  int m_bFramed;
  HWND m_hWnd = nullptr;
  UINT m_nMsg = 0;
};
