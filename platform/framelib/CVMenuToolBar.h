// The frame library's menu-bar kind of tool bar: buttons made from a command menu, with
// fixed buttons at the right end that stay whatever the menu shows (after a separator).
#pragma once
#include "framelib/CVBaseToolBar.h"

class CVMenuToolBar : public CVBaseToolBar {
  DECLARE_SERIAL(CVMenuToolBar)

 public:
  CVMenuToolBar();
  ~CVMenuToolBar() override;

  virtual BOOL Create(CWnd* pParentWnd, UINT nID, DWORD dwCtrlStyle = TBSTYLE_FLAT, DWORD dwStyle = SVY_MENU_BAR_STYLE,
                      CRect rcBorders = CRect(0, 0, 0, 0)) {
    return CVBaseToolBar::Create(pParentWnd, nID, 0, dwCtrlStyle, dwStyle, rcBorders);
  }
  // Takes the images of a tool-bar resource of a module into the list of every bar, for
  // the right-hand buttons of its commands; FALSE when the resource is not there.
  BOOL LoadRightButtonToolBarForImage(HINSTANCE hInst, UINT nResID);
  // Adds a right-hand button: its command, whether its text shows beside the image, its
  // image (-1: the image of its command), whether the image shows, and its text.
  BOOL InsertRightButton(UINT nID, BOOL bText, int iImage, BOOL bImage, LPCTSTR lpszText);
  int GetRightButtonCount() const { return (int)m_right.size(); }
  // The buttons come from the menu each time, never from a saved state.
  BOOL KeepsButtons() const override { return FALSE; }

 protected:
  // Takes the right-hand buttons off the bar, and puts them back at its end.
  void RemoveRightButtons();
  void AppendRightButtons();

  std::vector<std::unique_ptr<CMFCToolBarButton>> m_right;
  int m_nRightOnBar = 0;  // the bar's last buttons that are the right-hand ones (separator too)
};
