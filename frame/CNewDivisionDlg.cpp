/*
 * Edits a division's number and name in the caller's variables, which change only once OnOK has
 * accepted both.
 */
#include "frame/CNewDivisionDlg.h"

#include <cstdlib>

#include "win32/WinUser.h"

IMPLEMENT_DYNAMIC(CNewDivisionDlg, CVfxDialog)

CNewDivisionDlg::CNewDivisionDlg(CWnd* pParent, DWORD* pNo, CString* pName)
    : CVfxDialog(IDD, pParent), m_pNo(pNo), m_pName(pName) {}

BOOL CNewDivisionDlg::OnInitDialog() {
  CVfxDialog::OnInitDialog();
  AddDWordEdit(10052, m_pNo, 1, 99999);
  SendDlgItemMessage(10053, EM_LIMITTEXT, 255, 0);
  // The name pointer may be null; the field then starts empty and OnOK stores no name.
  if (m_pName) SetDlgItemText(10053, *m_pName);
  return TRUE;
}

// An empty name or the number 0 keeps the dialog open, without a word.
void CNewDivisionDlg::OnOK() {
  CString name, no;
  GetDlgItemText(10053, name);
  GetDlgItemText(10052, no);
  if (name.IsEmpty() || std::strtoul(no, nullptr, 10) == 0) return;
  if (!CheckBoundEdits()) return;
  StoreBoundEdits();
  if (m_pName) *m_pName = name;
  // Closes directly, since the bound number was already checked and stored above.
  EndDialog(IDOK);
}
