// Edits the parcel list's extraction condition: a check box per switch with its value
// controls, which are enabled only while the switch is on; OK is enabled only while a
// switch is on, and stores the condition when its ranges hold.
#pragma once
#include <map>
#include <memory>

#include "frame/SVYKKTEXTJKN.h"
#include "mfc/CComboBox.h"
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
  // The combo box of a control id, subclassed on first use; null when the dialog has none.
  CComboBox* Combo(int nID);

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
  std::map<int, std::unique_ptr<CComboBox>> m_combos;
  DECLARE_MESSAGE_MAP()
};
