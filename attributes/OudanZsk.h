// The cross-section sheet record of a drawing kind: which road part the sheet draws and
// which part lays it out.
#pragma once
#include "win32/WinTypes.h"

class OudanZsk {
 public:
  DWORD& GetPartNo() { return m_dwPartNo; }
  DWORD& GetLayPartNo() { return m_dwLayPartNo; }

 private:
  DWORD m_dwPartNo = 0xFFFFFFFF;
  DWORD m_dwLayPartNo = 0xFFFFFFFF;
};
