// The display names of the point kinds and stake kinds by code, read from their user-database
// tables: the survey points' attribute lines name a point's kinds through them. Filled by
// every store of part drawings when it is made and again after the kind tables are edited.
#pragma once
#include "mfc/CMap.h"
#include "mfc/CString.h"
#include "win32/WinTypes.h"

typedef CMap<DWORD, DWORD, CString, LPCSTR> PZKINDSTRMAP;

extern PZKINDSTRMAP PointKindStrMap;
extern PZKINDSTRMAP StakeKindStrMap;

// The name of a kind code; FALSE (and the text left as it is) for a code the map does not know.
BOOL GetKindStr(const PZKINDSTRMAP& map, DWORD dwCode, CString& str);

void InitPointKindStrMap();
void InitStakeKindStrMap();
// stake kinds, then point kinds
void InitZaKindStrMaps();
