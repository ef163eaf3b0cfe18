// A list of strings.
#pragma once
#include "mfc/CList.h"

class CStringList : public CList<CString, const CString&> {
  DECLARE_SERIAL(CStringList)
 public:
  // Explicit, so a plain number is not converted into an empty list.
  explicit CStringList(INT_PTR nBlockSize = 10) : CList<CString, const CString&>(nBlockSize) {}
};
