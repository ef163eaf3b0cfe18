// An array of untyped pointers; the array owns none of them.
#pragma once
#include "mfc/CArray.h"

class CPtrArray : public CArray<void*, void*> {
  DECLARE_DYNAMIC(CPtrArray)
 public:
  CPtrArray() = default;
};
