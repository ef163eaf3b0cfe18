// Asks for the new turn direction of parcel boundaries: 1 clockwise, 0 counter-clockwise,
// -1 reversed.
#pragma once
#include "suite/CVfxDialog.h"

class CangeKKTurn : public CVfxDialog {
  DECLARE_DYNAMIC(CangeKKTurn)
 public:
  enum { IDD = 10085 };
  CangeKKTurn(int* pResult, CWnd* pParent = nullptr);
  BOOL OnInitDialog() override;

 private:
  afx_msg void OnRight();
  afx_msg void OnLeft();
  afx_msg void OnReverse();
  int* m_pResult;
  DECLARE_MESSAGE_MAP()
};
