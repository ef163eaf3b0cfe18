// The class library's popup menu: the commands of a menu laid out on a menu bar of its
// own, shown at a point over the frame. Before it shows, the frame is asked
// (CFrameWnd::OnShowPopupMenu) and may change the items through GetMenuBar; FALSE from
// it cancels the menu. The user's choice (the host's responder) goes to the window that
// receives the popup's commands (SetMessageWnd), else to the frame. A popup made with
// new deletes itself once it has closed, as the class library's does; Create does not
// return before it has closed. Before it shows, each item's state (enabled, checked,
// text) is asked through OnCmdMsg, as is the command chosen: derived popups redirect both.
#pragma once
#include "framelib/CMFCToolBar.h"
#include "mfc/CWnd.h"

class CMFCToolBarMenuButton;

class CMFCPopupMenuBar : public CMFCToolBar {
  DECLARE_DYNAMIC(CMFCPopupMenuBar)

 public:
  CMFCPopupMenuBar();
  ~CMFCPopupMenuBar() override;
  // Takes the items of a menu in place of the bar's own; with bShowAllCommands every
  // item, else the ones that are not grayed out too (the class library hides none).
  BOOL ImportFromMenu(HMENU hMenu, BOOL bShowAllCommands = FALSE);
  // A menu of the bar's items, for the caller to destroy.
  HMENU ExportToMenu() const;
};

class CMFCPopupMenu : public CWnd {
  DECLARE_DYNAMIC(CMFCPopupMenu)

 public:
  CMFCPopupMenu();
  ~CMFCPopupMenu() override;

  // Shows the popup at a screen point; FALSE when the frame refused it or it had no items.
  virtual BOOL Create(CWnd* pWndParent, int x, int y, HMENU hMenu, BOOL bLocked = FALSE, BOOL bOwnMessage = FALSE);
  CMFCPopupMenuBar* GetMenuBar() { return &m_wndMenuBar; }
  // Removes every item before it shows.
  void RemoveAllItems() { m_wndMenuBar.RemoveAllButtons(); }
  // The window that gets the chosen command (null: the frame).
  void SetMessageWnd(CWnd* pWnd) { m_pMessageWnd = pWnd; }
  CWnd* GetMessageWnd() const { return m_pMessageWnd; }
  // The menu button that opened it (null for a context menu).
  CMFCToolBarMenuButton* GetParentButton() const { return m_pParentBtn; }
  void SetParentButton(CMFCToolBarMenuButton* p) { m_pParentBtn = p; }
  // The command the user chose (0: none), kept until the popup goes.
  UINT GetChosenCommand() const { return m_nChosen; }
  // The popup that is open now, for the frame's handlers.
  static CMFCPopupMenu* GetActiveMenu() { return s_pActive; }
  // Commands go to the message window, else to the frame.
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

  BOOL m_bAutoDelete = TRUE;  // set FALSE for a popup that is not made with new

 protected:
  CMFCPopupMenuBar m_wndMenuBar;
  CWnd* m_pMessageWnd = nullptr;
  CWnd* m_pParentWnd = nullptr;
  CMFCToolBarMenuButton* m_pParentBtn = nullptr;
  UINT m_nChosen = 0;
  static CMFCPopupMenu* s_pActive;
};
