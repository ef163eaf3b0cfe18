/*
 * Archives one text arrangement behind a schema word, which Serialize handles first because a load
 * passes the value just read on to m_Hen.
 */
#include "attributes/TsiHenZsk.h"

#include "attributes/ZskArchive.h"

TsiHenZsk& TsiHenZsk::operator=(const TsiHenZsk& other) {
  if (this != &other) Copy(other);
  return *this;
}

void TsiHenZsk::Init() {
  m_wSchema = ZSK_SCHEMA;
  m_Hen.Init();
}

void TsiHenZsk::Serialize(CArchive& ar) {
  if (ar.IsStoring()) ar << ZSK_SCHEMA;
  else ar >> m_wSchema;
  m_Hen.Serialize(ar, m_wSchema);
}

int TsiHenZsk::Read(const char* path) { return zsk::WriteFile(*this, path); }

int TsiHenZsk::Write(const char* path) { return zsk::ReadFile(*this, path); }
