// The conditions of a part search: the text searched for (with the texts searched before),
// what is searched and how texts are compared. IDOK means the search is to run.
#pragma once
#include "mfc/CComboBox.h"
#include "suite/CVfxDialog.h"

struct SVY_PART_FINDDATA;

class CPartFindDlg : public CVfxDialog {
  DECLARE_DYNAMIC(CPartFindDlg)
 public:
  enum { IDD = 10001 };
  CPartFindDlg(CWnd* pParent, SVY_PART_FINDDATA* pData);

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  CComboBox m_text;
  SVY_PART_FINDDATA* m_pData;
};
