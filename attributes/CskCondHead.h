// The header of every cadastral condition record of a drawing style, and the groups of
// 16-bit keys that tell which figures a record applies to.
#pragma once
#include <cstddef>

#include "attributes/ZskArchive.h"
#include "mfc/CString.h"
#include "win32/WinTypes.h"

struct CskCondHead {
  DWORD CondParam1 = 0;
  DWORD CondParam2 = 0;
  DWORD CondParam3 = 0;
  DWORD CondParam4 = 0;
  DWORD CondFlag = 1;
  CString CondName;

  // The five words, then the name byte for byte with letter case.
  bool operator==(const CskCondHead& o) const;
  bool operator!=(const CskCondHead& o) const { return !(*this == o); }
  // The five words, then the name in the class library's string form.
  void Serialize(CArchive& ar);
};

// N keys, each 0xFFFE until set.
template <size_t N>
struct CskCondKeyGroup {
  static constexpr size_t Count = N;
  static constexpr WORD NoKey = 0xFFFE;
  WORD Keys[N];

  CskCondKeyGroup() {
    for (WORD& k : Keys) k = NoKey;
  }
  WORD& operator[](size_t i) { return Keys[i]; }
  WORD operator[](size_t i) const { return Keys[i]; }
  bool operator==(const CskCondKeyGroup& o) const {
    for (size_t i = 0; i < N; i++)
      if (Keys[i] != o.Keys[i]) return false;
    return true;
  }
  bool operator!=(const CskCondKeyGroup& o) const { return !(*this == o); }
  // The keys as 16-bit words in index order.
  void Serialize(CArchive& ar);
};

struct CskFaceKeys : CskCondKeyGroup<22> {};
struct CskPntKeys : CskCondKeyGroup<14> {};
struct CskTrvKeys : CskCondKeyGroup<6> {};

template <size_t N>
void CskCondKeyGroup<N>::Serialize(CArchive& ar) {
  for (WORD& k : Keys) zsk::Exchange(ar, k);
}
