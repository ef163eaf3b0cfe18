// The allocator of a document's drawing-area numbers under its divided numbering.
#pragma once

#include "win32/WinTypes.h"

// Divided numbering: with division count d and mask m a document owns only the numbers whose
// residue modulo d has its bit set in m. Moves the counter up to the next number it owns and
// gives TRUE; FALSE when none is left below `limit` (the counter then stands at `limit`),
// and, with the counter unchanged, when d is 0 or m allows no residue below d.
BOOL SvyDivNextNo(DWORD& counter, DWORD limit, WORD d, WORD m);

class CAreaIndex {
 public:
  CAreaIndex(WORD wDivNum, WORD wDivMsk) : m_wDivNum(wDivNum), m_wDivMsk(wDivMsk) {}

  // 0xFFFF: the next free area number; another number records one in use and is given
  // back. 0xFFFF when the allocator is exhausted.
  WORD GetIndex(WORD wArea);
  WORD GetCounter() const { return m_wCounter; }
  WORD GetDivNum() const { return m_wDivNum; }
  WORD GetDivMsk() const { return m_wDivMsk; }

 private:
  WORD m_wDivNum;
  WORD m_wDivMsk;
  WORD m_wCounter = 0;
};
