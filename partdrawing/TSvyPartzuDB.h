// The binder's store of part drawings: the drawing objects of every part and coordinate
// point, made by the part programs through the builder and drawn by the documents. The
// binder survey data makes one for itself when its database has loaded.
//
// For now the store holds no drawings; it knows its binder data.
#pragma once

class TrelkSvySysData;

class TSvyPartzuDB {
 public:
  explicit TSvyPartzuDB(TrelkSvySysData* pSysData) : m_pSysData(pSysData) {}
  TSvyPartzuDB(const TSvyPartzuDB&) = delete;
  TSvyPartzuDB& operator=(const TSvyPartzuDB&) = delete;
  virtual ~TSvyPartzuDB() = default;

  TrelkSvySysData* GetSysData() const { return m_pSysData; }

 private:
  TrelkSvySysData* m_pSysData;
};
