// Part extraction: the active document's part drawings cut down to some parts, or some parts
// hidden, by changing the parts' drawing-target switches and the binder's display selection
// of the survey blocks, and the points of the drawn parts drawn with them.
#pragma once
#include <unordered_map>

#include "mfc/CArray.h"
#include "mfc/CDWordArray.h"
#include "win32/WinTypes.h"

// The switch record of one part.
struct OBJSET_DATA {
  WORD wDBNo = 0;
  DWORD dwRecNo = 0;
  DWORD dwSw = 0;
};
typedef CArray<OBJSET_DATA, OBJSET_DATA&> OBJSET_ARRAY;

// Point address to drawing switch, made anew for each extraction.
class TamrelPointSwMap {
 public:
  // OR: a zero switch becomes s, a set one stays; AND: set only while both are.
  void MergeOr(DWORD addr, DWORD s);
  void MergeAnd(DWORD addr, DWORD s);
  const std::unordered_map<DWORD, DWORD>& Entries() const { return m_map; }

 private:
  std::unordered_map<DWORD, DWORD> m_map;
};

// Only the given parts stay drawn (1 once it ran; 0 when the user says no or the binder,
// the document or its conditions are missing). With no parts every part is switched off.
int Tamrel_PartExtractOn(const CDWordArray& parts);
// The given parts are hidden.
int Tamrel_PartExtractNonDraw(const CDWordArray& parts);
// Every part is drawn again.
int Tamrel_PartExtractOff();
