// The key and direction of the parcel list's sort.
#pragma once
#include "mfc/CComboBox.h"
#include "suite/CVfxDialog.h"

struct SVYKKTSORTJKN;

class CKktSortDlg : public CVfxDialog {
  DECLARE_DYNAMIC(CKktSortDlg)
 public:
  enum { IDD = 10007 };
  CKktSortDlg(SVYKKTSORTJKN* pJkn, CWnd* pParent = nullptr);
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  SVYKKTSORTJKN* m_pJkn;
  CComboBox m_key;
  DECLARE_MESSAGE_MAP()
};
