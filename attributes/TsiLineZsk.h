// How a Tsi condition draws a line: its line condition and the arrangements of three
// texts. A headed set.
#pragma once
#include "attributes/SvyLnZsk_Arrge.h"
#include "attributes/TsiCadJkn_LnAttr.h"
#include "mfc/CString.h"
#include "win32/WinTypes.h"

class CArchive;

class TsiLineZsk {
 public:
  TsiLineZsk() { Init(); }
  // The schema word is not taken over.
  TsiLineZsk(const TsiLineZsk& other) : TsiLineZsk() { Copy(other); }
  ~TsiLineZsk() {}
  TsiLineZsk& operator=(const TsiLineZsk& other);
  void Init();
  void Copy(const TsiLineZsk& other);

  // The schema word takes no part.
  BOOL operator==(const TsiLineZsk& other) const;
  BOOL operator!=(const TsiLineZsk& other) const { return !(*this == other); }

  void Serialize(CArchive& ar);
  // Read stores the set into the file and Write loads it (fixed names).
  int Read(const char* path);
  int Write(const char* path);
  static CString MakeFileName(const char* /*name*/, int /*mode*/) { return CString(); }
  WORD GetSchema() const { return m_wSchema; }

  TsiCadJkn_LnAttr Get_Attr() const { return m_Attr; }
  TsiCadJkn_LnAttr* Get_pAttr() { return &m_Attr; }
  void Set_Attr(const TsiCadJkn_LnAttr& v) { m_Attr = v; }
  SvyLnZsk_Arrge Get_Hen1() const { return m_Hen1; }
  SvyLnZsk_Arrge Get_Hen2() const { return m_Hen2; }
  SvyLnZsk_Arrge Get_Hen3() const { return m_Hen3; }
  SvyLnZsk_Arrge* Get_pHen1() { return &m_Hen1; }
  SvyLnZsk_Arrge* Get_pHen2() { return &m_Hen2; }
  SvyLnZsk_Arrge* Get_pHen3() { return &m_Hen3; }
  void Set_Hen1(const SvyLnZsk_Arrge& v) { m_Hen1 = v; }
  void Set_Hen2(const SvyLnZsk_Arrge& v) { m_Hen2 = v; }
  void Set_Hen3(const SvyLnZsk_Arrge& v) { m_Hen3 = v; }

 private:
  WORD m_wSchema;
  TsiCadJkn_LnAttr m_Attr;
  SvyLnZsk_Arrge m_Hen1;
  SvyLnZsk_Arrge m_Hen2;
  SvyLnZsk_Arrge m_Hen3;
};
