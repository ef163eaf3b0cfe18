// The survey category bar ("測量メニュー"): a button per category of the survey command
// menu. The menu is of one of three types: 0 the standard menu, 1 and 2 the user's menus.
// Under the standard menu the user hides single categories from the bar's context menu
// (commands 256-285, one per button by its index); the hidden ones are kept by text in the
// switch table, saved as "MenuSw" with the bar's state (frame/CVSvyMenuSwMgr.h). Commands
// 287-289 switch the menu type, 290 opens the user menu's settings.
#pragma once
#include <memory>

#include "framelib/CVCategoryMenuToolBar.h"
#include "suite/CVfxPopupMenu.h"

class CCmdUI;
class CVSvyMenuSwMgr;

class CVSvyCategoryMenuToolBar : public CVCategoryMenuToolBar {
  DECLARE_SERIAL(CVSvyCategoryMenuToolBar)

 public:
  CVSvyCategoryMenuToolBar();
  ~CVSvyCategoryMenuToolBar() override;

  int GetMenuType() const { return m_nMenuType; }
  void SetMenuType(int nType) { m_nMenuType = nType; }
  CVSvyMenuSwMgr* GetMenuSw() const { return m_pMenuSw.get(); }

  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  // State section "VSvyCategoryMenuToolBar" with the switch table as "MenuSw".
  BOOL LoadState(LPCTSTR lpszProfileName = nullptr, int nIndex = -1, UINT uiID = (UINT)-1) override;
  BOOL SaveState(LPCTSTR lpszProfileName = nullptr, int nIndex = -1, UINT uiID = (UINT)-1) override;
  void OnReset() override;
  // The categories as a popup at a screen point (standard menu only, at most 30); FALSE,
  // with nothing shown, when there is nothing to list.
  BOOL ShowContextMenu(CPoint point) override;
  // Switches category button i on or off (the selected one hands its selection on first).
  void SwitchCategory(int i);

  afx_msg void OnUpdateCategorySw(CCmdUI* pCmdUI);
  afx_msg void OnUpdateMenuType(CCmdUI* pCmdUI);

 protected:
  // The switches on the buttons; the first forced on when none shows. TRUE when any changed.
  BOOL ApplySwitches();
  void Relayout();

  std::unique_ptr<CVSvyMenuSwMgr> m_pMenuSw;
  int m_nMenuType = 0;

  DECLARE_MESSAGE_MAP()
};

// The category bar's context menu: the dialog-control library's popup, that keeps every
// category command enabled.
class CMyVfxPopupMenu : public CVfxPopupMenu {
 public:
  explicit CMyVfxPopupMenu(int nStyle = 0) : CVfxPopupMenu(nStyle) {}
  ~CMyVfxPopupMenu() override = default;
  BOOL IsEnabledWithoutHandler(UINT) override { return TRUE; }
};
