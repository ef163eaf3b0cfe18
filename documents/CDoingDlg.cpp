/*
 * Swaps one text control between the given text and the plea on each one-second tick.
 */
#include "documents/CDoingDlg.h"

#include "framelib/Tlk.h"
#include "mfc/AfxMsgMapWnd.h"
#include "win32/Mbcs.h"

BEGIN_MESSAGE_MAP(CDoingDlg, CDialog)
ON_WM_TIMER()
END_MESSAGE_MAP()

CDoingDlg::CDoingDlg(const CString& text, CWnd* pParent) : CDialog(IDD, pParent), m_strText(text) {}

CDoingDlg::~CDoingDlg() {
  // Enabled before this window goes, so that Windows can activate it again.
  if (CWnd* main = TlkGetMainWnd()) main->EnableWindow(TRUE);
  if (GetSafeHwnd()) DestroyWindow();
}

void CDoingDlg::DoDataExchange(CDataExchange* pDX) {
  // CDialog::OnInitDialog also comes through here, before SetTimer has run.
  KillTimer(m_nTimer);
  CDialog::DoDataExchange(pDX);
}

BOOL CDoingDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  SetDlgItemText(kTextID, m_strText);
  SetTimer(m_nTimer, 1000, nullptr);
  CenterWindow();
  return TRUE;
}

void CDoingDlg::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent != m_nTimer) return;
  m_bToggle = !m_bToggle;
  SetDlgItemText(kTextID, m_bToggle ? CString(SJIS("しばらくお待ちください・・・")) : m_strText);
}
