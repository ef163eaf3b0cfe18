/*
 * Fills, copies, compares and archives the grid settings of a sheet. Saving writes the current
 * layout behind a ZSK_SCHEMA word, while loading follows m_wSchema, which SetVer can set before
 * the load. Parts that older layouts lack keep their earlier value or are taken from a part
 * already read. Assignment carries the settings over but leaves the target's schema number as it
 * was.
 */
#include "attributes/SvyHoganZsk.h"

#include "mfc/CArchive.h"

SvyHoganZsk& SvyHoganZsk::operator=(const SvyHoganZsk& other) {
  if (this != &other) Copy(other);
  return *this;
}

void SvyHoganZsk::Init() {
  m_HouganSw = 1;
  m_HouganKind = SVYPLACE_HOUGANKIND(0);
  m_IsHouganPaper = 1;
  m_Pitch_L = 20.0;
  m_Hige_L = 6.0;
  m_Tombo_L = 5.0;
  m_TomboJkn.Init();
  m_ZahyouSw = 1;
  m_Place = SVYPLACE_HOUGANZA(5);
  m_ZahyouType = SVYPLACE_HOUGANZAHYOUTYPE(0);
  m_ZahyouTanni = SVYPLACE_HOUGANZAHYOUTANNI(0);
  m_MaruKeta = 1;
  m_ZahyouStrJkn.Init();
  m_ShosubuStrH = 3.0;
  m_Margin = 10.0;
  m_ZahyouLnJkn.Init();
  // Puts the number back to the current schema, so a SetVer meant for a load has to come after
  // Init.
  m_wSchema = ZSK_SCHEMA;
}

void SvyHoganZsk::Copy(const SvyHoganZsk& o) {
  m_HouganSw = o.m_HouganSw;
  m_HouganKind = o.m_HouganKind;
  m_IsHouganPaper = o.m_IsHouganPaper;
  m_Pitch_L = o.m_Pitch_L;
  m_Hige_L = o.m_Hige_L;
  m_Tombo_L = o.m_Tombo_L;
  m_TomboJkn = o.m_TomboJkn;
  m_ZahyouSw = o.m_ZahyouSw;
  m_Place = o.m_Place;
  m_ZahyouType = o.m_ZahyouType;
  m_ZahyouTanni = o.m_ZahyouTanni;
  m_MaruKeta = o.m_MaruKeta;
  m_ZahyouStrJkn = o.m_ZahyouStrJkn;
  m_ShosubuStrH = o.m_ShosubuStrH;
  m_Margin = o.m_Margin;
  m_ZahyouLnJkn = o.m_ZahyouLnJkn;
}

BOOL SvyHoganZsk::operator==(const SvyHoganZsk& o) const {
  return m_HouganSw == o.m_HouganSw && m_ZahyouStrJkn == o.m_ZahyouStrJkn && m_HouganKind == o.m_HouganKind &&
         m_IsHouganPaper == o.m_IsHouganPaper && m_Pitch_L == o.m_Pitch_L && m_Hige_L == o.m_Hige_L &&
         m_Tombo_L == o.m_Tombo_L && m_TomboJkn == o.m_TomboJkn && m_ZahyouSw == o.m_ZahyouSw && m_Place == o.m_Place &&
         m_ZahyouType == o.m_ZahyouType && m_ZahyouTanni == o.m_ZahyouTanni && m_MaruKeta == o.m_MaruKeta &&
         m_ShosubuStrH == o.m_ShosubuStrH && m_Margin == o.m_Margin && m_ZahyouLnJkn == o.m_ZahyouLnJkn;
}

void SvyHoganZsk::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << ZSK_SCHEMA;
    ar << m_HouganSw << DWORD(m_HouganKind) << m_IsHouganPaper;
    ar << m_Pitch_L << m_Hige_L << m_Tombo_L;
    ar << m_ZahyouSw << DWORD(m_Place) << DWORD(m_ZahyouType) << DWORD(m_ZahyouTanni) << m_MaruKeta;
    ar << m_ShosubuStrH << m_Margin;
    // The three conditions go out in another order than the members are declared; the load has to
    // follow this one.
    m_ZahyouStrJkn.Serialize(ar, ZSK_SCHEMA);
    m_TomboJkn.Serialize(ar, ZSK_SCHEMA);
    m_ZahyouLnJkn.Serialize(ar, ZSK_SCHEMA);
    return;
  }
  // The number held before the load decides whether a schema word is read. With 104 nothing is
  // read and 104 stays in force; with 105 the word is read and replaces it for the tests below.
  if (m_wSchema >= 105) ar >> m_wSchema;
  ar >> m_HouganSw;
  m_HouganKind = SVYPLACE_HOUGANKIND(zsk::Load<int>(ar));
  ar >> m_IsHouganPaper;
  ar >> m_Pitch_L >> m_Hige_L >> m_Tombo_L;
  ar >> m_ZahyouSw;
  m_Place = SVYPLACE_HOUGANZA(zsk::Load<int>(ar));
  m_ZahyouType = SVYPLACE_HOUGANZAHYOUTYPE(zsk::Load<int>(ar));
  m_ZahyouTanni = SVYPLACE_HOUGANZAHYOUTANNI(zsk::Load<int>(ar));
  ar >> m_MaruKeta;
  ar >> m_ShosubuStrH;
  // At schema 105 and below m_Margin keeps what it held, 10.0 after Init.
  if (m_wSchema >= 106) ar >> m_Margin;
  m_ZahyouStrJkn.Serialize(ar, m_wSchema);
  m_TomboJkn.Serialize(ar, m_wSchema);
  // Below 120 this copies m_TomboJkn, which therefore has to be loaded first.
  if (m_wSchema >= 120) m_ZahyouLnJkn.Serialize(ar, m_wSchema);
  else m_ZahyouLnJkn = m_TomboJkn;
}
