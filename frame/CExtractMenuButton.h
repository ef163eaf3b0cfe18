// The extraction button of the parcel tool bar: a drop-down of "抽出..." and "抽出解除"
// whose popup sends its commands to the bar's owner.
#pragma once
#include "framelib/CMFCToolBarMenuButton.h"

class CExtractMenuButton : public CMFCToolBarMenuButton {
  DECLARE_SERIAL(CExtractMenuButton)

 public:
  CExtractMenuButton() = default;
  CExtractMenuButton(UINT uiID, HMENU hMenu, int iImage, LPCTSTR lpszText = nullptr, BOOL bUserButton = FALSE)
      : CMFCToolBarMenuButton(uiID, hMenu, iImage, lpszText, bUserButton) {}
  ~CExtractMenuButton() override = default;

 protected:
  CMFCPopupMenu* CreatePopupMenu() override;
};
