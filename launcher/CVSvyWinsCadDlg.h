// The CAD palette dialog, the child of the CAD palette pane: a page button, ten group
// buttons and the attribute and snap rows over one command table. The table is read from
// the user's "WinsCadCmd.dat" when the palette is made (else the standard folder's file,
// else the built-in pages) and written back when it is destroyed.
#pragma once
#include <array>
#include <memory>

#include "gdi/CGdiObject.h"
#include "launcher/CWinsCadCmdTbl.h"
#include "mfc/CDialogTemplate.h"
#include "mfc/CString.h"
#include "suite/CDAColorButton.h"
#include "suite/CDALayerButton.h"
#include "suite/CDAPenPatButton.h"
#include "suite/CDAPenWidthButton.h"
#include "suite/CVfxDialog.h"
#include "win32/WinTypes.h"

class CToolTipCtrl;
class CWinsCadCmdGroup;
class CWinsCadCmdNote;
class VCmdManager;
class XAtrButton;
class XGrpButton;
class XMnuButton;
class XSnpButton;

class CVSvyWinsCadDlg : public CVfxDialog {
  DECLARE_DYNAMIC(CVSvyWinsCadDlg)

 public:
  static constexpr UINT IDD = 800;
  // The icon sizes of the tool windows: small, middle, large, extra large.
  static constexpr int kIconSizes = 4;

  explicit CVSvyWinsCadDlg(CWnd* pParent = nullptr);
  ~CVSvyWinsCadDlg() override;

  // The palette is only ever the pane's modeless child.
  INT_PTR DoModal() override { return 3; }

  CWinsCadCmdTbl* GetCmdTbl() const { return m_pCmdTbl.get(); }
  int GetCurPage() const { return m_nCurPage; }
  int GetIconSize() const { return m_nIconSize; }

  // The standard settings folder's "WinsCadCmd.dat", else the built-in pages.
  void LoadDefaultCmdTbl();
  void MakeSvyCadCmdGroups(VCmdManager* pMgr, CWinsCadCmdNote* pNote);
  void MakeUserMenuGroups(VCmdManager* pMgr, CWinsCadCmdNote* pNote);
  void AddDefaultCadGroup(VCmdManager* pMgr, CWinsCadCmdNote* pNote, LPCTSTR lpszName, LPCTSTR lpszBitmap,
                          const DWORD* pRows, int nRows);
  void AddDefaultCadRec(VCmdManager* pMgr, CWinsCadCmdGroup* pGroup, DWORD dwID);

  // The next page, wrapping after the last; nothing with fewer than two pages.
  void NextPage();
  // Page 0 when the current page lies past the table's pages (after an import or reset).
  void KeepPageInTable();

  // "WinsCadCmd.dat" in the user's settings folder.
  static CString UserTablePath();

  // ---- the window
  static constexpr UINT IDC_PAGE = 810;
  static constexpr UINT IDC_GROUP_FIRST = 811;
  static constexpr UINT IDC_ATTR_FIRST = 831;
  static constexpr UINT IDC_SNAP_FIRST = 851;
  static constexpr int kGroupButtons = 10;
  static constexpr int kRowButtons = 9;
  // The context menu's commands.
  static constexpr UINT ID_ICON_FIRST = 521;  // to 524, small to extra large
  static constexpr UINT ID_RESET = 525;
  static constexpr UINT ID_EXPORT = 526;
  static constexpr UINT ID_IMPORT = 527;

  // The window, a child of the parent given at construction, from the loaded template.
  BOOL CreatePalette();
  XGrpButton* GetGrpButton(int nIndex) const;
  XMnuButton* GetMnuButton() const { return m_pMnuButton.get(); }
  XSnpButton* GetSnpButton(int nRow) const;
  XAtrButton* GetAtrButton(int nRow) const;
  CToolTipCtrl* GetToolTip() const { return m_pToolTip.get(); }

  // Binds the page and group buttons to the current page; the floating windows re-open.
  void ShowCurPage();
  // Icon size 0 to 3 (32, 40, 48 or 56 pixels); with bReopen open tool windows re-open.
  void SetIconSize(int nSize, BOOL bReopen);
  void OpenFloatingToolWnds();
  void ShowToolWnds(BOOL bShow);
  void UpdateToolTip();
  // The snap buttons' states from the frame's snap mode and flags.
  void SetSnapStates(WORD wMode, WORD wFlags);
  // Whether a snap command is on for the frame's snap mode and flags.
  static bool SnapOn(UINT nCmd, WORD wMode, WORD wFlags);
  void UpdateAttrButtons();
  // The picker of an attribute kind (0 colour, 1 layer, 2 pen width, 3 pen pattern), filled
  // from the active document's attribute set and dropped down at the rectangle.
  void OpenPicker(int nKind, const CRect& rcScreen);
  CDAButton* GetPicker(int nKind);

  // The pickers' ids.
  static constexpr UINT IDC_PICK_COLOR = 111;
  static constexpr UINT IDC_PICK_PENWIDTH = 112;
  static constexpr UINT IDC_PICK_PENPAT = 113;
  static constexpr UINT IDC_PICK_LAYER = 114;

  // The context menu's actions.
  void ResetTable();
  void ExportTable();
  void ImportTable();

 protected:
  void BuildPalette();
  void CreateRowButtons();
  void AddRowTips();
  void UpdateAttrTips();

  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  afx_msg void OnPageButton();
  afx_msg void OnGroupButton(UINT nID);
  afx_msg void OnSnapButton(UINT nID);
  afx_msg void OnAttrButton(UINT nID);
  afx_msg void OnPicked(UINT nID);
  afx_msg void OnMenuCommand(UINT nID);
  afx_msg void OnUpdateMenuCommand(CCmdUI* pCmdUI);
  afx_msg void OnContextMenu(CWnd* pWnd, CPoint pos);
  afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
  DECLARE_MESSAGE_MAP()

  CDialogTemplate m_template;
  CDAColorButton m_pickColor;
  CDALayerButton m_pickLayer;
  CDAPenWidthButton m_pickPenWidth;
  CDAPenPatButton m_pickPenPat;
  std::unique_ptr<XMnuButton> m_pMnuButton;
  std::array<std::unique_ptr<XGrpButton>, kGroupButtons> m_pGrpButton;
  std::array<std::unique_ptr<XSnpButton>, kRowButtons> m_pSnpButton;
  std::array<std::unique_ptr<XAtrButton>, kRowButtons> m_pAtrButton;
  COLORREF m_clrBack = 0;
  CBrush m_brBack;
  std::unique_ptr<CToolTipCtrl> m_pToolTip;

  std::unique_ptr<CWinsCadCmdTbl> m_pCmdTbl;
  int m_nIconSize = 2;
  int m_nCurPage = 0;
  // The user's file was there but could not be read: it is kept as it is, not replaced
  // by the table at destruction.
  bool m_bKeepUserFile = false;
};
