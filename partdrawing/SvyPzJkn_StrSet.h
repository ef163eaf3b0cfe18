// A string set of the part-drawing conditions: the texts a user may choose from (for
// example how survey points are labelled), with the chosen ones kept as a selection
// text joined by "/".
#pragma once
#include "mfc/CString.h"
#include "mfc/CStringArray.h"
#include "win32/WinTypes.h"

class SvyPzDefFile;

class SvyPzJkn_StrSet {
 public:
  SvyPzJkn_StrSet() = default;
  SvyPzJkn_StrSet(const SvyPzJkn_StrSet&) = delete;
  SvyPzJkn_StrSet& operator=(const SvyPzJkn_StrSet&) = delete;
  virtual ~SvyPzJkn_StrSet() = default;

  void AddString(LPCSTR lpsz) { m_strings.Add(CString(lpsz)); }
  int GetCnt() const { return (int)m_strings.GetSize(); }
  // Empty outside the range.
  CString GetString(int i) const;

  const CString& GetDataName() const { return m_strName; }
  const CString& GetSubName() const { return m_strSubName; }
  int IsOk() const { return m_nLoaded; }
  int IsMultiSelect() const { return m_nMultiSel; }

  // The selection: the strings joined by "/" (none: empty), or a text as it is.
  void SetSelectStr(const CStringArray& strs);
  void SetSelectStr(LPCSTR lpszSelect) { m_strSelect = lpszSelect; }
  const CString& GetSelectText() const { return m_strSelect; }
  CString GetSelectStr(int n) const { return s_GetSelectStr(n, m_strSelect); }
  int GetSelectStrNum() const { return s_GetSelectStrNum(m_strSelect); }

  // The n-th piece of a selection text (empty pieces do not count); empty when there
  // are fewer.
  static CString s_GetSelectStr(int n, LPCSTR lpszSelect);
  static int s_GetSelectStrNum(LPCSTR lpszSelect);

  // Reads the section after its START header; 1 when its information line was read and
  // the section ended with its end header.
  int Read(SvyPzDefFile& file);

 private:
  void Init();

  int m_nLoaded = 0;
  int m_nMultiSel = 0;
  CStringArray m_strings;
  CString m_strName;
  CString m_strSubName;
  CString m_strSelect;
};
