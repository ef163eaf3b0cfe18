// The command-settings library's entry of one dialog or command: which settings file holds
// its remembered values and under which key number. Kind 0 is the user's own settings (the
// settings folder); sub-kind 1 the placement of dialogs. The file is "VCmd<kind>_<sub>.ini"
// and the key number the id given (a dialog's template id).
#pragma once
#include "mfc/CString.h"

class VCmdIni {
 public:
  VCmdIni(int nKind, int nSub, UINT nID);
  const CString& GetFileName() const { return m_strFile; }
  int GetKeyNo() const { return m_nKey; }

 private:
  CString m_strFile;
  int m_nKey;
};
