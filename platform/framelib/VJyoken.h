// The print conditions of a part document: the calculation-sheet print conditions and
// the area conditions of each kind, as the part drawings and forms read them. They are
// kept per binder in "<name>.jkn" (default name "PrintJyoken") of the binder's system
// definition folder, read when the object is made and written by Write.
//
// File layout (little-endian): "VJKN", version u16 (1), the calculation record's size
// u16 and its bytes, a count u16 of area records, then per record its kind u16, size u16
// and bytes. A reader takes a record only when its size is the one it knows.
#pragma once
#include <cstddef>
#include <map>

#include "mfc/CString.h"
#include "win32/WinTypes.h"

#pragma pack(push, 1)
// Calculation-sheet print conditions.
struct JCALCPRINTJKN {
  BYTE bPaperKind = 0;  // 0 A4 portrait, 1 A4 landscape, 2 A3 landscape
  BYTE bPrintName = 1;  // print the point names
  BYTE bPrintKind = 1;  // print the point kinds
  BYTE bRound = 0;      // rounding of printed coordinates
  BYTE bDecimal = 3;    // decimal places of printed coordinates
  BYTE bLabelMode = 0;  // label of plotted points: 0 number, 1 name, 2 number:name, 3 name:number
  BYTE reserved[58] = {};
};
static_assert(sizeof(JCALCPRINTJKN) == 64);
static_assert(offsetof(JCALCPRINTJKN, bLabelMode) == 5);

// Area conditions of one kind of area computation.
struct JMENJKN {
  BYTE reserved0[51] = {};
  BYTE bTriLabel = 0;  // labels of the triangles: 0 いろは, 1 イロハ, 2 ABC, 3 ｱｲｳ, 4 and above 1 2 3
  BYTE reserved1[2] = {};
  WORD wDecimal = 2;  // decimal places of areas
  WORD wRound = 0;    // rounding rule of areas
  BYTE reserved2[38] = {};
};
#pragma pack(pop)
static_assert(sizeof(JMENJKN) == 96);
static_assert(offsetof(JMENJKN, bTriLabel) == 51);
static_assert(offsetof(JMENJKN, wDecimal) == 54);
static_assert(offsetof(JMENJKN, wRound) == 56);

class VJyoken {
 public:
  // name: the condition set (NULL: the default one); sysNo: the system whose binder
  // folder keeps it (-1: the application's current system); nFlag is reserved.
  VJyoken(const char* pszName = nullptr, int nSysNo = -1, int nFlag = 0);
  virtual ~VJyoken() = default;

  // Reads the set of that name (NULL: the object's own); 1 when the file was read.
  // A missing or damaged file leaves the conditions as they were.
  int Read(const char* pszName = nullptr);
  // Writes the conditions; 1 when the whole file was written.
  int Write(const char* pszName = nullptr) const;

  int GetCalcPrintJkn(JCALCPRINTJKN& jkn) const;
  void SetCalcPrintJkn(const JCALCPRINTJKN& jkn) { m_calc = jkn; }
  // The area conditions of a kind (defaults for a kind never set).
  int GetMenJkn(JMENJKN& jkn, int nKind) const;
  void SetMenJkn(const JMENJKN& jkn, int nKind) {
    if (nKind >= 0 && nKind <= 0xFFFF) m_men[nKind] = jkn;
  }

  // The module path of the file of a set.
  CString GetFilePath(const char* pszName = nullptr) const;

 private:
  CString m_strName;
  UINT m_nSysNo;
  JCALCPRINTJKN m_calc;
  std::map<int, JMENJKN> m_men;
};
