// The numbering rules of new points and parts: an id mode, the next number to propose
// and a name macro ("&N" the number, "&P" the program name; a macro without "&N" that
// ends in digits counts those digits on).
#pragma once
#include "mfc/CString.h"
#include "mfc/CWordArray.h"
#include "win32/WinTypes.h"

struct SvyNoNameInfo {
  WORD m_wIdMode = 0;    // 0 the common setting, 1 number, 2 name, 3 number and name
  ULONG m_ulNextNo = 0;  // the next number to propose
  CString m_strMacro;    // the name macro

  void CopyRule(const SvyNoNameInfo& o) {
    m_wIdMode = o.m_wIdMode;
    m_ulNextNo = o.m_ulNextNo;
    m_strMacro = o.m_strMacro;
  }
};

// The rule of one kind of coordinate points.
struct SvyZhyNoNameInfo : SvyNoNameInfo {
  LONG m_nKind = -1;  // 0 survey points, 1 computed points; -1 until the defaults are set
};

// The own rule of one part program.
struct SvyPrgNoNameInfo : SvyNoNameInfo {
  WORD m_wPrgNo = 0;
};

// The rule of a program group, for the programs of the group without a rule of their own.
struct SvyGrpNoNameInfo : SvyNoNameInfo {
  CString m_strGrpName;
  CWordArray m_prgNos;
};
