// An array of unsigned ints.
#pragma once
#include "mfc/CArray.h"

class CUIntArray : public CArray<UINT, UINT> {
  DECLARE_DYNAMIC(CUIntArray)
 public:
  CUIntArray() = default;
};
