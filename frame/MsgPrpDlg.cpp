/*
 * Holds three ready-made lines of text from construction until OnInitDialog, when the dialog's
 * window exists and they can be put into its controls.
 */
#include "frame/MsgPrpDlg.h"

#include <utility>

IMPLEMENT_DYNAMIC(MsgPrpDlg, CDialog)

MsgPrpDlg::MsgPrpDlg(CWnd* pParent, CString strCreate, CString strUpdate, CString strScope)
    : CDialog(IDD, pParent),
      m_strCreate(std::move(strCreate)),
      m_strUpdate(std::move(strUpdate)),
      m_strScope(std::move(strScope)) {}

BOOL MsgPrpDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  SetDlgItemText(10072, m_strCreate);
  SetDlgItemText(10073, m_strUpdate);
  SetDlgItemText(10099, m_strScope);
  return TRUE;
}
