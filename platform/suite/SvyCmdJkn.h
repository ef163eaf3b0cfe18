// The command-condition library: the conditions of the survey commands and of their
// drawing, which a part document owns for its commands.
#pragma once
#include "win32/WinTypes.h"

class SvyCmdJkn {
 public:
  SvyCmdJkn() = default;
  virtual ~SvyCmdJkn() = default;
  // the mode the commands enter points in (0 as set up)
  int m_nInputMode = 0;
};

class SvyCmdDrwJkn {
 public:
  // nSysNo: the system whose drawing conditions the commands take
  explicit SvyCmdDrwJkn(int nSysNo) : m_nSysNo(nSysNo) {}
  virtual ~SvyCmdDrwJkn() = default;
  int GetSysNo() const { return m_nSysNo; }

 private:
  int m_nSysNo;
};

// The command message box of calculation runs: while its output switch is 0 the runs put
// no messages out.
class CmdMsgBox {
 public:
  CmdMsgBox() = default;
  virtual ~CmdMsgBox() = default;
  int m_nOutSw = 1;
};
