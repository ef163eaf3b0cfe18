// The dialog of the classic command menu bar: an icon button and a tab control whose tabs
// each show up to eight large command buttons, from the menu tree of the active document's
// kind (part documents, otherwise CAD documents).
#pragma once
#include <memory>

#include "frame/CXMenuObj.h"
#include "gdi/CGdiObject.h"
#include "mfc/CDWordArray.h"
#include "mfc/CTabCtrl.h"
#include "suite/CVfxDialog.h"

class CDC;

class XCSvyMenuDlg : public CVfxDialog {
 public:
  enum { IDD = 10130 };
  static constexpr UINT IDC_ICON = 10133;
  static constexpr UINT IDC_TAB = 10132;
  static constexpr UINT IDC_MENU_FIRST = 10141;
  static constexpr int kMenuButtons = 8;
  static constexpr UINT IDI_ICON = 10137;
  static constexpr UINT IDB_FACE = 10138;

  explicit XCSvyMenuDlg(CWnd* pParent = nullptr);
  ~XCSvyMenuDlg() override;

  // Rebuilds the tabs from the current tree and shows the remembered tab's buttons.
  void ResetTabs();
  // Shows the buttons of the selected tab of the tree (the first eight items); all hidden
  // when no tab is selected or the tree has no such tab.
  void ShowTabButtons(CXMenuObj* pMenu);
  // Posts the command to the main window as the launchers do.
  void RunCommand(DWORD nCmdID);
  // Sizes the dialog and fits the tab control and the buttons into it.
  void LayoutControls(CSize size);
  // The part tree with a part document active, else the CAD tree.
  CXMenuObj* GetCurrentMenu() const;
  CXMenuObj* GetPartMenu() const { return m_pPartMenu.get(); }
  CXMenuObj* GetCadMenu() const { return m_pCadMenu.get(); }
  CTabCtrl& GetTabCtrl() { return m_tabCtrl; }

  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void SetButtonIcon(UINT nID, UINT nIconID);
  void DrawMenuButton(UINT nID, LPDRAWITEMSTRUCT lpDrawItemStruct);
  // The remembered tab of the active document's kind.
  int& RememberedTab();
  // Puts the icon button in the middle of the room left of the tab control.
  void CenterIconButton();

  afx_msg void OnDestroy();
  afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
  afx_msg void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct);
  afx_msg void OnIconButton();
  afx_msg void OnSelchangeTab(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnMenuButton(UINT nID);

  std::unique_ptr<CXMenuObj> m_pPartMenu;
  std::unique_ptr<CXMenuObj> m_pCadMenu;
  CTabCtrl m_tabCtrl;
  int m_nPartTab = 0;
  int m_nOtherTab = 0;
  std::unique_ptr<CBrush> m_pBkBrush;

  DECLARE_MESSAGE_MAP()
};

// Writes a caption into a rectangle. With DT_SINGLELINE the text is placed by the centring,
// right and bottom bits and written at that point; otherwise the device context's own
// rectangle text does it.
void DrawMenuText(CDC* pDC, const CString& strText, LPCRECT lpRect, UINT nFormat);

// Hand the menu box a number, or a list of commands, and where it shows; 0 when the menu-box
// library or its entry is missing (the user is told), else the entry's answer.
int CallSetMenuBoxParam(DWORD dwValue, LPCRECT lpRect);
int CallSetMenuBoxParamMulti(const CDWordArray& commands, LPCRECT lpRect);
