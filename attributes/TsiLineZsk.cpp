/*
 * Archives a line condition and three text arrangements behind one schema word, which a load must
 * read first because all four parts take it.
 */
#include "attributes/TsiLineZsk.h"

#include "attributes/ZskArchive.h"

TsiLineZsk& TsiLineZsk::operator=(const TsiLineZsk& other) {
  if (this != &other) Copy(other);
  return *this;
}

void TsiLineZsk::Init() {
  m_wSchema = ZSK_SCHEMA;
  m_Attr.Init();
  m_Hen1.Init();
  m_Hen2.Init();
  m_Hen3.Init();
}

// m_wSchema is left out, so an assigned-to object keeps its own word: one loaded under 150 still
// reports 150.
void TsiLineZsk::Copy(const TsiLineZsk& o) {
  m_Attr = o.m_Attr;
  m_Hen1 = o.m_Hen1;
  m_Hen2 = o.m_Hen2;
  m_Hen3 = o.m_Hen3;
}

BOOL TsiLineZsk::operator==(const TsiLineZsk& o) const {
  return m_Attr == o.m_Attr && m_Hen1 == o.m_Hen1 && m_Hen2 == o.m_Hen2 && m_Hen3 == o.m_Hen3;
}

void TsiLineZsk::Serialize(CArchive& ar) {
  if (ar.IsStoring()) ar << ZSK_SCHEMA;
  else ar >> m_wSchema;
  m_Attr.Serialize(ar, m_wSchema);
  m_Hen1.Serialize(ar, m_wSchema);
  m_Hen2.Serialize(ar, m_wSchema);
  m_Hen3.Serialize(ar, m_wSchema);
}

int TsiLineZsk::Read(const char* path) { return zsk::WriteFile(*this, path); }

int TsiLineZsk::Write(const char* path) { return zsk::ReadFile(*this, path); }
