// The base system's environment: where the suite keeps its registry values.
#pragma once
#include "mfc/CString.h"

class CBaseSystemEnv {
 public:
  // The registry root of the base system under the current user's key.
  static const char* GetRegRoot() { return "Software\\Trelk"; }
  // The root joined with a sub-key ("Software\\Trelk\\<sub>"); the root alone for none.
  static CString CatRegRootSubkey(const char* pszSubkey) {
    CString s = GetRegRoot();
    if (pszSubkey && *pszSubkey) s += CString("\\") + pszSubkey;
    return s;
  }
};
