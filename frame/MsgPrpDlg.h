// The properties of a message sheet: its creation and update lines and whether it belongs
// to the whole system or to the binder. It only shows them.
#pragma once
#include "mfc/CDialog.h"
#include "mfc/CString.h"

class MsgPrpDlg : public CDialog {
  DECLARE_DYNAMIC(MsgPrpDlg)
 public:
  enum { IDD = 10056 };
  MsgPrpDlg(CWnd* pParent, CString strCreate, CString strUpdate, CString strScope);

 protected:
  BOOL OnInitDialog() override;

 private:
  CString m_strCreate;
  CString m_strUpdate;
  CString m_strScope;
};
