/*
 * Keeps the settings of the point network as one set with its own schema word. A load reads that
 * word first and passes it to the nested conditions, which choose their layout by it. Assignment
 * and comparison leave the word out.
 */
#include "attributes/SvyKjnMouzuZsk.h"

#include "attributes/ZskArchive.h"

SvyKjnMouzuZsk::SvyKjnMouzuZsk() { Init(); }

SvyKjnMouzuZsk::SvyKjnMouzuZsk(const SvyKjnMouzuZsk& other) : m_wSchema(other.m_wSchema) { Copy(other); }

SvyKjnMouzuZsk& SvyKjnMouzuZsk::operator=(const SvyKjnMouzuZsk& other) {
  if (this != &other) Copy(other);
  return *this;
}

void SvyKjnMouzuZsk::Init() {
  m_BkTkLn.Init();
  // Leaves the angle text switched off, since its own Init sets the drawing flag to 0.
  m_KnskAng.Init();
  m_DstArwJkn.Init();
  m_DstArwPos = SVYCAD_KJNMZ_ARW_POS(1);
  m_DstArwOfs = 0.0;
  m_HensinLn.Init();
  m_HensinWid = 1.0;
  m_wSchema = ZSK_SCHEMA;
}

void SvyKjnMouzuZsk::Copy(const SvyKjnMouzuZsk& o) {
  m_BkTkLn = o.m_BkTkLn;
  m_KnskAng = o.m_KnskAng;
  m_DstArwJkn = o.m_DstArwJkn;
  m_DstArwPos = o.m_DstArwPos;
  m_DstArwOfs = o.m_DstArwOfs;
  m_HensinLn = o.m_HensinLn;
  m_HensinWid = o.m_HensinWid;
}

BOOL SvyKjnMouzuZsk::operator==(const SvyKjnMouzuZsk& o) const {
  return m_BkTkLn == o.m_BkTkLn && m_KnskAng == o.m_KnskAng && m_DstArwJkn == o.m_DstArwJkn &&
         m_DstArwPos == o.m_DstArwPos && m_DstArwOfs == o.m_DstArwOfs && m_HensinLn == o.m_HensinLn &&
         m_HensinWid == o.m_HensinWid;
}

void SvyKjnMouzuZsk::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << ZSK_SCHEMA;
    ar << DWORD(m_DstArwPos);
    ar << m_DstArwOfs << m_HensinWid;
  } else {
    // Stays in the object after the load, so GetSchema tells which schema the set came from.
    ar >> m_wSchema;
    m_DstArwPos = SVYCAD_KJNMZ_ARW_POS(zsk::Load<DWORD>(ar));
    ar >> m_DstArwOfs >> m_HensinWid;
  }
  // The angle text comes before m_BkTkLn in the archive, although the members are declared the
  // other way round.
  m_KnskAng.Serialize(ar, m_wSchema);
  m_BkTkLn.Serialize(ar, m_wSchema);
  m_DstArwJkn.Serialize(ar, m_wSchema);
  m_HensinLn.Serialize(ar, m_wSchema);
}
