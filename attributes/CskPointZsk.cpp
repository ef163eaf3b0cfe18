/*
 * Joins a point's mark and name into one set under a common schema word. Loading takes the word
 * first, because both parts are read according to it.
 */
#include "attributes/CskPointZsk.h"

#include "attributes/ZskArchive.h"

CskPointZsk& CskPointZsk::operator=(const CskPointZsk& other) {
  if (this != &other) Copy(other);
  return *this;
}

void CskPointZsk::Init() {
  m_wSchema = ZSK_SCHEMA;
  m_Mark.Init();
  m_PtName.Init();
}

void CskPointZsk::Copy(const CskPointZsk& o) {
  m_Mark = o.m_Mark;
  m_PtName = o.m_PtName;
}

BOOL CskPointZsk::operator==(const CskPointZsk& o) const { return m_Mark == o.m_Mark && m_PtName == o.m_PtName; }

void CskPointZsk::Serialize(CArchive& ar) {
  if (ar.IsStoring()) ar << ZSK_SCHEMA;
  else ar >> m_wSchema;
  // The mark precedes the name in the archive; changing the order would make existing archives
  // unreadable.
  m_Mark.Serialize(ar, m_wSchema);
  m_PtName.Serialize(ar, m_wSchema);
}

int CskPointZsk::Read(const char* path) { return zsk::WriteFile(*this, path); }

int CskPointZsk::Write(const char* path) { return zsk::ReadFile(*this, path); }
