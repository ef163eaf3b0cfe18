// A map from 16-bit keys to object pointers; the map owns none of them.
#pragma once
#include "mfc/CMap.h"

class CMapWordToOb : public CMap<WORD, WORD, CObject*, CObject*> {
  DECLARE_SERIAL(CMapWordToOb)
 public:
  explicit CMapWordToOb(INT_PTR nBlockSize = 10) : CMap<WORD, WORD, CObject*, CObject*>(nBlockSize) {}

 protected:
  // These maps hash a key by its bits above the lowest four.
  UINT Hash(WORD key) const override { return ((UINT)key) >> 4; }
};
