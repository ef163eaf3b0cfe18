// How a Tsi condition arranges the text of a face's edge. A headed set.
#pragma once
#include "attributes/SvyLnZsk_Arrge.h"
#include "mfc/CString.h"
#include "win32/WinTypes.h"

class CArchive;

class TsiHenZsk {
 public:
  TsiHenZsk() { Init(); }
  // The schema word is not taken over.
  TsiHenZsk(const TsiHenZsk& other) : TsiHenZsk() { Copy(other); }
  ~TsiHenZsk() {}
  TsiHenZsk& operator=(const TsiHenZsk& other);
  void Init();
  void Copy(const TsiHenZsk& other) { m_Hen = other.m_Hen; }

  // The schema word takes no part.
  BOOL operator==(const TsiHenZsk& other) const { return m_Hen == other.m_Hen; }
  BOOL operator!=(const TsiHenZsk& other) const { return !(*this == other); }

  void Serialize(CArchive& ar);
  // Read stores the set into the file and Write loads it (fixed names).
  int Read(const char* path);
  int Write(const char* path);
  static CString MakeFileName(const char* /*name*/, int /*mode*/) { return CString(); }
  WORD GetSchema() const { return m_wSchema; }

  SvyLnZsk_Arrge Get_Hen() const { return m_Hen; }
  SvyLnZsk_Arrge* Get_pHen() { return &m_Hen; }
  void Set_Hen(const SvyLnZsk_Arrge& v) { m_Hen = v; }

 private:
  WORD m_wSchema;
  SvyLnZsk_Arrge m_Hen;
};
