// What the launcher sets up when the module loads: its serialisable classes registered
// with the class library, the start-up column tables of its three grids and the variant
// that stands for no value.
#pragma once
#include <vector>

#include "launcher/GCOLINFO.h"
#include "mfc/CRuntimeClass.h"
#include "ole/COleVariant.h"

// The launcher's serialisable classes in the order they are registered.
const CRuntimeClass* const* GetWinsStartupClasses(int* pCount);
// Registers them (once; the module's load does it).
void RegisterWinsClasses();

// Start-up column tables, indexed by column number; widths in average character widths.
const GCOLINFO* GetWinsCmdColumns(int* pCount);
const GCOLINFO* GetWinsPartColumns(int* pCount);
const GCOLINFO* GetWinsDocColumns(int* pCount);
// A copy of a table with each width multiplied by the average character width.
std::vector<GCOLINFO> MakeGridColumns(const GCOLINFO* pTable, int nCount, int nAveCharWidth);

// VT_I4 0: what the launcher assigns to clear its variants.
const COleVariant& GetWinsNoValue();
