// A table from a 16-bit key to a pointer-wide entry: 256 pages of 256 entries, a page made
// when its first entry is stored. A lookup is two indexings; iteration visits only the pages
// between the lowest and the highest used one. An entry of 0 is no entry.
#pragma once
#include <cstdint>

#include "win32/WinTypes.h"

class TFlatTbl16 {
 public:
  typedef uintptr_t ENTRY;

  TFlatTbl16();
  TFlatTbl16(const TFlatTbl16&) = delete;
  TFlatTbl16& operator=(const TFlatTbl16&) = delete;
  // frees the pages; what the entries point to stays
  virtual ~TFlatTbl16();

  ENTRY Get(WORD key) const;
  // the entry's slot; null when its page is missing and create is 0, or cannot be made
  ENTRY* GetEntry(WORD key, int create);
  // 1, or 0 when the page cannot be made
  int Set(WORD key, ENTRY value);
  int Has(WORD key) const { return Get(key) != 0; }
  // whether the page of the key exists (a walk over a range passes missing pages by)
  int HasPage(WORD key) const { return m_pages[key >> 8] != nullptr; }

  // One iteration at a time: the nonzero entries in ascending key order.
  void ResetIterator();
  int GetNext(ENTRY& value, WORD& key);

 private:
  ENTRY* m_pages[256];
  DWORD m_dwLoPage = 255;
  DWORD m_dwHiPage = 0;
  DWORD m_dwCurPage = 255;
  DWORD m_dwCurSlot = 0;
};
