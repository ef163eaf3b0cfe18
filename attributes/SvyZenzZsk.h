// The whole-drawing label of a Sinse sheet: its text, the division number text and
// the label's name.
#pragma once
#include "attributes/SvyCadJknStr.h"
#include "mfc/CString.h"
#include "win32/WinTypes.h"

class CArchive;

class SvyZenzZsk {
 public:
  SvyZenzZsk() { Init(); }
  SvyZenzZsk(const SvyZenzZsk& other) { Copy(other); }
  ~SvyZenzZsk() {}
  SvyZenzZsk& operator=(const SvyZenzZsk& other);
  void Init();
  void Copy(const SvyZenzZsk& other);

  // The name is compared without regard to letter case.
  BOOL operator==(const SvyZenzZsk& other) const;
  BOOL operator!=(const SvyZenzZsk& other) const { return !(*this == other); }

  // Reads its own schema number and loads under it.
  void Serialize(CArchive& ar);

  SvyCadJknStr GetZenzStr() const { return m_ZenzStr; }
  SvyCadJknStr GetDivNo() const { return m_DivNo; }
  SvyCadJknStr* GetpZenzStr() { return &m_ZenzStr; }
  SvyCadJknStr* GetpDivNo() { return &m_DivNo; }
  void SetZenzStr(const SvyCadJknStr& v) { m_ZenzStr = v; }
  void SetDivNo(const SvyCadJknStr& v) { m_DivNo = v; }
  CString ZenzName() const { return zsk::FieldText(m_ZenzName, sizeof m_ZenzName); }
  void ZenzName(const char* s) { zsk::CopyText(m_ZenzName, sizeof m_ZenzName, s); }
  void ZenzName(const CString& s) { ZenzName(s.GetString()); }
  // Only the low byte counts where it is read.
  BYTE GetDibNoStrCrcl() const { return BYTE(m_DibNoStrCrcl); }
  void SetDibNoStrCrcl(int v) { m_DibNoStrCrcl = v; }
  WORD GetVer() const { return m_wSchema; }

 private:
  SvyCadJknStr m_ZenzStr;
  SvyCadJknStr m_DivNo;
  char m_ZenzName[64];
  int m_DibNoStrCrcl;
  WORD m_wSchema = ZSK_SCHEMA;
};
