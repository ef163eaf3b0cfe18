// The display settings of tab "基本" of the display-filter pane: the blocks of the active
// document's part-drawing conditions as a tree with a switch each, the plot and name sizes
// with their display modes, and the frame's emphasis, text background, photo-mark, font and
// automatic-text settings. Every change is applied at once and the document's views redrawn.
#pragma once
#include <memory>

#include "gdi/CImageList.h"
#include "mfc/CComboBox.h"
#include "mfc/CSliderCtrl.h"
#include "mfc/CSpinButtonCtrl.h"
#include "mfc/CString.h"
#include "suite/CVfxDialog.h"
#include "suite/CVfxIntEdit.h"
#include "suite/STreeCtrl.h"
#include "win32/WinTypes.h"

class CMenu;
class FontList;
class SvyPzDocJkn;
class SvyPzDocJkn_Blk;

class PropDspViewDlg : public CVfxDialog {
  DECLARE_DYNAMIC(PropDspViewDlg)

 public:
  static constexpr UINT IDD = 427;
  static constexpr UINT IDC_TARGET = 10139;
  static constexpr UINT IDC_PZSETTING = 429;
  static constexpr UINT IDC_FOLD = 10140;
  static constexpr UINT IDC_DETAIL = 10129;
  static constexpr UINT IDC_TREE = 428;
  static constexpr UINT IDC_PLOT = 432, IDC_PLOTSPIN = 433, IDC_PLOTMODE = 431;
  static constexpr UINT IDC_NAME = 435, IDC_NAMESPIN = 436, IDC_NAMEMODE = 434;
  static constexpr UINT IDC_LOT = 438, IDC_LOTSPIN = 439, IDC_LOTMODE = 437;
  static constexpr UINT IDC_SLIDER = 478;
  static constexpr UINT IDC_EMPHLINE = 474, IDC_EMPHSTR = 475, IDC_BACK = 476, IDC_BACKKIND = 479;
  static constexpr UINT IDC_PHOTO = 440, IDC_FONTSW = 515, IDC_FONT = 516;
  static constexpr UINT ID_MODE_AUTO = 457, ID_MODE_ALWAYS = 458, ID_MODE_HIDE = 459;
  // the tree's context menu: the target selections 441-447 and the settings 461-467
  static constexpr UINT ID_TARGET_FIRST = 441, ID_TARGET_LAST = 447;
  static constexpr UINT ID_SETTING_FIRST = 461, ID_SETTING_LAST = 467;

  explicit PropDspViewDlg(CWnd* pParent = nullptr);
  ~PropDspViewDlg() override;

  // Fills everything from the active document and the frame settings.
  void UpdateData();
  // Empties the tree and disables the controls.
  void RemoveData();

  SvyPzDocJkn* GetJkn() const { return m_pJkn; }
  STreeCtrl& Tree() { return m_tree; }
  BOOL IsFilled() const { return m_bFilled; }
  const CString& GetRememberedName() const { return m_strRemember; }

  // The threshold of automatic text display at a slider position, and the position of one.
  static double SliderToAdjust(int nPos);
  static int AdjustToSlider(double d);
  // The state image of a block's switch (dimmed under an ancestor that is off).
  static int StateImage(unsigned char bSw, BOOL bDimmed);

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  BOOL OnInitDialog() override;

  void FillTree();
  void AddChildren(SvyPzDocJkn_Blk& parent, HTREEITEM hParent);
  void SetStateImages(HTREEITEM hItem);
  void Apply();
  void ReadSizes();
  void Fold();
  void LayOut();
  void EnableControls(BOOL bEnable);
  SvyPzDocJkn_Blk* LotBlock() const;
  void ModeMenu(UINT nButton);
  void RedrawActive(BOOL b3D);
  // The target selection items (ids from `nFirstId` in the host's order) appended to a menu;
  // FALSE, nothing appended, unless the current document is a survey part document.
  static BOOL AppendTargetItems(CMenu& menu, UINT nFirstId);

  afx_msg void OnClickTree(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnSpin(UINT nID, NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnEditChange(UINT nID);
  afx_msg void OnModeButton(UINT nID);
  afx_msg void OnModeCommand(UINT nID);
  afx_msg void OnFold();
  afx_msg void OnPhoto();
  afx_msg void OnEmphLine();
  afx_msg void OnEmphStr();
  afx_msg void OnBack();
  afx_msg void OnFontSw();
  afx_msg void OnFont();
  afx_msg void OnPzSetting();
  afx_msg void OnTarget();
  afx_msg void OnRClickTree(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnHostCommand(UINT nID);
  afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct);
  DECLARE_MESSAGE_MAP()

  SvyPzDocJkn* m_pJkn = nullptr;
  STreeCtrl m_tree;
  CImageList m_imgState;
  HTREEITEM m_hSelect = nullptr;
  CString m_strRemember;
  CSpinButtonCtrl m_spin[3];
  CVfxIntEdit m_edit[3];
  CSliderCtrl m_slider;
  CComboBox m_backKind;
  CComboBox m_fontList;
  int m_nValue[3] = {1, 9, 9};
  BOOL m_bFilled = FALSE;
  BOOL m_bFilling = FALSE;
  std::unique_ptr<FontList> m_pFonts;
};
