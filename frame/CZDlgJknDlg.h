// The row settings of the coordinate entry dialog: for each of its seven rows whether it is
// entered, only shown or hidden (2, 1, 0), in the entry dialog's order of settings.
#pragma once
#include "suite/CVfxDialog.h"

class CZDlgJknDlg : public CVfxDialog {
  DECLARE_DYNAMIC(CZDlgJknDlg)
 public:
  enum { IDD = 10076 };
  // pSettings: the seven settings, changed on OK only.
  CZDlgJknDlg(CWnd* pParent, unsigned char* pSettings);

  // The first radio button of each setting's row.
  static constexpr UINT kFirstButton[7] = {9008, 9011, 9014, 9017, 9020, 9023, 9026};

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  DECLARE_MESSAGE_MAP()

 private:
  unsigned char* m_pSettings;
};
