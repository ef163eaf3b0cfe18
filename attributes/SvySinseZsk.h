// The Sinse record of a drawing kind: the whole-drawing label, the division line, the
// land-number flags, the file reference and the frame with its cell texts.
#pragma once
#include "attributes/FACEZSK_TIBAN_FLAG.h"
#include "attributes/SvyDivLnZsk.h"
#include "attributes/SvyHouiZsk.h"
#include "attributes/SvySinseZwkZsk.h"
#include "attributes/SvyZenzZsk.h"
#include "win32/WinTypes.h"

class CArchive;

class SvySinseZsk {
 public:
  SvySinseZsk() { Init(); }
  // Takes over the schema number too.
  SvySinseZsk(const SvySinseZsk& other) : m_wSchema(other.m_wSchema) { Copy(other); }
  ~SvySinseZsk() {}
  SvySinseZsk& operator=(const SvySinseZsk& other);
  void Init();
  // Everything but the schema number.
  void Copy(const SvySinseZsk& other);

  BOOL operator==(const SvySinseZsk& other) const;
  BOOL operator!=(const SvySinseZsk& other) const { return !(*this == other); }

  void SetVer(WORD ver) { m_wSchema = ver; }
  WORD GetVer() const { return m_wSchema; }
  void Serialize(CArchive& ar);

  const SvyZenzZsk& GetSvyZenzZsk() const { return m_Zenz; }
  void SetSvyZenzZsk(const SvyZenzZsk& v) { m_Zenz = v; }
  const SvyDivLnZsk& GetSvyDivLnZsk() const { return m_DivLn; }
  void SetSvyDivLnZsk(const SvyDivLnZsk& v) { m_DivLn = v; }
  const FACEZSK_TIBAN_FLAG& GetFugou() const { return m_Fugou; }
  void SetFugou(const FACEZSK_TIBAN_FLAG& v) { m_Fugou = v; }
  const SvyHouiZsk& GetSvyHouiZsk() const { return m_Houi; }
  void SetSvyHouiZsk(const SvyHouiZsk& v) { m_Houi = v; }
  const SvySinseZwkZsk& GetSvySinseZwkZsk() const { return m_Zwk; }
  void SetSvySinseZwkZsk(const SvySinseZwkZsk& v) { m_Zwk = v; }
  const SvyZwkStr& GetSvyZwkStr() const { return m_Zwk.GetSvyZwkStr(); }
  void SetSvyZwkStr(const SvyZwkStr& v) { m_Zwk.SetSvyZwkStr(v); }

 private:
  SvyZenzZsk m_Zenz;
  SvyDivLnZsk m_DivLn;
  FACEZSK_TIBAN_FLAG m_Fugou;
  SvyHouiZsk m_Houi;
  SvySinseZwkZsk m_Zwk;
  WORD m_wSchema = ZSK_SCHEMA;
};
