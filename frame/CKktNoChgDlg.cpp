/*
 * Binds an edit to the caller's start number and accepts it on OK only if a number is left for
 * each selected parcel and no parcel outside the selection holds the start. OnOK stores the edit
 * into the caller's variable just to read it, puts the old value back, and leaves the lasting
 * store to the base OnOK. The parcels themselves are not renumbered here.
 */
#include "frame/CKktNoChgDlg.h"

#include <algorithm>

#include "frame/CVSvyKktListCtrl.h"
#include "mfc/CWaitCursor.h"
#include "partdb/CPartList.h"
#include "partdb/CSvyKkDB.h"
#include "win32/Mbcs.h"

IMPLEMENT_DYNAMIC(CKktNoChgDlg, CVfxDialog)

BEGIN_MESSAGE_MAP(CKktNoChgDlg, CVfxDialog)
END_MESSAGE_MAP()

CKktNoChgDlg::CKktNoChgDlg(CVSvyKktListCtrl* pList, DWORD* pStartNo)
    : CVfxDialog(IDD, pList), m_pList(pList), m_pStartNo(pStartNo) {
  AddDWordEdit(10046, m_pStartNo, 1, 0xFFFFFFFE);
}

BOOL CKktNoChgDlg::OnInitDialog() {
  CVfxDialog::OnInitDialog();
  AddCtxHelp(10046, SJIS("割り当てる画地Noの最初の値です。"));
  AddCtxHelp(IDOK, SJIS("現在の設定で変更を実行します。"));
  AddCtxHelp(IDCANCEL, SJIS("このコマンドを終了します。"));
  return TRUE;
}

void CKktNoChgDlg::OnOK() {
  if (!CheckBoundEdits()) return;
  DWORD before = *m_pStartNo;
  StoreBoundEdits();
  DWORD start = *m_pStartNo;
  *m_pStartNo = before;  // the caller's number changes only when the dialog closes with OK
  std::vector<DWORD> parts = m_pList->GetSelectedParts();
  const unsigned long long n = parts.size();
  CString caption(SJIS("画地No一括変更"));
  // counted in 64 bits: the last number must not pass the largest one
  if (n > 0 && (unsigned long long)start + n - 1 > 4294967294ULL) {
    // With 10 parcels the highest start is 4294967285, whose tenth number is 4294967294.
    CString text;
    text.Format(SJIS("画地Noの許容最大値を超えてしまいます。\n%lu以下の値を指定して下さい。"),
                (unsigned long)(4294967295ULL - n));
    MessageBox(text, caption, MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  CWaitCursor wait;
  // A start number held by a selected parcel is no clash, so the database lookup is then skipped.
  bool own = false;
  for (DWORD p : parts) {
    PartRecHeader head;
    if (m_pList->GetPartList() && m_pList->GetPartList()->GetPartHeader(p, head) && head.GetNo() == start) own = true;
  }
  if (!own && m_pList->GetKkDB() && m_pList->GetKkDB()->SearchCode(start, PARTDB_NOREC) != PARTDB_NOREC) {
    CString text;
    text.Format(SJIS("画地No [%lu] はすでに使用されています。\n別の値を指定して下さい。"), (unsigned long)start);
    MessageBox(text, caption, MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  CVfxDialog::OnOK();
}
