// An array of object pointers; the array owns none of them.
#pragma once
#include "mfc/CArray.h"

class CObArray : public CArray<CObject*, CObject*> {
  DECLARE_SERIAL(CObArray)
 public:
  CObArray() = default;
};
