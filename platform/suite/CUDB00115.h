// The table of user-database library 15: the addresses of the owners of the register.
// The parent code is the owner's code (of the CUDB00114 table).
#pragma once
#include "suite/CUDBKeyed.h"

class CUDB00115 : public CUDBKeyed {
 public:
  using CUDBKeyed::GetDispString;
  // The address of `addrCode` under owner `ownerCode`; "----" when the register has none.
  CString GetDispString(DWORD addrCode, DWORD ownerCode) const {
    const SYSDBREC* r = At(ownerCode, addrCode);
    return r ? r->disp : CString("----");
  }
};
