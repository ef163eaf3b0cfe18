// The pen-width picker: numbered widths with their code and name.
#pragma once
#include "suite/CDAButton.h"

class CDAPenWidthButton : public CDAButton {
 public:
  void ClearPenThkInfo() { Clear(); }
  void AppendPenThkInfo(int nNo, double dWidth, BYTE bCode, LPCTSTR lpszName);

 protected:
  CString ItemText(const Item& it) const override;
};
