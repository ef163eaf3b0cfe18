// An array of 32-bit values.
#pragma once
#include "mfc/CArray.h"

class CDWordArray : public CArray<DWORD, DWORD> {
  DECLARE_SERIAL(CDWordArray)
 public:
  CDWordArray() = default;
};
