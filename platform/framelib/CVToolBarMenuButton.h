// The frame library's menu button. Its drop-down switch says what a click on the
// button's face does: 1 opens the list (the whole button is the drop-down, as the survey
// bars want their mode and import buttons); 0 sends the button's own command, and only
// the arrow at its right opens the list.
#pragma once
#include "framelib/CMFCToolBarMenuButton.h"

class CVToolBarMenuButton : public CMFCToolBarMenuButton {
  DECLARE_SERIAL(CVToolBarMenuButton)

 public:
  CVToolBarMenuButton() = default;
  CVToolBarMenuButton(UINT uiID, HMENU hMenu, int iImage, LPCTSTR lpszText = nullptr, BOOL bUserButton = FALSE)
      : CMFCToolBarMenuButton(uiID, hMenu, iImage, lpszText, bUserButton) {}
  ~CVToolBarMenuButton() override = default;

  void CopyFrom(const CMFCToolBarButton& src) override;
  BOOL OnClick(CWnd* pWnd, BOOL bDelay = TRUE) override;

  BOOL m_bDropDownMenu = FALSE;
};
