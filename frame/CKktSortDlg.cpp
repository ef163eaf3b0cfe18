/*
 * Lets the user pick a sort key and direction, loading both from the caller's SVYKKTSORTJKN and
 * writing them back on OK. Cancelling leaves that structure untouched, and the sorting itself is
 * left to the caller.
 */
#include "frame/CKktSortDlg.h"

#include "frame/CVSvyKktListCtrl.h"
#include "mfc/CComboBox.h"
#include "win32/Mbcs.h"

IMPLEMENT_DYNAMIC(CKktSortDlg, CVfxDialog)

BEGIN_MESSAGE_MAP(CKktSortDlg, CVfxDialog)
END_MESSAGE_MAP()

namespace {
constexpr int kKey = 10045;
constexpr int kAscend = 202;
constexpr int kDescend = 203;
}  // namespace

CKktSortDlg::CKktSortDlg(SVYKKTSORTJKN* pJkn, CWnd* pParent) : CVfxDialog(IDD, pParent), m_pJkn(pJkn) {}

BOOL CKktSortDlg::OnInitDialog() {
  CVfxDialog::OnInitDialog();
  AddCtxHelp(kKey, SJIS("この項目のデータを比較してソートします。"));
  AddCtxHelp(kAscend, SJIS("昇順にソートします。"));
  AddCtxHelp(kDescend, SJIS("降順にソートします。"));
  AddCtxHelp(IDOK, SJIS("現在の設定でソートを実行します。"));
  AddCtxHelp(IDCANCEL, SJIS("このコマンドを中止します。"));
  if (CComboBox* key = m_key.SubclassDlgItem(kKey, this) ? &m_key : nullptr) {
    // The position in the combo is the key value stored in dwKey, so these must keep their order:
    // 0 name, 1 number, 2 land kind.
    key->AddString(SJIS("画地名"));
    key->AddString(SJIS("画地No"));
    key->AddString(SJIS("土地種別"));
    key->SetCurSel((int)m_pJkn->dwKey);
  }
  CheckRadioButton(kAscend, kDescend, m_pJkn->bDescend ? kDescend : kAscend);
  return TRUE;
}

void CKktSortDlg::OnOK() {
  CComboBox* key = m_key.GetSafeHwnd() ? &m_key : nullptr;
  int sel = key ? key->GetCurSel() : -1;
  // Without a chosen key the dialog stays open.
  if (sel < 0) return;
  m_pJkn->dwKey = (DWORD)sel;
  m_pJkn->bDescend = IsDlgButtonChecked(kDescend) == BST_CHECKED ? 1 : 0;
  CVfxDialog::OnOK();
}
