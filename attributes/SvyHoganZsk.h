// The hougan record of a drawing kind: the grid ticks of the sheet and the coordinate
// texts along them, stored values that the drawing programs read.
#pragma once
#include <cstdint>

#include "attributes/SvyCadDrawJkn.h"
#include "attributes/SvyCadJknStr.h"
#include "win32/WinTypes.h"

class CArchive;

// These four enums name no values, but their fixed int32_t base lets them hold any 32-bit number,
// so a stored value loads and saves unchanged.
enum SVYPLACE_HOUGANKIND : int32_t {};
enum SVYPLACE_HOUGANZA : int32_t {};
enum SVYPLACE_HOUGANZAHYOUTYPE : int32_t {};
enum SVYPLACE_HOUGANZAHYOUTANNI : int32_t {};

class SvyHoganZsk {
 public:
  SvyHoganZsk() { Init(); }
  // Copy leaves the schema number out, so it is taken over here; the two kinds of condition are
  // default-built first and then assigned in Copy.
  SvyHoganZsk(const SvyHoganZsk& other) : m_wSchema(other.m_wSchema) { Copy(other); }
  ~SvyHoganZsk() {}
  // The target keeps its own schema number, unlike with the copy constructor.
  SvyHoganZsk& operator=(const SvyHoganZsk& other);
  void Init();
  // Everything but the schema number.
  void Copy(const SvyHoganZsk& other);

  // The schema number does not take part, so a record loaded from an old archive can equal a new
  // one. The doubles must match exactly: pitches of 20.0 and 20.0001 differ.
  BOOL operator==(const SvyHoganZsk& other) const;
  BOOL operator!=(const SvyHoganZsk& other) const { return !(*this == other); }

  // Call it before a load: Serialize tests this number against 105 before it reads anything.
  void SetVer(WORD ver) { m_wSchema = ver; }
  // After a load this is the number the record was read under; a later save still writes
  // ZSK_SCHEMA.
  WORD GetVer() const { return m_wSchema; }
  void Serialize(CArchive& ar);

  int GetHouganSw() const { return m_HouganSw; }
  void SetHouganSw(int v) { m_HouganSw = v; }
  SVYPLACE_HOUGANKIND GetHouganKind() const { return m_HouganKind; }
  void SetHouganKind(SVYPLACE_HOUGANKIND v) { m_HouganKind = v; }
  int GetIsHouganPaper() const { return m_IsHouganPaper; }
  void SetIsHouganPaper(int v) { m_IsHouganPaper = v; }
  // Refers to the member itself, as do the other getters that return references, so it shows later
  // changes and must not outlive the record.
  const double& GetPitch_L() const { return m_Pitch_L; }
  void SetPitch_L(const double& v) { m_Pitch_L = v; }
  const double& GetHige_L() const { return m_Hige_L; }
  void SetHige_L(const double& v) { m_Hige_L = v; }
  const double& GetTombo_L() const { return m_Tombo_L; }
  void SetTombo_L(const double& v) { m_Tombo_L = v; }
  const SvyCadDrawJkn& GetTomboJkn() const { return m_TomboJkn; }
  void SetTomboJkn(const SvyCadDrawJkn& v) { m_TomboJkn = v; }
  int GetZahyouSw() const { return m_ZahyouSw; }
  void SetZahyouSw(int v) { m_ZahyouSw = v; }
  SVYPLACE_HOUGANZA GetPlace() const { return m_Place; }
  void SetPlace(SVYPLACE_HOUGANZA v) { m_Place = v; }
  SVYPLACE_HOUGANZAHYOUTYPE GetZahyouType() const { return m_ZahyouType; }
  void SetZahyouType(SVYPLACE_HOUGANZAHYOUTYPE v) { m_ZahyouType = v; }
  SVYPLACE_HOUGANZAHYOUTANNI GetZahyouTanni() const { return m_ZahyouTanni; }
  void SetZahyouTanni(SVYPLACE_HOUGANZAHYOUTANNI v) { m_ZahyouTanni = v; }
  int GetMaruKeta() const { return m_MaruKeta; }
  void SetMaruKeta(int v) { m_MaruKeta = v; }
  const SvyCadJknStr& GetZahyouStrJkn() const { return m_ZahyouStrJkn; }
  void SetZahyouStrJkn(const SvyCadJknStr& v) { m_ZahyouStrJkn = v; }
  const double& GetShosubuStrH() const { return m_ShosubuStrH; }
  void SetShosubuStrH(const double& v) { m_ShosubuStrH = v; }
  const double& GetMargin() const { return m_Margin; }
  void SetMargin(const double& v) { m_Margin = v; }
  const SvyCadDrawJkn& GetZahyouLnJkn() const { return m_ZahyouLnJkn; }
  void SetZahyouLnJkn(const SvyCadDrawJkn& v) { m_ZahyouLnJkn = v; }

 private:
  int m_HouganSw;
  SVYPLACE_HOUGANKIND m_HouganKind;
  int m_IsHouganPaper;
  double m_Pitch_L;
  double m_Hige_L;
  double m_Tombo_L;
  SvyCadDrawJkn m_TomboJkn;
  int m_ZahyouSw;
  SVYPLACE_HOUGANZA m_Place;
  SVYPLACE_HOUGANZAHYOUTYPE m_ZahyouType;
  SVYPLACE_HOUGANZAHYOUTANNI m_ZahyouTanni;
  int m_MaruKeta;
  SvyCadJknStr m_ZahyouStrJkn;
  double m_ShosubuStrH;
  // Archived from schema 106 on.
  double m_Margin;
  // Archived from schema 120 on; an older load makes it a copy of m_TomboJkn.
  SvyCadDrawJkn m_ZahyouLnJkn;
  // Steers loading only; saving does not look at it.
  WORD m_wSchema = ZSK_SCHEMA;
};
