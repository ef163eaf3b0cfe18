// The colour picker: numbered colours drawn as swatches.
#pragma once
#include "suite/CDAButton.h"

class CDAColorButton : public CDAButton {
 public:
  void RemoveAllColors() { Clear(); }
  void AddColor(int nNo, COLORREF color, int nReserved);

 protected:
  CString ItemText(const Item& it) const override;
  void PaintItem(CDC* pDC, const Item& it, const RECT& rc) const override;
};
