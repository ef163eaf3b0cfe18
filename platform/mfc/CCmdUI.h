// The state of one command as the user sees it (enabled, checked, its text), asked of
// the command's handlers through the ON_UPDATE_COMMAND_UI entries before it is shown.
#pragma once
#include <string>

#include "mfc/CCmdTarget.h"

class CMenu;
class CWnd;

class CCmdUI {
 public:
  CCmdUI() = default;
  virtual ~CCmdUI() = default;

  UINT m_nID = 0;
  UINT m_nIndex = 0;
  CMenu* m_pMenu = nullptr;
  CMenu* m_pSubMenu = nullptr;
  CMenu* m_pParentMenu = nullptr;
  CWnd* m_pOther = nullptr;  // the control that shows the command (a button, a tool-bar)
  BOOL m_bEnableChanged = FALSE;
  BOOL m_bContinueRouting = FALSE;
  UINT m_nIndexMax = 0;

  virtual void Enable(BOOL bOn = TRUE);
  virtual void SetCheck(int nCheck = 1);
  virtual void SetRadio(BOOL bOn = TRUE);
  virtual void SetText(LPCTSTR lpszText);
  void ContinueRouting() { m_bContinueRouting = TRUE; }

  // Asks the target for the state; a command without a state handler is enabled exactly
  // when the target has a handler for it (with bDisableIfNoHndler).
  BOOL DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);
};

// The state a command would have, without showing it anywhere (a command is only carried
// out while it is enabled).
class CTestCmdUI : public CCmdUI {
 public:
  CTestCmdUI() : m_bEnabled(TRUE) {}
  void Enable(BOOL bOn) override {
    m_bEnabled = bOn;
    m_bEnableChanged = TRUE;
  }
  void SetCheck(int nCheck) override { m_nCheck = nCheck; }
  void SetRadio(BOOL bOn) override { m_nCheck = bOn ? 1 : 0; }
  void SetText(LPCTSTR lpszText) override { m_strText = lpszText ? lpszText : ""; }
  BOOL m_bEnabled;
  int m_nCheck = -1;  // -1: not set
  std::string m_strText;
};
