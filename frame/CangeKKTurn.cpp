/*
 * Offers three buttons for a turn direction; each writes its code through the caller's pointer and
 * then closes the dialog as accepted. The pointed-to int must outlive the dialog.
 */
#include "frame/CangeKKTurn.h"

#include "win32/Mbcs.h"

IMPLEMENT_DYNAMIC(CangeKKTurn, CVfxDialog)

BEGIN_MESSAGE_MAP(CangeKKTurn, CVfxDialog)
ON_BN_CLICKED(10086, &CangeKKTurn::OnRight)
ON_BN_CLICKED(10087, &CangeKKTurn::OnLeft)
ON_BN_CLICKED(10088, &CangeKKTurn::OnReverse)
END_MESSAGE_MAP()

CangeKKTurn::CangeKKTurn(int* pResult, CWnd* pParent) : CVfxDialog(IDD, pParent), m_pResult(pResult) {}

BOOL CangeKKTurn::OnInitDialog() {
  CVfxDialog::OnInitDialog();
  AddCtxHelp(10086, SJIS("境界を右回りに変更します"));
  AddCtxHelp(10087, SJIS("境界を左回りに変更します"));
  AddCtxHelp(10088, SJIS("境界を反転します"));
  AddCtxHelp(IDCANCEL, SJIS("作業を取り消します"));
  return TRUE;
}

void CangeKKTurn::OnRight() {
  *m_pResult = 1;
  CVfxDialog::OnOK();
}
void CangeKKTurn::OnLeft() {
  *m_pResult = 0;
  CVfxDialog::OnOK();
}
// The value is stored before OnOK, so it is already set when the modal call returns.
void CangeKKTurn::OnReverse() {
  *m_pResult = -1;
  CVfxDialog::OnOK();
}
