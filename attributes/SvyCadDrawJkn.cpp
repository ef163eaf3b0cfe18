/*
 * Sets, copies, compares and archives the attributes of one plain element. The record stores no
 * schema number, so a load depends on the caller passing the one its data was written under.
 * Storing ignores that argument and writes one full layout. Loading puts zero into the fields an
 * older layout lacks, so nothing remains from an earlier load.
 */
#include "attributes/SvyCadDrawJkn.h"

SvyCadDrawJkn::SvyCadDrawJkn() { Init(); }

SvyCadDrawJkn& SvyCadDrawJkn::operator=(const SvyCadDrawJkn& other) {
  if (this != &other) Copy(other);
  return *this;
}

void SvyCadDrawJkn::Init() {
  m_Color = 0;
  m_LineWidth = 0;
  m_LinePattern = 0;
  m_DivisionID = 1;
  std::memset(m_DivisionName, 0, sizeof m_DivisionName);
  m_DmCode = 0;
  m_LayerNo = 0;
}

void SvyCadDrawJkn::Copy(const SvyCadDrawJkn& o) {
  m_Color = o.m_Color;
  m_LineWidth = o.m_LineWidth;
  m_LinePattern = o.m_LinePattern;
  m_DivisionID = o.m_DivisionID;
  zsk::CopyText(m_DivisionName, sizeof m_DivisionName, o.m_DivisionName);
  m_DmCode = o.m_DmCode;
  m_LayerNo = o.m_LayerNo;
}

BOOL SvyCadDrawJkn::operator==(const SvyCadDrawJkn& o) const {
  return m_Color == o.m_Color && m_LineWidth == o.m_LineWidth && m_LinePattern == o.m_LinePattern &&
         m_DivisionID == o.m_DivisionID && m_DmCode == o.m_DmCode && m_LayerNo == o.m_LayerNo;
}

void SvyCadDrawJkn::Serialize(CArchive& ar, unsigned long schema) {
  if (ar.IsStoring()) {
    ar << m_Color << m_LineWidth << m_LinePattern;
    ar << m_DivisionID;
    zsk::WriteText(ar, m_DivisionName, sizeof m_DivisionName);
    ar << m_DmCode;
    ar << m_LayerNo;
    return;
  }
  // From this schema on nothing is read and the members keep their values.
  if (schema >= ZSK_SCHEMA_FUTURE) return;
  ar >> m_Color >> m_LineWidth >> m_LinePattern;
  ar >> m_DivisionID;
  zsk::ReadText(ar, m_DivisionName, sizeof m_DivisionName, GetJknNameLen(schema));
  // A schema 125 record has a DM code but no layer number, so the layer becomes 0.
  if (schema >= 120) ar >> m_DmCode;
  else m_DmCode = 0;
  if (schema >= 130) ar >> m_LayerNo;
  else m_LayerNo = 0;
}
