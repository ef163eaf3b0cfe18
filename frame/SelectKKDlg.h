// Which kinds of parcel data to delete, or the whole parcel part. The choice record holds six
// ints: whole part, boundary, three points, three sides, base-and-height, attribute; on
// opening they say which boxes can be ticked.
#pragma once
#include "suite/CVfxDialog.h"

class SelectKKDlg : public CVfxDialog {
  DECLARE_DYNAMIC(SelectKKDlg)
 public:
  enum { IDD = 10078 };
  enum { SEL_ALL = 0, SEL_KK, SEL_T3, SEL_L3, SEL_BH, SEL_ZOKU, SEL_COUNT };
  SelectKKDlg(int* pChoice, CWnd* pParent = nullptr);
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  afx_msg void OnWholePart();
  int* m_pChoice;
  DECLARE_MESSAGE_MAP()
};
