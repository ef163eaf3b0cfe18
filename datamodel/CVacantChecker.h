// Vacant-number checkers of the numbering rules: each asks one database (the binder's
// coordinate points, one program's parts, or the parts of a program group) for the
// next free number and whether a name is taken.
#pragma once
#include <memory>
#include <vector>

#include "win32/WinTypes.h"

class CPartDB;
class CSvyZaDB;
struct SvyGrpNoNameInfo;

class CVacantChecker {
 public:
  virtual ~CVacantChecker() = default;
  // The next vacant number at or above n, into n; FALSE when there is none.
  virtual BOOL GetVacantNo(ULONG& n) = 0;
  // Whether a point or part already has the name.
  virtual BOOL IsUsedName(const char* pszName) = 0;
};

class CZaVacantChecker : public CVacantChecker {
 public:
  explicit CZaVacantChecker(CSvyZaDB* pZaDB) : m_pZaDB(pZaDB) {}
  BOOL GetVacantNo(ULONG& n) override;
  BOOL IsUsedName(const char* pszName) override;

 private:
  CSvyZaDB* m_pZaDB;
};

class CPrgVacantChecker : public CVacantChecker {
 public:
  explicit CPrgVacantChecker(CPartDB* pPartDB) : m_pPartDB(pPartDB) {}
  BOOL GetVacantNo(ULONG& n) override;
  BOOL IsUsedName(const char* pszName) override;

 private:
  CPartDB* m_pPartDB;
};

// The programs of a group that have no rule of their own share its numbers and names.
class CGrpVacantChecker : public CVacantChecker {
 public:
  CGrpVacantChecker(void* hPartDB, const SvyGrpNoNameInfo* pGrp);
  ~CGrpVacantChecker() override;
  BOOL GetVacantNo(ULONG& n) override;
  BOOL IsUsedName(const char* pszName) override;

 private:
  // The part database of the i-th program of the group, opened on first use; null when
  // it does not open.
  CPartDB* DB(int i);

  void* m_hPartDB;
  const SvyGrpNoNameInfo* m_pGrp;
  int m_nPrgCnt;
  std::vector<std::unique_ptr<CPartDB>> m_dbs;
  std::vector<bool> m_tried;
};
