// The allocator of a document's command numbers (the keys of its command maps) under its
// divided numbering: a command number is a high word of the caller's and a 16-bit counter.
#pragma once

#include "win32/WinTypes.h"

class CCommandIndex {
 public:
  CCommandIndex(WORD wDivNum, WORD wDivMsk) : m_wDivNum(wDivNum), m_wDivMsk(wDivMsk) {}

  // 0xFFFFFFFF: a new command number (wHigh << 16 | the next free low word); another
  // number records one in use and is given back. 0xFFFFFFFF when the allocator is exhausted.
  DWORD GetIndex(WORD wHigh, DWORD dwCmdNo);
  WORD GetCounter() const { return m_wCounter; }

 private:
  WORD m_wDivNum;
  WORD m_wDivMsk;
  WORD m_wCounter = 0;
};
