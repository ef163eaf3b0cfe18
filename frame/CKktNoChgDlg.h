// The start number of a renumbering of the selected parcels, checked against the largest
// number and the numbers other parcels hold.
#pragma once
#include "suite/CVfxDialog.h"

class CVSvyKktListCtrl;

class CKktNoChgDlg : public CVfxDialog {
  DECLARE_DYNAMIC(CKktNoChgDlg)
 public:
  enum { IDD = 10011 };
  CKktNoChgDlg(CVSvyKktListCtrl* pList, DWORD* pStartNo);
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  CVSvyKktListCtrl* m_pList;
  DWORD* m_pStartNo;
  DECLARE_MESSAGE_MAP()
};
