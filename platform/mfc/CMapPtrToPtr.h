// A map between untyped pointers; the map owns none of them.
#pragma once
#include "mfc/CMap.h"

class CMapPtrToPtr : public CMap<void*, void*, void*, void*> {
  DECLARE_DYNAMIC(CMapPtrToPtr)
 public:
  explicit CMapPtrToPtr(INT_PTR nBlockSize = 10) : CMap<void*, void*, void*, void*>(nBlockSize) {}

 protected:
  // Pointers are hashed by their bits above the lowest four (objects are aligned).
  UINT Hash(void* key) const override { return (UINT)(((UINT_PTR)key) >> 4); }
};
