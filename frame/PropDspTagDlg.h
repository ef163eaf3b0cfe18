// The tab strip of the display-filter pane: one tab control with "基本", "ﾚｲﾔ", "色" and
// "幅", on top or standing at the left or right of the views. It tells the pane which tab
// was chosen (message 0x465) and remembers the last tab per document kind.
#pragma once
#include <memory>

#include "gdi/CImageList.h"
#include "mfc/CTabCtrl.h"
#include "suite/CVfxDialog.h"
#include "win32/WinTypes.h"

// The pane's private message: the tab in the long parameter.
inline constexpr UINT WM_DRAWSWBAR_SELTAB = WM_USER + 101;

class PropDspTagDlg : public CVfxDialog {
  DECLARE_DYNAMIC(PropDspTagDlg)

 public:
  static constexpr UINT IDD = 430;
  static constexpr UINT IDC_TAB = 454;

  PropDspTagDlg(CWnd* pParent, int nTabPos);
  ~PropDspTagDlg() override;

  // Makes the tab control for a position (0 top, 1 left, 2 right); 0 when it cannot.
  int CreateTabs(int nTabPos);
  // The extent the tabs take from the views (0 without tabs).
  int GetExtent() const;
  // Selects the tab remembered for the active document's kind.
  void UpdateTabIndex();
  CTabCtrl* GetTabCtrl() const { return m_pTab.get(); }
  int GetTabPos() const { return m_nTabPos; }
  int GetWideWidth() const { return m_nWideWidth; }

 protected:
  BOOL OnInitDialog() override;
  void Report(int nIndex);

  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnClickTab(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnSelChange(NMHDR* pNMHDR, LRESULT* pResult);
  DECLARE_MESSAGE_MAP()

  COLORREF m_crTab = 0xFFFFFF;
  std::unique_ptr<CTabCtrl> m_pTab;
  CImageList m_images;
  HICON m_hIcons[4] = {};
  int m_nTabPos = 0;
  int m_nWideWidth = 0;
  // the selection changed in the click being handled: the tab control tells that before
  // the click itself
  bool m_bSelChanged = false;
};

// The profile section of the pane and its tab strip.
inline constexpr char DRAWSWBAR_SECTION[] = "SvyDrawBar";
// A profile tab index, its default when it is outside 0-3.
int DrawSwBarTabIndex(LPCSTR lpszKey, int nDefault);
