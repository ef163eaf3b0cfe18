// The progress dialog of a long piece of work that processes no messages meanwhile: a line of
// text that alternates with a plea to wait on every tick of its timer, while the main window
// stays disabled. It enables the main window again when it goes.
#pragma once
#include "mfc/CDialog.h"
#include "mfc/CString.h"

class CDoingDlg : public CDialog {
 public:
  static const UINT IDD = 9052;
  static const int kTextID = 9053;
  static const UINT_PTR kTimerID = 1;

  explicit CDoingDlg(const CString& text, CWnd* pParent = nullptr);
  ~CDoingDlg() override;

  BOOL OnInitDialog() override;
  void OnOK() override { CDialog::OnOK(); }
  const CString& GetText() const { return m_strText; }

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  DECLARE_MESSAGE_MAP()

 private:
  CString m_strText;
  UINT_PTR m_nTimer = kTimerID;
  int m_bToggle = 0;
};
