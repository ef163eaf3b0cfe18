// A new layer division: its number (1 to 99999) and its name. The dialog closes with OK
// only when both are given.
#pragma once
#include "mfc/CString.h"
#include "suite/CVfxDialog.h"

class CNewDivisionDlg : public CVfxDialog {
  DECLARE_DYNAMIC(CNewDivisionDlg)
 public:
  enum { IDD = 10023 };
  CNewDivisionDlg(CWnd* pParent, DWORD* pNo, CString* pName);

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  DWORD* m_pNo;
  CString* m_pName;
};
