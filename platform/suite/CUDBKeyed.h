// A system table whose codes belong to a parent code: the sub-districts of a large
// district (CUDB00113), the addresses of an owner (CUDB00115). The plain operations
// of SysDBBase work on the parent set with SetOyaCode; At reads any pair.
#pragma once
#include <map>
#include <vector>

#include "suite/SysDBBase.h"

class CUDBKeyed : public SysDBBase {
 public:
  void SetOyaCode(DWORD parent) { m_oya = parent; }
  DWORD GetOyaCode() const { return m_oya; }
  // The parent codes that have codes, ascending.
  int GetOyaCodeArray(std::vector<DWORD>& parents) const;

  using SysDBBase::GetCodeArray;
  int GetCodeArray(std::vector<DWORD>& codes) const override;
  BOOL GetName(DWORD code, CString& name) const override;
  CString GetDispString(DWORD code) const override;
  const SYSDBREC* Find(DWORD code) const override { return At(m_oya, code); }
  // The record of a code under a parent, or null.
  const SYSDBREC* At(DWORD parent, DWORD code) const;

 protected:
  bool AddRecord(const std::vector<std::string_view>& fields, std::string& why) override;
  void Clear() override;

  DWORD m_oya = 0;
  std::map<DWORD, std::vector<SYSDBREC>> m_byOya;  // each vector ascending by code
};
