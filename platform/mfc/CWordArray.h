// An array of 16-bit values.
#pragma once
#include "mfc/CArray.h"

class CWordArray : public CArray<WORD, WORD> {
  DECLARE_SERIAL(CWordArray)
 public:
  CWordArray() = default;
};
