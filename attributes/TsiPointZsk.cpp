/*
 * Archives a point's mark, value and name behind one schema word, which a load reads first because
 * the mark and the name take it.
 */
#include "attributes/TsiPointZsk.h"

#include "attributes/ZskArchive.h"

TsiPointZsk& TsiPointZsk::operator=(const TsiPointZsk& other) {
  if (this != &other) Copy(other);
  return *this;
}

void TsiPointZsk::Init() {
  m_wSchema = ZSK_SCHEMA;
  m_Mark.Init();
  m_PointVal = 1;
  m_PtName.Init();
}

void TsiPointZsk::Copy(const TsiPointZsk& o) {
  m_Mark = o.m_Mark;
  m_PointVal = o.m_PointVal;
  m_PtName = o.m_PtName;
}

BOOL TsiPointZsk::operator==(const TsiPointZsk& o) const {
  return m_Mark == o.m_Mark && m_PointVal == o.m_PointVal && m_PtName == o.m_PtName;
}

void TsiPointZsk::Serialize(CArchive& ar) {
  if (ar.IsStoring()) ar << ZSK_SCHEMA;
  else ar >> m_wSchema;
  m_Mark.Serialize(ar, m_wSchema);
  // The value takes no schema: its four bytes sit between mark and name under each one, and moving
  // them would misalign the name.
  zsk::Exchange(ar, m_PointVal);
  m_PtName.Serialize(ar, m_wSchema);
}

int TsiPointZsk::Read(const char* path) { return zsk::WriteFile(*this, path); }

int TsiPointZsk::Write(const char* path) { return zsk::ReadFile(*this, path); }
