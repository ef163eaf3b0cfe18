// The parcel database: the part database of program 101, read and written as parcel
// records. A part whose record has another layout is no parcel: Get reports it missing.
#pragma once
#include "partdb/CPartDB.h"
#include "partdb/SvyKkData.h"

class CSvyKkDB : public CPartDB {
 public:
  explicit CSvyKkDB(void* handle) : CPartDB(handle, PARTDB_PRG_KAKUTI) {}

  // `mode` is 0. FALSE (and an empty parcel) when the part is no readable parcel.
  BOOL Get(DWORD part, SvyKkData& data, int mode = 0) const;
  BOOL Set(DWORD part, const SvyKkData& data, int mode = 0);
  // A new parcel part; its record number, PARTDB_NOREC when it cannot be stored.
  DWORD Append(const SvyKkData& data) { return CPartDB::Append(data); }
};
