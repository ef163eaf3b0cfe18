// A map from 16-bit keys to untyped pointers; the map owns none of them.
#pragma once
#include "mfc/CMap.h"

class CMapWordToPtr : public CMap<WORD, WORD, void*, void*> {
  DECLARE_DYNAMIC(CMapWordToPtr)
 public:
  explicit CMapWordToPtr(INT_PTR nBlockSize = 10) : CMap<WORD, WORD, void*, void*>(nBlockSize) {}

 protected:
  // These maps hash a key by its bits above the lowest four.
  UINT Hash(WORD key) const override { return ((UINT)key) >> 4; }
};
