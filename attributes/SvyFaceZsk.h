// How a drawing style draws the faces (parcels) of its figure kind: land numbers,
// attribute texts, paint, the area table, the triangle-area figure with its two line
// conditions and two text arrangements. A headed set; its archive is also the whole
// of a ".Fzk" set file.
#pragma once
#include "attributes/SvyCadJkn_LnAttr.h"
#include "attributes/SvyFcZsk_Attr.h"
#include "attributes/SvyFcZsk_Paint.h"
#include "attributes/SvyFcZsk_Qsk.h"
#include "attributes/SvyFcZsk_Sansha.h"
#include "attributes/SvyFcZsk_Tiban.h"
#include "attributes/SvyLnZsk_Arrge.h"
#include "mfc/CString.h"
#include "win32/WinTypes.h"

class CArchive;

class SvyFaceZsk {
 public:
  SvyFaceZsk();
  // The schema word is not taken over.
  SvyFaceZsk(const SvyFaceZsk& other);
  ~SvyFaceZsk() {}
  SvyFaceZsk& operator=(const SvyFaceZsk& other);
  void Init();
  // Every part; the schema word keeps its value.
  void Copy(const SvyFaceZsk& other);

  // The nine parts; the schema word takes no part.
  BOOL operator==(const SvyFaceZsk& other) const;
  BOOL operator!=(const SvyFaceZsk& other) const { return !(*this == other); }

  // The area-computation part comes last in the archive.
  void Serialize(CArchive& ar);
  int Read(const char* path);
  int Write(const char* path);
  // The set file of that name in the system's condition folder; the mode is not used.
  static CString MakeFileName(const char* name, int mode);
  // The schema word last read (189 when new).
  WORD GetSchema() const { return m_wSchema; }

  SvyFcZsk_Tiban Get_Tiban() const { return m_Tiban; }
  SvyFcZsk_Attr Get_Attr() const { return m_Attr; }
  SvyFcZsk_Paint Get_Paint() const { return m_Paint; }
  SvyFcZsk_Qsk Get_SvyFcZsk_Qsk() const { return m_SvyFcZsk_Qsk; }
  SvyFcZsk_Sansha Get_Sansha() const { return m_Sansha; }
  SvyCadJkn_LnAttr Get_Bunkatu() const { return m_Bunkatu; }
  SvyCadJkn_LnAttr Get_atTakasa() const { return m_atTakasa; }
  SvyLnZsk_Arrge Get_Teihen() const { return m_Teihen; }
  SvyLnZsk_Arrge Get_arTakasa() const { return m_arTakasa; }
  SvyFcZsk_Tiban* Get_pTiban() { return &m_Tiban; }
  SvyFcZsk_Attr* Get_pAttr() { return &m_Attr; }
  SvyFcZsk_Paint* Get_pPaint() { return &m_Paint; }
  SvyFcZsk_Qsk* Get_pSvyFcZsk_Qsk() { return &m_SvyFcZsk_Qsk; }
  SvyFcZsk_Sansha* Get_pSansha() { return &m_Sansha; }
  SvyCadJkn_LnAttr* Get_pBunkatu() { return &m_Bunkatu; }
  SvyCadJkn_LnAttr* Get_patTakasa() { return &m_atTakasa; }
  SvyLnZsk_Arrge* Get_pTeihen() { return &m_Teihen; }
  SvyLnZsk_Arrge* Get_parTakasa() { return &m_arTakasa; }
  void Set_Tiban(const SvyFcZsk_Tiban& v) { m_Tiban = v; }
  void Set_Attr(const SvyFcZsk_Attr& v) { m_Attr = v; }
  void Set_Paint(const SvyFcZsk_Paint& v) { m_Paint = v; }
  void Set_SvyFcZsk_Qsk(const SvyFcZsk_Qsk& v) { m_SvyFcZsk_Qsk = v; }
  void Set_Sansha(const SvyFcZsk_Sansha& v) { m_Sansha = v; }
  void Set_Bunkatu(const SvyCadJkn_LnAttr& v) { m_Bunkatu = v; }
  void Set_atTakasa(const SvyCadJkn_LnAttr& v) { m_atTakasa = v; }
  void Set_Teihen(const SvyLnZsk_Arrge& v) { m_Teihen = v; }
  void Set_arTakasa(const SvyLnZsk_Arrge& v) { m_arTakasa = v; }

 private:
  WORD m_wSchema;
  SvyFcZsk_Tiban m_Tiban;
  SvyFcZsk_Attr m_Attr;
  SvyFcZsk_Paint m_Paint;
  SvyFcZsk_Qsk m_SvyFcZsk_Qsk;
  SvyFcZsk_Sansha m_Sansha;
  SvyCadJkn_LnAttr m_Bunkatu;
  SvyCadJkn_LnAttr m_atTakasa;
  SvyLnZsk_Arrge m_Teihen;
  SvyLnZsk_Arrge m_arTakasa;
};
