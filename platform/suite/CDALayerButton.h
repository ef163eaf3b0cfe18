// The layer picker: numbered layers with their texts.
#pragma once
#include "suite/CDAButton.h"

class CDALayerButton : public CDAButton {
 public:
  void ClearLayerInfo() { Clear(); }
  void AppendLayerInfo(int nNo, int nReserved, LPCTSTR lpszText);

 protected:
  CString ItemText(const Item& it) const override;
};
