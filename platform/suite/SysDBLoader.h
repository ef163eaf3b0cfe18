// The system-database loader: opens system database `no` and gives its table, made
// of the class of the user-database library that the number's low 16 bits name
// (CUDB00101 for 101, CUDB00113 for 113 ...; a plain SysDBBase for the others).
// With `userflag` set, the user's copy of the database is read when there is one.
// A loader counts its openings: opened again for the same database it keeps the table it
// has, and only the close of the last opening lets the table go, so that callers sharing one
// loader do not close it under each other.
#pragma once
#include <memory>

#include "suite/SysDBBase.h"

class CSysDBLoader {
 public:
  CSysDBLoader() = default;
  CSysDBLoader(const CSysDBLoader&) = delete;
  CSysDBLoader& operator=(const CSysDBLoader&) = delete;
  ~CSysDBLoader() = default;

  // TRUE when the database's file was found and read whole (or is open already).
  BOOL Open(DWORD no, DWORD userflag);
  SysDBBase* DBPtr() const { return m_db.get(); }
  void Close();
  int GetOpenCount() const { return m_nOpen; }

  // A table of the class for database `no`, empty.
  static std::unique_ptr<SysDBBase> MakeTable(DWORD no);

 private:
  std::unique_ptr<SysDBBase> m_db;
  DWORD m_no = 0;
  DWORD m_userflag = 0;
  int m_nOpen = 0;
};
