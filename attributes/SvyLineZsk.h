// How a drawing style draws a survey line: the line's own condition and the text
// arrangements of its side (Hen) and angle (Ang). A headed set; its archive is also
// the whole of a ".Lzk" set file.
#pragma once
#include "attributes/SvyCadJkn_LnAttr.h"
#include "attributes/SvyLnZsk_Arrge.h"
#include "mfc/CString.h"
#include "win32/WinTypes.h"

class CArchive;

class SvyLineZsk {
 public:
  SvyLineZsk();
  // Takes over the schema word too.
  SvyLineZsk(const SvyLineZsk& other);
  ~SvyLineZsk() {}
  SvyLineZsk& operator=(const SvyLineZsk& other);
  void Init();
  // Everything but the schema word.
  void Copy(const SvyLineZsk& other);

  BOOL operator==(const SvyLineZsk& other) const;
  BOOL operator!=(const SvyLineZsk& other) const { return !(*this == other); }

  SvyLnZsk_Arrge Get_Hen() const { return m_Hen; }
  SvyLnZsk_Arrge Get_Ang() const { return m_Ang; }
  SvyCadJkn_LnAttr Get_Attr() const { return m_Attr; }
  SvyLnZsk_Arrge* Get_pHen() { return &m_Hen; }
  SvyLnZsk_Arrge* Get_pAng() { return &m_Ang; }
  SvyCadJkn_LnAttr* Get_pAttr() { return &m_Attr; }
  void Set_Hen(const SvyLnZsk_Arrge& v) { m_Hen = v; }
  void Set_Ang(const SvyLnZsk_Arrge& v) { m_Ang = v; }
  void Set_Attr(const SvyCadJkn_LnAttr& v) { m_Attr = v; }
  WORD GetSchema() const { return m_wSchema; }

  void Serialize(CArchive& ar);
  int Read(const char* path);
  int Write(const char* path);
  // The set file of that name in the system's condition folder; the mode is not used.
  static CString MakeFileName(const char* name, int mode);

 private:
  WORD m_wSchema;
  SvyLnZsk_Arrge m_Hen;
  SvyLnZsk_Arrge m_Ang;
  SvyCadJkn_LnAttr m_Attr;
};
