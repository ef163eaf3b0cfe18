// The sheet placement of a drawing kind: the paper, the margins that place the sheet
// frame on it, and the switches and conditions of the three frames.
#pragma once
#include "attributes/SvyCadDrawJkn.h"
#include "geometry/RECTX.h"
#include "mfc/CString.h"
#include "suite/PAPER_STRUCT.h"
#include "win32/WinTypes.h"

class CArchive;

class SvyPlcZkk {
 public:
  SvyPlcZkk() { Init(); }
  // Takes over the schema number too.
  SvyPlcZkk(const SvyPlcZkk& other) : m_wSchema(other.m_wSchema) { Copy(other); }
  ~SvyPlcZkk() {}
  // Keeps the target's own schema number, unlike the copy constructor.
  SvyPlcZkk& operator=(const SvyPlcZkk& other);
  void Init();
  // Everything but the schema number.
  void Copy(const SvyPlcZkk& other);

  // The schema number and the fixed and cell conditions of the third frame take no part.
  BOOL operator==(const SvyPlcZkk& other) const;
  BOOL operator!=(const SvyPlcZkk& other) const { return !(*this == other); }

  // Matters for loading only. After SetVer(104) Serialize expects no schema word and starts with
  // the paper; from 105 on it reads the word, which then replaces this number.
  void SetVer(WORD ver) { m_wSchema = ver; }
  // After a load this is the schema the record was read by. Storing leaves it alone, so an object
  // loaded as 106 still reports 106 once it has been written in the current layout.
  WORD GetVer() const { return m_wSchema; }
  void Serialize(CArchive& ar);

  // The paper inset by the four margins, y upwards; not sorted.
  RECTX GetZukakuRect() const;

  // A reference into this object, as with the other getters that return one: later setter calls
  // show through it, and it must not outlive the object.
  const PAPER_STRUCT& GetPaperData() const { return m_PaperData; }
  void SetPaperData(const PAPER_STRUCT& p) { m_PaperData = p; }

  const double& GetSpacing_L() const { return m_Spacing_L; }
  void SetSpacing_L(const double& v) { m_Spacing_L = v; }
  const double& GetSpacing_R() const { return m_Spacing_R; }
  void SetSpacing_R(const double& v) { m_Spacing_R = v; }
  const double& GetSpacing_T() const { return m_Spacing_T; }
  void SetSpacing_T(const double& v) { m_Spacing_T = v; }
  const double& GetSpacing_B() const { return m_Spacing_B; }
  void SetSpacing_B(const double& v) { m_Spacing_B = v; }
  const double& GetSetugoHaba() const { return m_SetugoHaba; }
  void SetSetugoHaba(const double& v) { m_SetugoHaba = v; }
  // Nothing here limits the value. Init sets this switch and m_ZuwakuSw to 1, and m_FZuwakuSw to
  // 0.
  int GetZukakuSw() const { return m_ZukakuSw; }
  void SetZukakuSw(int v) { m_ZukakuSw = v; }
  const SvyCadDrawJkn& GetZukakuJkn() const { return m_ZukakuJkn; }
  void SetZukakuJkn(const SvyCadDrawJkn& v) { m_ZukakuJkn = v; }
  int GetZuwakuSw() const { return m_ZuwakuSw; }
  void SetZuwakuSw(int v) { m_ZuwakuSw = v; }
  const double& GetSotoWaku_L() const { return m_SotoWaku_L; }
  void SetSotoWaku_L(const double& v) { m_SotoWaku_L = v; }
  const double& GetSotoWaku_R() const { return m_SotoWaku_R; }
  void SetSotoWaku_R(const double& v) { m_SotoWaku_R = v; }
  const double& GetSotoWaku_T() const { return m_SotoWaku_T; }
  void SetSotoWaku_T(const double& v) { m_SotoWaku_T = v; }
  const double& GetSotoWaku_B() const { return m_SotoWaku_B; }
  void SetSotoWaku_B(const double& v) { m_SotoWaku_B = v; }
  const SvyCadDrawJkn& GetZuwakuJkn() const { return m_ZuwakuJkn; }
  void SetZuwakuJkn(const SvyCadDrawJkn& v) { m_ZuwakuJkn = v; }
  int GetFZuwakuSw() const { return m_FZuwakuSw; }
  void SetFZuwakuSw(int v) { m_FZuwakuSw = v; }
  const SvyCadDrawJkn& GetFZuwakuJkn() const { return m_FZuwakuJkn; }
  void SetFZuwakuJkn(const SvyCadDrawJkn& v) { m_FZuwakuJkn = v; }
  const SvyCadDrawJkn& GetFZuwakuFixJkn() const { return m_FZuwakuFixJkn; }
  void SetFZuwakuFixJkn(const SvyCadDrawJkn& v) { m_FZuwakuFixJkn = v; }
  const SvyCadDrawJkn& GetFZuwakuCellJkn() const { return m_FZuwakuCellJkn; }
  void SetFZuwakuCellJkn(const SvyCadDrawJkn& v) { m_FZuwakuCellJkn = v; }
  CString GetFZuwakuFnm() const { return zsk::FieldText(m_FZuwakuFnm, sizeof m_FZuwakuFnm); }
  void SetFZuwakuFnm(const char* s) { zsk::CopyText(m_FZuwakuFnm, sizeof m_FZuwakuFnm, s); }

 private:
  PAPER_STRUCT m_PaperData;
  // The four m_Spacing values are distances inwards from the paper's edges, in the same unit as
  // its width and height.
  double m_Spacing_L;
  double m_Spacing_R;
  double m_Spacing_T;
  double m_Spacing_B;
  double m_SetugoHaba;
  int m_ZukakuSw;
  SvyCadDrawJkn m_ZukakuJkn;
  int m_ZuwakuSw;
  // The four m_SotoWaku values start at 15 and take no part in GetZukakuRect, which works from the
  // m_Spacing values alone.
  double m_SotoWaku_L;
  double m_SotoWaku_R;
  double m_SotoWaku_T;
  double m_SotoWaku_B;
  SvyCadDrawJkn m_ZuwakuJkn;
  int m_FZuwakuSw;
  SvyCadDrawJkn m_FZuwakuJkn;
  SvyCadDrawJkn m_FZuwakuFixJkn;
  SvyCadDrawJkn m_FZuwakuCellJkn;
  // Loading keeps the last byte for the ending zero, which leaves 259 for the name.
  char m_FZuwakuFnm[260];
  // Serialize tests this number before its first read, so it must never be undefined. The
  // initialiser covers the default constructor; the copy constructor puts the other object's
  // number in its place.
  WORD m_wSchema = ZSK_SCHEMA;
};
