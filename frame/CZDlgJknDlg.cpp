/*
 * Shows seven settings as rows of three radio buttons and writes the caller's array only on OK.
 * The array must outlive the dialog, which keeps just the pointer.
 */
#include "frame/CZDlgJknDlg.h"

IMPLEMENT_DYNAMIC(CZDlgJknDlg, CVfxDialog)

BEGIN_MESSAGE_MAP(CZDlgJknDlg, CVfxDialog)
END_MESSAGE_MAP()

CZDlgJknDlg::CZDlgJknDlg(CWnd* pParent, unsigned char* pSettings) : CVfxDialog(IDD, pParent), m_pSettings(pSettings) {}

BOOL CZDlgJknDlg::OnInitDialog() {
  CVfxDialog::OnInitDialog();
  for (int i = 0; i < 7; ++i) {
    int v = m_pSettings[i];
    // The ids run opposite to the values: in the first row 2 checks 9008, 1 checks 9009 and
    // anything else 9010.
    UINT id = kFirstButton[i] + (v == 2 ? 0 : v == 1 ? 1 : 2);
    CheckDlgButton(id, BST_CHECKED);
  }
  return TRUE;
}

void CZDlgJknDlg::OnOK() {
  for (int i = 0; i < 7; ++i) {
    if (IsDlgButtonChecked(kFirstButton[i]) == BST_CHECKED) m_pSettings[i] = 2;
    else if (IsDlgButtonChecked(kFirstButton[i] + 1) == BST_CHECKED) m_pSettings[i] = 1;
    else m_pSettings[i] = 0;
  }
  CVfxDialog::OnOK();
}
