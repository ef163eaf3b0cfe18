// The binder's plane rectangular coordinate system: one of the nineteen systems, applied to
// the binder ("バインダ登録") or also made the default of new binders ("システムに登録"), each
// after a confirmation. IDOK means the number and the default switch were set.
#pragma once
#include "mfc/CComboBox.h"
#include "suite/CVfxDialog.h"

class CZKeiDlg : public CVfxDialog {
  DECLARE_DYNAMIC(CZKeiDlg)
 public:
  enum { IDD = 10053 };
  // pNumber: 1 to 19, 0 for none; pDefault: set to 1 when also the system's default.
  CZKeiDlg(unsigned char* pNumber, int* pDefault, CWnd* pParent = nullptr);
  // The list's text of a system, 1 to 19.
  static const char* SystemText(int number);

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnSystem();
  DECLARE_MESSAGE_MAP()

 private:
  void Apply(const char* question, int bDefault);

  CComboBox m_list;
  unsigned char* m_pNumber;
  int* m_pDefault;
};
