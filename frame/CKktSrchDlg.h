// Searches the parcel list's rows for a name or parcel No: from the start, onwards from the
// focused row, or every row at once, with a history of search texts.
#pragma once
#include "mfc/CComboBox.h"
#include "suite/CVfxDialog.h"

class CVSvyKktListCtrl;
struct SVYKKTSRCHJKN;

class CKktSrchDlg : public CVfxDialog {
  DECLARE_DYNAMIC(CKktSrchDlg)
 public:
  enum { IDD = 10005 };
  explicit CKktSrchDlg(CVSvyKktListCtrl* pList);
  BOOL OnInitDialog() override;
  // The text as it is matched: with neither "*" nor "?" and without the exact flag, it
  // is looked for anywhere ("*text*").
  static CString MakePattern(const CString& text, BOOL bExact);

 private:
  afx_msg void OnEditChange();
  afx_msg void OnTarget(UINT nID);
  afx_msg void OnDirection(UINT nID);
  afx_msg void OnExact();
  afx_msg void OnCase();
  afx_msg void OnSearchFirst();
  afx_msg void OnSearchNext();
  afx_msg void OnSearchAll();
  afx_msg void OnDestroy();
  void Search(int nStart);
  void UpdateButtons();
  CComboBox m_combo;
  CVSvyKktListCtrl* m_pList;
  SVYKKTSRCHJKN* m_pJkn;
  DECLARE_MESSAGE_MAP()
};
