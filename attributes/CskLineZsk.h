// How a cadastral condition draws a line: its line condition and the arrangement of
// its text. A headed set.
#pragma once
#include "attributes/CskCadJkn_LnAttr.h"
#include "attributes/SvyLnZsk_Arrge.h"
#include "mfc/CString.h"
#include "win32/WinTypes.h"

class CArchive;

class CskLineZsk {
 public:
  CskLineZsk() { Init(); }
  // The schema word is not taken over.
  CskLineZsk(const CskLineZsk& other) : CskLineZsk() { Copy(other); }
  ~CskLineZsk() {}
  CskLineZsk& operator=(const CskLineZsk& other);
  // The arrangement's text is drawn without a direction of its own.
  void Init();
  void Copy(const CskLineZsk& other);

  // The schema word takes no part.
  BOOL operator==(const CskLineZsk& other) const;
  BOOL operator!=(const CskLineZsk& other) const { return !(*this == other); }

  // The arrangement comes before the line condition in the archive.
  void Serialize(CArchive& ar);
  // Read stores the set into the file and Write loads it (fixed names).
  int Read(const char* path);
  int Write(const char* path);
  static CString MakeFileName(const char* /*name*/, int /*mode*/) { return CString(); }
  WORD GetSchema() const { return m_wSchema; }

  CskCadJkn_LnAttr Get_Attr() const { return m_Attr; }
  CskCadJkn_LnAttr* Get_pAttr() { return &m_Attr; }
  void Set_Attr(const CskCadJkn_LnAttr& v) { m_Attr = v; }
  SvyLnZsk_Arrge Get_Hen() const { return m_Hen; }
  SvyLnZsk_Arrge* Get_pHen() { return &m_Hen; }
  void Set_Hen(const SvyLnZsk_Arrge& v) { m_Hen = v; }

 private:
  WORD m_wSchema;
  CskCadJkn_LnAttr m_Attr;
  SvyLnZsk_Arrge m_Hen;
};
