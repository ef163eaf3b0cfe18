// The settings of the part search, kept by the part document's survey data so that they
// last from one search to the next: what is searched, how texts are compared, the text
// searched for and the texts searched so far.
#pragma once
#include "mfc/CString.h"
#include "mfc/CStringArray.h"
#include "win32/WinTypes.h"

struct SVY_PART_FINDDATA {
  DWORD bPartName = 1;    // the part's name ("パート名を検索する（地番名・路線名等）")
  DWORD bKakuRef = 0;     // parts that refer to a parcel of a matching name
  DWORD bZaRef = 0;       // parts that refer to a point of a matching name or number
  DWORD bBikou = 0;       // the part's remarks
  DWORD bIgnoreCase = 1;  // 1 when "大文字と小文字を区別する" is not ticked
  DWORD bWhole = 0;       // "完全に一致するものを対象とする"
  CString strPattern;
  CStringArray history;
};
