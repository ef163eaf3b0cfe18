// An array of strings.
#pragma once
#include "mfc/CArray.h"

class CStringArray : public CArray<CString, const CString&> {
  DECLARE_SERIAL(CStringArray)
 public:
  CStringArray() = default;
};
