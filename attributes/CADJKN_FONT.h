// The font part of a text condition. Kept, compared and archived as it stands; the
// drawing programs give the fields their meaning. The same 37 bytes at every schema.
#pragma once
#include "win32/WinTypes.h"

class CArchive;

struct CADJKN_FONT {
  BYTE FontByte;
  double FontValue1;
  DWORD FontWord;
  double FontValue2;
  double FontValue3;

  CADJKN_FONT();
  ~CADJKN_FONT() {}
  CADJKN_FONT(const CADJKN_FONT& other) = default;
  CADJKN_FONT& operator=(const CADJKN_FONT& other);
  void Init();

  BOOL operator==(const CADJKN_FONT& other) const;
  BOOL operator!=(const CADJKN_FONT& other) const { return !(*this == other); }

  void Serialize(CArchive& ar);

  static constexpr UINT ArchiveSize = 37;
};
