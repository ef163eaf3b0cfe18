// The frame library's menu button whose list is made when it opens: by default the
// sub-menu of the host's main menu that a path of item texts names ("ファイル" >
// "測量データの インポート"; an item's access key "(&F)" or "&" does not count). Buttons
// that list a menu of their own override SetupCommandLists.
#pragma once
#include "framelib/CVToolBarMenuButton.h"
#include "mfc/CStringArray.h"

class CVDynamicMenuToolBarButton : public CVToolBarMenuButton {
  DECLARE_SERIAL(CVDynamicMenuToolBarButton)

 public:
  CVDynamicMenuToolBarButton() = default;
  CVDynamicMenuToolBarButton(UINT uiID, int iImage, LPCTSTR lpszText = nullptr, BOOL bUserButton = FALSE)
      : CVToolBarMenuButton(uiID, nullptr, iImage, lpszText, bUserButton) {}
  ~CVDynamicMenuToolBarButton() override = default;

  void CopyFrom(const CMFCToolBarButton& src) override;
  void SetMenuTexts(const CStringArray& texts);
  const CStringArray& GetMenuTexts() const { return m_menuTexts; }
  // Fills the list; TRUE when it could.
  virtual BOOL SetupCommandLists();

 protected:
  void OnBeforeDropDown() override { SetupCommandLists(); }

  CStringArray m_menuTexts;
};

// The sub-menu of a menu that a path of item texts names (null: none).
HMENU TlkFindSubMenuByTexts(HMENU hMenu, const CStringArray& path);
