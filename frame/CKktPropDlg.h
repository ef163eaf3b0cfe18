// The properties of the selected parcels: land kind, the edit, calculation and report-output
// permissions and (for one parcel) the remarks; written by the dialog itself on OK. With
// several parcels the permissions are three-state boxes, a state the parcels do not share
// showing undetermined and leaving each parcel's own switch.
#pragma once
#include <memory>

#include "mfc/CButton.h"
#include "mfc/CComboBox.h"
#include "suite/CVfxDialog.h"

class CVSvyKktListCtrl;

class CKktPropDlg : public CVfxDialog {
  DECLARE_DYNAMIC(CKktPropDlg)
 public:
  enum { IDD = 10008 };
  explicit CKktPropDlg(CVSvyKktListCtrl* pList);
  BOOL OnInitDialog() override;
  void OnOK() override;
  // A date as the dialog shows it: "-" for 0, else the local time with "%c" (empty when
  // it cannot be had).
  static CString DateText(DWORD dwTime);

 private:
  afx_msg void OnUsers();
  CVSvyKktListCtrl* m_pList;
  CButton m_btn[3];
  CComboBox m_tk;
  DECLARE_MESSAGE_MAP()
};
