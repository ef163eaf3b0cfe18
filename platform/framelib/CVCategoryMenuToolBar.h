// The frame library's category bar: a text button per group of a command menu. The
// selected group's button shows checked, and its commands show on the link bar.
#pragma once
#include <vector>

#include "framelib/CVMenuToolBar.h"

class CVLinkMenuToolBar;
class CVMenuObj;

// The command ids of the category buttons (one per group, in menu order).
#define SVY_CATEGORY_FIRST_ID 0x7F00u
#define SVY_CATEGORY_LAST_ID 0x7FFFu

class CVCategoryMenuToolBar : public CVMenuToolBar {
  DECLARE_SERIAL(CVCategoryMenuToolBar)

 public:
  CVCategoryMenuToolBar() = default;
  ~CVCategoryMenuToolBar() override = default;

  // A button per group of the menu (the bar keeps the menu, which must outlive it or the
  // next Setup); the group selected before stays selected when the new menu has a group
  // of its name, else the first is. FALSE for no menu.
  virtual BOOL Setup(CVMenuObj* pMenu);
  // Selects the group of a category button (its command id); FALSE for 0 or a command
  // that is no category button of the bar.
  virtual BOOL Select(UINT nID);
  BOOL SelectByName(LPCTSTR lpszName);
  UINT GetSelected() const { return m_nSelected; }
  CString GetSelectedName() const;
  CVMenuObj* GetMenu() const { return m_pMenu; }
  // A category button's command selects its group; other commands go on to the frame.
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL ClickButton(int iIndex) override;
  // The category buttons are the bar's own commands: the frame's answer does not disable them.
  void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

  CVLinkMenuToolBar* m_pLinkBar = nullptr;

 protected:
  CVMenuObj* m_pMenu = nullptr;
  std::vector<const CVMenuObj*> m_groups;  // by button id - SVY_CATEGORY_FIRST_ID
  UINT m_nSelected = 0;
};
