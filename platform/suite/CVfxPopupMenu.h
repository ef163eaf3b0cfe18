// The dialog-control library's popup menu: shows a menu at a point, asks the receiving
// window for the state of its commands first, and hands it the command the user chose.
#pragma once
#include "mfc/CObject.h"
#include "win32/WinUser.h"

class CWnd;

class CVfxPopupMenu : public CObject {
 public:
  // nStyle is kept for the derived menus; 0 is the plain menu.
  explicit CVfxPopupMenu(int nStyle = 0) : m_nStyle(nStyle) {}
  ~CVfxPopupMenu() override = default;

  // The window that answers the command updates and receives the command; without one, the
  // window given to Create.
  void SetMessageWnd(CWnd* pWnd) { m_pMessageWnd = pWnd; }
  CWnd* GetMessageWnd() const { return m_pMessageWnd; }

  // Shows hMenu at (x, y) on the screen over pParent and waits for the user. bLocked: the
  // command is sent before Create returns (otherwise posted); bOwnMessage: the command is
  // only kept (GetSelectedCmd), not sent. The menu is not changed but for its states, and
  // the caller keeps it. FALSE when it cannot be shown.
  virtual BOOL Create(CWnd* pParent, int x, int y, HMENU hMenu, BOOL bLocked = TRUE, BOOL bOwnMessage = FALSE);
  // Whether a command that the receiving window has no handler for stays enabled; the
  // plain menu greys it, as the frame's menus do.
  virtual BOOL IsEnabledWithoutHandler(UINT nID);

  UINT GetSelectedCmd() const { return m_nSelected; }
  int GetStyle() const { return m_nStyle; }

 private:
  int m_nStyle;
  CWnd* m_pMessageWnd = nullptr;
  UINT m_nSelected = 0;
};
