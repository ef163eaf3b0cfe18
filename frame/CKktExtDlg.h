// Edits the parcel list's extraction condition: a check box per switch with its value
// controls, which are enabled only while the switch is on; OK is enabled only while a
// switch is on, and stores the condition when its ranges hold.
#pragma once
#include "frame/SVYKKTEXTJKN.h"
#include "mfc/CDateTimeCtrl.h"
#include "suite/CVfxDialog.h"

class CVSvyKktListCtrl;

class CKktExtDlg : public CVfxDialog {
  DECLARE_DYNAMIC(CKktExtDlg)
 public:
  enum { IDD = 10002 };
  CKktExtDlg(CVSvyKktListCtrl* pList, SVYKKTEXTJKN* pJkn);
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  afx_msg void OnSwitch(UINT nID);
  afx_msg void OnOazaChange();
  void EnableSwitch(int nSw);
  void UpdateOk();
  void FillKoaza(int bSelect);

  CDateTimeCtrl m_dtToki;
  CDateTimeCtrl m_dtTatiai;
  CVSvyKktListCtrl* m_pList;
  SVYKKTEXTJKN* m_pJkn;
  DWORD m_dwNoMin;
  DWORD m_dwNoMax;
  int m_nKyoyu;
  double m_dMenMin;
  double m_dMenMax;
  BYTE m_bSw[SVYKKTEXTJKN::SW_COUNT];
  DECLARE_MESSAGE_MAP()
};
