// How a drawing style draws a traverse: its line and its route-name text. A headed
// set whose schema word is its last member but the first item of its archive.
#pragma once
#include "attributes/SvyCadJkn_LnAttr.h"
#include "attributes/SvyRsnNmZsk.h"
#include "win32/WinTypes.h"

class CArchive;

class SvyTraversZsk {
 public:
  SvyTraversZsk();
  // Takes over the schema word too.
  SvyTraversZsk(const SvyTraversZsk& other);
  ~SvyTraversZsk() {}
  SvyTraversZsk& operator=(const SvyTraversZsk& other);
  void Init();
  // Everything but the schema word.
  void Copy(const SvyTraversZsk& other);

  BOOL operator==(const SvyTraversZsk& other) const;
  BOOL operator!=(const SvyTraversZsk& other) const { return !(*this == other); }

  SvyCadJkn_LnAttr Get_BkTkLn() const { return m_BkTkLn; }
  SvyRsnNmZsk Get_RsnNm() const { return m_RsnNm; }
  SvyCadJkn_LnAttr* Get_pBkTkLn() { return &m_BkTkLn; }
  SvyRsnNmZsk* Get_pRsnNm() { return &m_RsnNm; }
  void Set_BkTkLn(const SvyCadJkn_LnAttr& v) { m_BkTkLn = v; }
  void Set_RsnNm(const SvyRsnNmZsk& v) { m_RsnNm = v; }
  WORD GetSchema() const { return m_wSchema; }

  void Serialize(CArchive& ar);
  int Read(const char* path);
  int Write(const char* path);

 private:
  SvyCadJkn_LnAttr m_BkTkLn;
  SvyRsnNmZsk m_RsnNm;
  WORD m_wSchema;
};
