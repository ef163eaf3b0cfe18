// How a Tsi condition draws a point: its mark, a value of the programs that draw with
// it, and its name. A headed set.
#pragma once
#include "attributes/TsiPtZsk_Mark.h"
#include "attributes/TsiPtZsk_PtName.h"
#include "mfc/CString.h"
#include "win32/WinTypes.h"

class CArchive;

class TsiPointZsk {
 public:
  TsiPointZsk() { Init(); }
  // The schema word is not taken over.
  TsiPointZsk(const TsiPointZsk& other) : TsiPointZsk() { Copy(other); }
  ~TsiPointZsk() {}
  TsiPointZsk& operator=(const TsiPointZsk& other);
  void Init();
  void Copy(const TsiPointZsk& other);

  // The schema word takes no part.
  BOOL operator==(const TsiPointZsk& other) const;
  BOOL operator!=(const TsiPointZsk& other) const { return !(*this == other); }

  void Serialize(CArchive& ar);
  // Read stores the set into the file and Write loads it (fixed names).
  int Read(const char* path);
  int Write(const char* path);
  static CString MakeFileName(const char* /*name*/, int /*mode*/) { return CString(); }
  WORD GetSchema() const { return m_wSchema; }

  TsiPtZsk_Mark Get_Mark() const { return m_Mark; }
  TsiPtZsk_Mark* Get_pMark() { return &m_Mark; }
  void Set_Mark(const TsiPtZsk_Mark& v) { m_Mark = v; }
  TsiPtZsk_PtName Get_PtName() const { return m_PtName; }
  TsiPtZsk_PtName* Get_pPtName() { return &m_PtName; }
  void Set_PtName(const TsiPtZsk_PtName& v) { m_PtName = v; }
  DWORD PointVal() const { return m_PointVal; }
  void PointVal(DWORD v) { m_PointVal = v; }

 private:
  WORD m_wSchema;
  TsiPtZsk_Mark m_Mark;
  DWORD m_PointVal;
  TsiPtZsk_PtName m_PtName;
};
