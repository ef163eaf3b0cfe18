// The up-down control of the class library.
#pragma once
#include "mfc/CWnd.h"
#include "win32/CommCtrl.h"

// A thin layer over up-down messages: range, position and buddy live in the control, so its window
// must exist first.
class CSpinButtonCtrl : public CWnd {
  DECLARE_DYNAMIC(CSpinButtonCtrl)
 public:
  CSpinButtonCtrl() = default;
  using CWnd::Create;
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create(UPDOWN_CLASS, nullptr, dwStyle, rect, pParentWnd, nID);
  }
  // Shorts widen to int without loss, so both range setters share the 32-bit message.
  void SetRange(short nLower, short nUpper) { SetRange32(nLower, nUpper); }
  void SetRange32(int nLower, int nUpper) { SendMessage(UDM_SETRANGE32, (WPARAM)nLower, (LPARAM)nUpper); }
  // The control writes straight into the caller's two variables through the addresses passed.
  void GetRange32(int& lower, int& upper) const { SendMessage(UDM_GETRANGE32, (WPARAM)&lower, (LPARAM)&upper); }
  // Silent: UDN_DELTAPOS and the scroll messages come for the user's presses only.
  int SetPos(int nPos) { return SetPos32(nPos); }
  int SetPos32(int nPos) { return (int)SendMessage(UDM_SETPOS32, 0, (LPARAM)nPos); }
  int GetPos() const { return GetPos32(); }
  int GetPos32(LPBOOL lpbError = nullptr) const { return (int)SendMessage(UDM_GETPOS32, 0, (LPARAM)lpbError); }
  CWnd* SetBuddy(CWnd* pWndBuddy) {
    // A null argument is sent as a null handle; the result is the previous buddy, not the new one.
    return CWnd::FromHandle((HWND)SendMessage(UDM_SETBUDDY, (WPARAM)(pWndBuddy ? pWndBuddy->m_hWnd : nullptr)));
  }
  CWnd* GetBuddy() const { return CWnd::FromHandle((HWND)SendMessage(UDM_GETBUDDY)); }
};
