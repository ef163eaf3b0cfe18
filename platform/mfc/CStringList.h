// A list of strings.
#pragma once
#include "mfc/CList.h"

class CStringList : public CList<CString, const CString&> {
  DECLARE_DYNCREATE(CStringList)
 public:
  explicit CStringList(INT_PTR nBlockSize = 10) : CList<CString, const CString&>(nBlockSize) {}
};
