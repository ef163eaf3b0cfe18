/*
 * Uses the caller's int array as both input and output. On opening, its non-zero entries enable
 * the matching boxes; OK and the whole-part button clear it before writing the answer. The array
 * is borrowed, so it must outlive the dialog.
 */
#include "frame/SelectKKDlg.h"

#include "win32/Mbcs.h"

IMPLEMENT_DYNAMIC(SelectKKDlg, CVfxDialog)

BEGIN_MESSAGE_MAP(SelectKKDlg, CVfxDialog)
ON_BN_CLICKED(10079, &SelectKKDlg::OnWholePart)
END_MESSAGE_MAP()

SelectKKDlg::SelectKKDlg(int* pChoice, CWnd* pParent) : CVfxDialog(IDD, pParent), m_pChoice(pChoice) {}

BOOL SelectKKDlg::OnInitDialog() {
  CVfxDialog::OnInitDialog();
  // Control 10079 + i belongs to entry i: SEL_KK (1) is box 10080, SEL_ZOKU (5) is box 10084.
  for (int i = SEL_KK; i < SEL_COUNT; ++i)
    if (CWnd* box = GetDlgItem(10079 + i)) box->EnableWindow(m_pChoice[i] != 0);
  AddCtxHelp(10080, SJIS("境界を削除対象にします"));
  AddCtxHelp(10081, SJIS("３点を削除対象にします"));
  AddCtxHelp(10082, SJIS("３辺を削除対象にします"));
  AddCtxHelp(10083, SJIS("底辺高さを削除対象にします"));
  AddCtxHelp(10084, SJIS("属性を削除対象にします"));
  AddCtxHelp(10079, SJIS("画地パートを削除します"));
  AddCtxHelp(IDOK, SJIS("選択項目の種類の削除を実行します"));
  AddCtxHelp(IDCANCEL, SJIS("作業を取り消します"));
  return TRUE;
}

void SelectKKDlg::OnOK() {
  for (int i = 0; i < SEL_COUNT; ++i) m_pChoice[i] = 0;
  for (int i = SEL_KK; i < SEL_COUNT; ++i) m_pChoice[i] = IsDlgButtonChecked(10079 + i) == BST_CHECKED ? 1 : 0;
  CVfxDialog::OnOK();
}

void SelectKKDlg::OnWholePart() {
  for (int i = 0; i < SEL_COUNT; ++i) m_pChoice[i] = 0;
  m_pChoice[SEL_ALL] = 1;
  CVfxDialog::OnOK();
}
