// A division line with its text: how a sheet is cut into parts. The whole content of
// the plan record and one part of the Sinse record.
#pragma once
#include "attributes/SvyCadJknStr.h"
#include "attributes/SvyCadJkn_LnAttr.h"
#include "win32/WinTypes.h"

class CArchive;

class SvyDivLnZsk {
 public:
  SvyDivLnZsk() { Init(); }
  SvyDivLnZsk(const SvyDivLnZsk& other) { Copy(other); }
  ~SvyDivLnZsk() {}
  SvyDivLnZsk& operator=(const SvyDivLnZsk& other);
  void Init();
  void Copy(const SvyDivLnZsk& other);

  BOOL operator==(const SvyDivLnZsk& other) const;
  BOOL operator!=(const SvyDivLnZsk& other) const { return !(*this == other); }

  // Reads its own schema number and loads under it.
  void Serialize(CArchive& ar);

  SvyCadJkn_LnAttr Get_DivLn() const { return m_DivLn; }
  SvyCadJknStr Get_DivStr() const { return m_DivStr; }
  SvyCadJkn_LnAttr* Get_pDivLn() { return &m_DivLn; }
  SvyCadJknStr* Get_pDivStr() { return &m_DivStr; }
  void Set_DivLn(const SvyCadJkn_LnAttr& v) { m_DivLn = v; }
  void Set_DivStr(const SvyCadJknStr& v) { m_DivStr = v; }
  double Dist() const { return m_Dist; }
  void Dist(double v) { m_Dist = v; }
  BYTE GetDispType() const { return m_DispType; }
  void SetDispType(BYTE v) { m_DispType = v; }
  double GetSetugoHaba() const { return m_SetugoHaba; }
  void SetSetugoHaba(double v) { m_SetugoHaba = v; }
  WORD GetVer() const { return m_wSchema; }

 private:
  double m_SetugoHaba;
  BYTE m_DispType;
  double m_Dist;
  SvyCadJknStr m_DivStr;
  SvyCadJkn_LnAttr m_DivLn;
  WORD m_wSchema = ZSK_SCHEMA;
};
