/*
 * Files the table's records under their parent codes in m_byOya, where each parent has a vector
 * ascending by code. AddRecord keeps that order, which the binary search in At relies on.
 * GetCodeArray, GetName and GetDispString answer for the parent in m_oya, so SetOyaCode comes
 * before them.
 */
#include "suite/CUDBKeyed.h"

#include <algorithm>

int CUDBKeyed::GetOyaCodeArray(std::vector<DWORD>& parents) const {
  parents.clear();
  for (const auto& kv : m_byOya) parents.push_back(kv.first);
  return (int)parents.size();
}

// A parent without records gives an empty list and 0.
int CUDBKeyed::GetCodeArray(std::vector<DWORD>& codes) const {
  codes.clear();
  auto it = m_byOya.find(m_oya);
  if (it != m_byOya.end())
    for (const SYSDBREC& r : it->second) codes.push_back(r.code);
  return (int)codes.size();
}

const SYSDBREC* CUDBKeyed::At(DWORD parent, DWORD code) const {
  auto it = m_byOya.find(parent);
  if (it == m_byOya.end()) return nullptr;
  const std::vector<SYSDBREC>& v = it->second;
  auto r = std::lower_bound(v.begin(), v.end(), code, [](const SYSDBREC& a, DWORD c) { return a.code < c; });
  return r != v.end() && r->code == code ? &*r : nullptr;
}

BOOL CUDBKeyed::GetName(DWORD code, CString& name) const {
  const SYSDBREC* r = Find(code);
  if (!r) return FALSE;
  name = r->name;
  return TRUE;
}

CString CUDBKeyed::GetDispString(DWORD code) const {
  const SYSDBREC* r = Find(code);
  return r ? r->disp : CString();
}

bool CUDBKeyed::AddRecord(const std::vector<std::string_view>& f, std::string& why) {
  if (f.size() != 3 && f.size() != 4) {
    why = "fields";
    return false;
  }
  DWORD parent = 0;
  if (!ReadCode(f[0], parent)) {
    why = "parent code";
    return false;
  }
  SYSDBREC r;
  if (!ReadRec(f[1], f[2], f.size() == 4 ? f[3] : std::string_view(), f.size() == 4, r, why)) return false;
  std::vector<SYSDBREC>& v = m_byOya[parent];
  // One search finds both a duplicate and the place to insert: with codes 2, 5 and 9, a new 5 is
  // refused and a 7 goes in before 9. The same code may occur under another parent.
  auto it = std::lower_bound(v.begin(), v.end(), r.code, [](const SYSDBREC& a, DWORD c) { return a.code < c; });
  if (it != v.end() && it->code == r.code) {
    why = "duplicate code";
    return false;
  }
  // the plain list keeps one record per code too, for GetCount
  v.insert(it, r);
  // The move comes last because the insert above still copies r.
  m_recs.push_back(std::move(r));
  return true;
}

void CUDBKeyed::Clear() {
  SysDBBase::Clear();
  m_byOya.clear();
  m_oya = 0;
}
