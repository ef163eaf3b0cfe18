// The class library's menu button: a tool-bar button with a drop-down list of commands,
// taken from a menu (CreateFromMenu). A click opens the list as a popup menu over the
// bar's frame; the command chosen goes to the frame as the bar's own would.
#pragma once
#include <memory>
#include <vector>

#include "framelib/CMFCToolBarButton.h"
#include "win32/WinUser.h"

class CMFCPopupMenu;

class CMFCToolBarMenuButton : public CMFCToolBarButton {
  DECLARE_SERIAL(CMFCToolBarMenuButton)

 public:
  CMFCToolBarMenuButton();
  CMFCToolBarMenuButton(UINT uiID, HMENU hMenu, int iImage, LPCTSTR lpszText = nullptr, BOOL bUserButton = FALSE);
  CMFCToolBarMenuButton(const CMFCToolBarMenuButton& src);
  ~CMFCToolBarMenuButton() override;

  void CopyFrom(const CMFCToolBarButton& src) override;
  void Serialize(CArchive& ar) override;
  BOOL IsDropDown() const override { return TRUE; }
  BOOL HasMenu() const override { return TRUE; }

  // Takes the items of a menu (sub-menus become items with items of their own); a null
  // menu leaves the list empty.
  virtual void CreateFromMenu(HMENU hMenu);
  // A menu of the items, for the caller to destroy.
  virtual HMENU CreateMenu() const;
  // The items: commands, separators (TBBS_SEPARATOR) and sub-menus (items of their own).
  const std::vector<std::unique_ptr<CMFCToolBarMenuButton>>& GetCommands() const { return m_commands; }
  void RemoveAllSubItems() { m_commands.clear(); }
  // A click opens the list (OpenPopupMenu).
  BOOL OnClick(CWnd* pWnd, BOOL bDelay = TRUE) override;
  // Opens the list under the button over the frame of pWnd (the bar); FALSE when there is
  // nothing to list.
  virtual BOOL OpenPopupMenu(CWnd* pWnd);
  // The popup the last click opened, while it is open.
  CMFCPopupMenu* GetPopupMenu() const { return m_pPopupMenu; }
  // The window the popup's commands go to (null: where the bar sends its own).
  void SetMessageWnd(CWnd* pWnd) { m_pWndMessage = pWnd; }
  CWnd* GetMessageWnd() const { return m_pWndMessage; }

  // Item flags of the menu the item came from (MF_GRAYED, MF_CHECKED).
  UINT m_nMenuFlags = 0;

 protected:
  // What a click would list; by default the items as they are. Derived buttons that
  // take their list from elsewhere fill it here.
  virtual void OnBeforeDropDown() {}
  // The popup a click opens (made with new; it deletes itself once closed). Derived
  // buttons give their own kind of popup.
  virtual CMFCPopupMenu* CreatePopupMenu();

  std::vector<std::unique_ptr<CMFCToolBarMenuButton>> m_commands;
  CMFCPopupMenu* m_pPopupMenu = nullptr;
  CWnd* m_pWndMessage = nullptr;
};
