// An array of bytes.
#pragma once
#include "mfc/CArray.h"

class CByteArray : public CArray<BYTE, BYTE> {
  DECLARE_DYNCREATE(CByteArray)
 public:
  CByteArray() = default;
};
