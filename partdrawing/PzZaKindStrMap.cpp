/*
 * Fills two global maps from code to display name, each from its own user-database table. Both go
 * through Fill, which empties the map and reads the table again, so a repeated call replaces the
 * old names.
 */
#include "partdrawing/PzZaKindStrMap.h"

#include <vector>

#include "suite/CUDB00101.h"
#include "suite/CUDB00102.h"

PZKINDSTRMAP PointKindStrMap(10);
PZKINDSTRMAP StakeKindStrMap(10);

namespace {

void Fill(PZKINDSTRMAP& map, SysDBBase& table, DWORD no) {
  // The map must be empty before InitHashTable, which sets the bucket count and may not run on a
  // map with entries.
  map.RemoveAll();
  map.InitHashTable(1000);
  // a table that cannot be read leaves the map empty: its kinds show no name
  if (!table.Load(no, 1)) return;
  std::vector<DWORD> codes;
  table.GetCodeArray(codes);
  for (DWORD code : codes) map.SetAt(code, table.GetDispString(code));
}

}  // namespace

BOOL GetKindStr(const PZKINDSTRMAP& map, DWORD dwCode, CString& str) { return map.Lookup(dwCode, str); }

void InitPointKindStrMap() {
  CUDB00101 table;
  Fill(PointKindStrMap, table, 101);
}

void InitStakeKindStrMap() {
  CUDB00102 table;
  Fill(StakeKindStrMap, table, 102);
}

void InitZaKindStrMaps() {
  InitStakeKindStrMap();
  InitPointKindStrMap();
}
