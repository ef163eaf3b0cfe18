// The binder's database object of the frame library: what the per-binder part system
// data keeps beside it for the binder's own databases. A system derives its own kind
// (the survey system opens its coordinate-point database there); the base has no
// database of its own and loads and saves nothing.
#pragma once
#include "mfc/CObject.h"
#include "win32/WinTypes.h"

class TrelkSysData;

class TrelkSysDB : public CObject {
  DECLARE_DYNAMIC(TrelkSysDB)

 public:
  explicit TrelkSysDB(TrelkSysData* pOwner);
  ~TrelkSysDB() override;

  virtual void ClearAbortFlag() {}
  virtual BOOL IsAbortData() { return FALSE; }
  virtual BOOL IsActive() { return FALSE; }
  // The owner's system number.
  virtual WORD GetSysNo();
  virtual WORD GetVersion() { return 1; }
  // 1 when the binder's data were written (the frame library calls it when the
  // binder's data are saved) or read.
  virtual int Save() { return 1; }
  virtual int Load() { return 1; }

  TrelkSysData* GetSysData() const { return m_pSysData; }

 protected:
  TrelkSysData* m_pSysData;  // the owning part system data, not owned
};
