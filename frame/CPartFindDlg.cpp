/*
 * Moves search conditions between a caller's SVY_PART_FINDDATA and the dialog's controls.
 * OnInitDialog loads them and OnOK writes them back, so closing the dialog any other way leaves
 * the caller's data as it was.
 */
#include "frame/CPartFindDlg.h"

#include "datamodel/SvyPartFindData.h"
#include "mfc/CButton.h"
#include "mfc/CDataExchange.h"

IMPLEMENT_DYNAMIC(CPartFindDlg, CVfxDialog)

CPartFindDlg::CPartFindDlg(CWnd* pParent, SVY_PART_FINDDATA* pData) : CVfxDialog(IDD, pParent), m_pData(pData) {}

void CPartFindDlg::DoDataExchange(CDataExchange* pDX) {
  CVfxDialog::DoDataExchange(pDX);
  DDX_Control(pDX, 10007, m_text);
}

BOOL CPartFindDlg::OnInitDialog() {
  CVfxDialog::OnInitDialog();
  if (!m_pData) return TRUE;
  CheckDlgButton(10001, m_pData->bPartName ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(10002, m_pData->bKakuRef ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(10003, m_pData->bZaRef ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(10004, m_pData->bBikou ? BST_CHECKED : BST_UNCHECKED);
  // This box is the reverse of its flag: checked means upper and lower case are told apart. OnOK
  // turns it round again, so both places have to change together.
  CheckDlgButton(10005, m_pData->bIgnoreCase ? BST_UNCHECKED : BST_CHECKED);
  CheckDlgButton(10093, m_pData->bWhole ? BST_CHECKED : BST_UNCHECKED);
  for (int i = 0; i < m_pData->history.GetSize(); ++i) m_text.AddString(m_pData->history[i]);
  return TRUE;
}

void CPartFindDlg::OnOK() {
  CString text;
  m_text.GetWindowText(text);
  // With no text the dialog stays open and nothing is stored.
  if (text.IsEmpty() || !m_pData) return;
  m_pData->strPattern = text;
  bool known = false;
  // Only an exact match counts as known; a new text goes to the end of the history.
  for (int i = 0; i < m_pData->history.GetSize() && !known; ++i) known = m_pData->history[i] == text;
  if (!known) m_pData->history.Add(text);
  m_pData->bPartName = IsDlgButtonChecked(10001) == BST_CHECKED;
  m_pData->bKakuRef = IsDlgButtonChecked(10002) == BST_CHECKED;
  m_pData->bZaRef = IsDlgButtonChecked(10003) == BST_CHECKED;
  m_pData->bBikou = IsDlgButtonChecked(10004) == BST_CHECKED;
  m_pData->bIgnoreCase = IsDlgButtonChecked(10005) != BST_CHECKED;
  m_pData->bWhole = IsDlgButtonChecked(10093) == BST_CHECKED;
  EndDialog(IDOK);
}
