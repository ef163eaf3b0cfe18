/*
 * Holds a traverse's line and route-name settings and moves them through an archive as one unit.
 * The schema word goes first because, on loading, both members are read under the number just
 * taken from it.
 */
#include "attributes/SvyTraversZsk.h"

#include "attributes/ZskArchive.h"

SvyTraversZsk::SvyTraversZsk() { Init(); }

// Copy leaves the schema word out, so it is set here to keep it from starting undefined.
SvyTraversZsk::SvyTraversZsk(const SvyTraversZsk& other) : m_wSchema(other.m_wSchema) { Copy(other); }

SvyTraversZsk& SvyTraversZsk::operator=(const SvyTraversZsk& other) {
  if (this != &other) Copy(other);
  return *this;
}

void SvyTraversZsk::Init() {
  m_BkTkLn.Init();
  m_RsnNm.Init();
  m_wSchema = ZSK_SCHEMA;
}

void SvyTraversZsk::Copy(const SvyTraversZsk& other) {
  m_BkTkLn = other.m_BkTkLn;
  m_RsnNm = other.m_RsnNm;
}

BOOL SvyTraversZsk::operator==(const SvyTraversZsk& other) const {
  return m_BkTkLn == other.m_BkTkLn && m_RsnNm == other.m_RsnNm;
}

void SvyTraversZsk::Serialize(CArchive& ar) {
  if (ar.IsStoring()) ar << ZSK_SCHEMA;
  else ar >> m_wSchema;
  m_BkTkLn.Serialize(ar, m_wSchema);
  m_RsnNm.Serialize(ar, m_wSchema);
}

int SvyTraversZsk::Read(const char* path) { return zsk::ReadFile(*this, path); }

int SvyTraversZsk::Write(const char* path) { return zsk::WriteFile(*this, path); }
