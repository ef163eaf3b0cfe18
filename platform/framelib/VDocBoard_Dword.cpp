/*
 * A board value holding a list of DWORDs, with a text form of decimal numbers joined by commas.
 * ToString writes what FromString reads, and copies take both the list and the type code.
 */
#include "framelib/VDocBoard_Dword.h"

#include <cstdlib>

IMPLEMENT_DYNAMIC(VDocBoard_Dword, VDocBoardData)

VDocBoard_Dword::VDocBoard_Dword() = default;

VDocBoard_Dword::VDocBoard_Dword(DWORD dwValue) { m_values.Add(dwValue); }

VDocBoardData* VDocBoard_Dword::CopySelf() const {
  VDocBoard_Dword* p = new VDocBoard_Dword;
  p->m_values.Copy(m_values);
  return _CopySelf(p);
}

int VDocBoard_Dword::FromString(const CString& str) {
  // Parsed into a local list so that bad text leaves the old values untouched. "3,15" gives 3 and
  // 15; "3," and "3 4" return 0; empty text gives an empty list and 1.
  CDWordArray values;
  const char* s = str;
  while (*s) {
    char* end = nullptr;
    unsigned long v = std::strtoul(s, &end, 10);
    if (end == s || v > 0xFFFFFFFFUL) return 0;
    values.Add((DWORD)v);
    s = end;
    if (*s == ',') {
      ++s;
      if (!*s) return 0;
    } else if (*s) {
      return 0;
    }
  }
  m_values.Copy(values);
  return 1;
}

int VDocBoard_Dword::ToString(CString& str) const {
  str.Empty();
  for (int i = 0; i < (int)m_values.GetSize(); ++i) {
    if (i) str += ",";
    str.AppendFormat("%lu", (unsigned long)m_values[i]);
  }
  return 1;
}

void VDocBoard_Dword::SetData(const CDWordArray& values) { m_values.Copy(values); }

void VDocBoard_Dword::GetData(CDWordArray& values) const { values.Copy(m_values); }

void VDocBoard_Dword::SetDataDw(int nIndex, DWORD dwValue) {
  if (nIndex < 0) return;
  // Writing past the end grows the list with zeros: index 4 on two values makes five, with 2 and 3
  // zero.
  if (nIndex >= (int)m_values.GetSize()) m_values.SetSize(nIndex + 1);
  m_values[nIndex] = dwValue;
}

DWORD VDocBoard_Dword::GetDataDw(int nIndex) const {
  if (nIndex < 0 || nIndex >= (int)m_values.GetSize()) return 0;
  return m_values[nIndex];
}
