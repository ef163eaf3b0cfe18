/*
 * Wraps one symbol text as a set with its own schema word. Loading reads that word first and hands
 * it to the text, which chooses its layout by it.
 */
#include "attributes/CskPointKigo.h"

#include "attributes/ZskArchive.h"

CskPointKigo& CskPointKigo::operator=(const CskPointKigo& other) {
  if (this != &other) Copy(other);
  return *this;
}

void CskPointKigo::Init() {
  m_wSchema = ZSK_SCHEMA;
  m_PtKigo.Init();
}

void CskPointKigo::Serialize(CArchive& ar) {
  if (ar.IsStoring()) ar << ZSK_SCHEMA;
  else ar >> m_wSchema;
  m_PtKigo.Serialize(ar, m_wSchema);
}

int CskPointKigo::Read(const char* path) { return zsk::WriteFile(*this, path); }

int CskPointKigo::Write(const char* path) { return zsk::ReadFile(*this, path); }
