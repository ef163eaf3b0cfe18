// The choice of one extension library of the suite's program folder: the libraries whose
// file name matches DLL_PATTERN, listed by title. IDOK means the result holds the title.
#pragma once
#include "mfc/CComboBox.h"
#include "mfc/CDialog.h"
#include "mfc/CString.h"

class CSelDlg : public CDialog {
  DECLARE_DYNAMIC(CSelDlg)
 public:
  enum { IDD = 10000 };
  static constexpr const char* DLL_PATTERN = "SvyExt*.Dll";
  CSelDlg(CWnd* pParent, CString* pResult);

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  CComboBox m_list;
  CString* m_pResult;
};
