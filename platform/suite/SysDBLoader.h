// The system-database loader: opens system database `no` and gives its table, made
// of the class of the user-database library that the number's low 16 bits name
// (CUDB00101 for 101, CUDB00113 for 113 ...; a plain SysDBBase for the others).
// With `userflag` set, the user's copy of the database is read when there is one.
#pragma once
#include <memory>

#include "suite/SysDBBase.h"

class CSysDBLoader {
 public:
  CSysDBLoader() = default;
  CSysDBLoader(const CSysDBLoader&) = delete;
  CSysDBLoader& operator=(const CSysDBLoader&) = delete;
  ~CSysDBLoader() { Close(); }

  // TRUE when the database's file was found and read whole.
  BOOL Open(DWORD no, DWORD userflag);
  SysDBBase* DBPtr() const { return m_db.get(); }
  void Close() { m_db.reset(); }

  // A table of the class for database `no`, empty.
  static std::unique_ptr<SysDBBase> MakeTable(DWORD no);

 private:
  std::unique_ptr<SysDBBase> m_db;
};
