// The exception of a check that told the user what is wrong (the data exchange's): the
// catcher only stops what it was doing.
#pragma once
#include "mfc/CException.h"

class CUserException : public CException {
  DECLARE_DYNAMIC(CUserException)
 public:
  CUserException() = default;
};

[[noreturn]] void AfxThrowUserException();
