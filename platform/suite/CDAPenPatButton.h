// The pen-pattern picker: numbered patterns with their code and name.
#pragma once
#include "suite/CDAButton.h"

class CDAPenPatButton : public CDAButton {
 public:
  void ClearPenPatInfo() { Clear(); }
  void AppendPenPatInfo(int nNo, BYTE bCode, int nReserved, LPCTSTR lpszName);

 protected:
  CString ItemText(const Item& it) const override;
};
