// The frame of a Sinse sheet: a frame file, its line and text conditions and the
// frame's cell texts. Loads under the schema number of the record that holds it.
#pragma once
#include "attributes/SvyCadDrawJkn.h"
#include "attributes/SvyZwkStr.h"
#include "mfc/CString.h"
#include "win32/WinTypes.h"

class CArchive;

class SvySinseZwkZsk {
 public:
  SvySinseZwkZsk() { Init(); }
  SvySinseZwkZsk(const SvySinseZwkZsk& other) { Copy(other); }
  ~SvySinseZwkZsk() {}
  SvySinseZwkZsk& operator=(const SvySinseZwkZsk& other);
  void Init();
  void Copy(const SvySinseZwkZsk& other);

  // The frame file is compared without regard to letter case.
  BOOL operator==(const SvySinseZwkZsk& other) const;
  BOOL operator!=(const SvySinseZwkZsk& other) const { return !(*this == other); }

  void Serialize(CArchive& ar, unsigned long schema);

  CString GetFZuwakuFnm() const { return zsk::FieldText(m_FZuwakuFnm, sizeof m_FZuwakuFnm); }
  void SetFZuwakuFnm(const char* s) { zsk::CopyText(m_FZuwakuFnm, sizeof m_FZuwakuFnm, s); }
  const SvyCadDrawJkn& GetFZuwakuJknLn() const { return m_FZuwakuJknLn; }
  void SetFZuwakuJknLn(const SvyCadDrawJkn& v) { m_FZuwakuJknLn = v; }
  const SvyCadDrawJkn& GetFZuwakuJknStrF() const { return m_FZuwakuJknStrF; }
  void SetFZuwakuJknStrF(const SvyCadDrawJkn& v) { m_FZuwakuJknStrF = v; }
  const SvyCadDrawJkn& GetFZuwakuJknStrC() const { return m_FZuwakuJknStrC; }
  void SetFZuwakuJknStrC(const SvyCadDrawJkn& v) { m_FZuwakuJknStrC = v; }
  const SvyZwkStr& GetSvyZwkStr() const { return m_ZwkStr; }
  SvyZwkStr& GetSvyZwkStr() { return m_ZwkStr; }
  void SetSvyZwkStr(const SvyZwkStr& v) { m_ZwkStr = v; }

 private:
  char m_FZuwakuFnm[260];
  SvyCadDrawJkn m_FZuwakuJknLn;
  SvyCadDrawJkn m_FZuwakuJknStrF;
  SvyCadDrawJkn m_FZuwakuJknStrC;
  SvyZwkStr m_ZwkStr;
};
