/*
 * Wraps CPartDB's Get and Put for parcels; Set refuses another layout before anything is written.
 */
#include "partdb/CSvyKkDB.h"

BOOL CSvyKkDB::Get(DWORD part, SvyKkData& data, int /*mode*/) const {
  PartData d;
  if (!CPartDB::Get(part, d)) {
    data.InitKk();
    return FALSE;
  }
  return data.Assign(d);
}

BOOL CSvyKkDB::Set(DWORD part, const SvyKkData& data, int /*mode*/) {
  if (!SvyKkData::IsKkLayout(data)) return FALSE;
  return Put(part, data);
}
