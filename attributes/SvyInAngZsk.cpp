/*
 * Adds the arc settings to a line-text arrangement and carries them through defaults, copying,
 * comparison and the archive. Each of these steps runs the base part first and then deals with the
 * arc members. In the archive the arc block follows the complete arrangement, and its layout
 * depends on the schema number the caller passes.
 */
#include "attributes/SvyInAngZsk.h"

SvyInAngZsk::SvyInAngZsk() { Init(); }

SvyInAngZsk& SvyInAngZsk::operator=(const SvyInAngZsk& other) {
  if (this != &other) Copy(other);
  return *this;
}

void SvyInAngZsk::Init() {
  SvyLnZsk_Arrge::Init();
  m_IsTurn90 = 1;
  m_IsDrawArcR = 1;
  m_ArcDivisionID = 1;
  std::memset(m_ArcDivisionName, 0, sizeof m_ArcDivisionName);
  m_ArcDimInfo.Init();
  // The base Init has just set this flag to 1, so the call must come after it.
  Draw_Flg(0);
  DmCodeStr(0);
}

// Kept apart from Copy for the copy constructor, where the base constructor has already copied the
// arrangement.
void SvyInAngZsk::CopyOwn(const SvyInAngZsk& o) {
  m_IsTurn90 = o.m_IsTurn90;
  m_IsDrawArcR = o.m_IsDrawArcR;
  m_ArcDivisionID = o.m_ArcDivisionID;
  zsk::CopyText(m_ArcDivisionName, sizeof m_ArcDivisionName, o.m_ArcDivisionName);
  m_ArcDimInfo = o.m_ArcDimInfo;
}

void SvyInAngZsk::Copy(const SvyInAngZsk& other) {
  SvyLnZsk_Arrge::Copy(other);
  CopyOwn(other);
}

BOOL SvyInAngZsk::operator==(const SvyInAngZsk& o) const {
  return SvyLnZsk_Arrge::operator==(o) && m_IsTurn90 == o.m_IsTurn90 && m_IsDrawArcR == o.m_IsDrawArcR &&
         m_ArcDivisionID == o.m_ArcDivisionID && DmCodeStr() == o.DmCodeStr() && m_ArcDimInfo == o.m_ArcDimInfo;
}

// The arrangement's DM code of the text is written once more here: it is also the DM
// code of the angle text, and older programs read it from this place.
void SvyInAngZsk::Serialize(CArchive& ar, unsigned long schema) {
  SvyLnZsk_Arrge::Serialize(ar, schema);
  if (ar.IsStoring()) {
    ar << LONG(m_IsTurn90) << LONG(m_IsDrawArcR);
    // These constants and the two zero bytes after them take 8 + 8 + 4 + 1 + 1 = 22 bytes, which
    // the load skips; changing their sizes would shift everything behind them.
    ar << 6.0 << 1.0;
    ar << LONG(1);
    ar << BYTE(0) << BYTE(0);
    ar << m_ArcDivisionID;
    ar << BYTE(0);
    zsk::WriteReserved3(ar);
    zsk::WriteText(ar, m_ArcDivisionName, sizeof m_ArcDivisionName);
    ar << DmCodeStr();
    ar << DWORD(0);
    ar << BYTE(0);
    zsk::WriteImage(ar, m_ArcDimInfo);
    return;
  }
  // From this number on the arc block is not read and the arc members keep their values.
  if (schema >= ZSK_SCHEMA_FUTURE) return;
  m_IsTurn90 = zsk::Load<LONG>(ar);
  m_IsDrawArcR = zsk::Load<LONG>(ar);
  zsk::Skip(ar, 8 + 8 + 4 + 1 + 1);
  ar >> m_ArcDivisionID;
  zsk::Skip(ar, 1 + 24);
  zsk::ReadText(ar, m_ArcDivisionName, sizeof m_ArcDivisionName, GetJknNameLen(schema));
  if (schema >= 120) {
    // Replaces the code the base part has just loaded.
    DmCodeStr(zsk::Load<DWORD>(ar));
    zsk::Skip(ar, 4);
  } else {
    DmCodeStr(0);
  }
  if (schema >= 130) {
    zsk::Skip(ar, 1);
    zsk::ReadImage(ar, m_ArcDimInfo);
  } else {
    m_ArcDimInfo.Init();
  }
}
