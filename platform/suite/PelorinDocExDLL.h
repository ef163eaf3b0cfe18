// The document cabinet opened by its number: the access object of the cabinet library.
#pragma once
#include <memory>

#include "suite/PelorinDocTable.h"

class PelorinDocExDLL {
 public:
  PelorinDocExDLL() = default;
  explicit PelorinDocExDLL(int nCabinetNo) { Create(nCabinetNo); }
  // Opens the cabinet: true when its record file is whole or not yet there.
  bool Create(int nCabinetNo);
  BOOL IsError() const { return m_table ? FALSE : TRUE; }
  operator PelorinDocTable*() const { return m_table.get(); }
  PelorinDocTable* GetTable() const { return m_table.get(); }

 private:
  std::unique_ptr<PelorinDocTable> m_table;
};

// The library's file name, under which it exports IsListFileDocmet.
inline constexpr char PELORINDOC_LIBNAME[] = "PelorinDoc.dll";
// Whether a data file is a list-file document (a compound document file of the suite),
// whose first action is worth a backup.
BOOL IsListFileDocmet(const CString& path);
